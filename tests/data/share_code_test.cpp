/*
 * Tests the text codes by which levels are shared, in both directions. Shipped, random and large
 * boards are encoded by codeOf and read back by decoded, and must come out equal. The two refusal
 * tables then check the exact message for levels that have no code and for texts that are no valid
 * code. Codes that are well formed but hold impossible content are made by withCheckFigure, since
 * the encoder would not write them.
 */
#include "data/share_code.h"

#include "board/cube_kinds.h"
#include "data/level_file_text.h"
#include "data/level_records_json.h"
#include "engine/json.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Goes through the JSON reader alone, without the validator, so a level is compared exactly as its
// file states it.
data::LevelDO levelOfText(const std::string& text) {
    data::LevelDO level;
    data::from_json(engine::parseJson("level", text), level);
    return level;
}

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Takes width and height from the cells, the width from row 0 as the level format has it. There
// must be at least one row, because front() of an empty vector is undefined. Row lengths are not
// checked, so the refusal cases can build uneven boards.
data::LevelDO board(std::vector<std::vector<std::string>> rows) {
    data::LevelDO level;
    level.levelNumber = 1;
    for (auto& row : rows) {
        level.level.push_back({std::move(row)});
    }
    level.width = static_cast<std::int32_t>(level.level.front().row.size());
    level.height = static_cast<std::int32_t>(level.level.size());
    return level;
}

// ADD_FAILURE marks the test as failed without leaving the function; the ASSERT macros cannot be
// used in a function that returns a value. The empty string returned then fails the caller's
// checks as well.
std::string codeOf(const data::LevelDO& level) {
    const auto encoded = data::encodeShareCode(level);
    if (const auto* error = std::get_if<data::ShareCodeError>(&encoded)) {
        ADD_FAILURE() << "no code: " << error->message;
        return {};
    }
    return std::get<std::string>(encoded);
}

data::LevelDO decoded(const std::string& code) {
    const auto result = data::decodeShareCode(code);
    if (const auto* error = std::get_if<data::ShareCodeError>(&result)) {
        ADD_FAILURE() << "not decoded: " << error->message;
        // An empty level is returned after the failure is noted, so the caller's comparison goes
        // on without touching a variant that holds an error.
        return {};
    }
    return std::get<data::LevelDO>(result);
}

// Letters, digits, "-", "_" and the "." of the "S1." mark need no escaping in a link. The cast
// matters because isalnum is undefined for negative values, which a plain char can have.
bool urlSafe(const std::string& code) {
    return std::all_of(code.begin(), code.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
    });
}

TEST(ShareCode, EveryShippedLevelComesBackExactly) {
    int levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(STEPFALL_CONTENT_DIR) / "Levels")) {
        const data::LevelDO level = levelOfText(fileText(entry.path()));
        const std::string code = codeOf(level);
        EXPECT_TRUE(code.starts_with("S1.")) << entry.path();
        EXPECT_TRUE(urlSafe(code)) << code;
        EXPECT_EQ(decoded(code), level) << entry.path();
        // The file writer is held to the same standard as the code: text made from a level must
        // read back as that level.
        EXPECT_EQ(levelOfText(data::levelFileText(level)), level) << entry.path();
        ++levels;
    }
    // Without this count an empty folder would let the test pass with nothing checked.
    EXPECT_GT(levels, 0);
}

// Any cell code at all, in the forms the game reads and in forms only a hand-written file has.
std::string randomCell(std::mt19937& random) {
    static const std::array<std::string, 13> kinds = {"e", "o", "p", "f", "d", "b", "bc", "l", "n", "t", "td", "rm", "tm"};
    const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    // Pads a kind to the two letters of its field: "b" becomes "b_" and "bc" stays. A kind of
    // three letters would make the subtraction wrap around.
    const auto field = [&](const std::string& kind) { return kind + std::string(2 - kind.size(), '_'); };
    const auto number = [&] {
        // One number in three is drawn from 0 to 99 and the others from 0 to 15, so small numbers
        // are frequent and large ones still occur. Both digits are written out: 7 gives "07".
        const std::size_t n = pick(3) == 0 ? pick(100) : pick(16);
        return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
    };
    const std::string& kind = kinds[pick(kinds.size())];
    // Cases 0 to 4 come up once in eight each; 5, 6 and 7 fall to the default. Case 3 builds the
    // longest regular form, 14 letters, such as "tm20*__45-b_01".
    switch (pick(8)) {
        case 0: return field(kind) + number();
        case 1: return field(kind) + number() + "-" + field(kinds[pick(kinds.size())]) + number();
        case 2: return field(kind) + number() + "*__" + number();
        case 3: return field(kind) + number() + "*__" + number() + "-" + field(kinds[pick(kinds.size())]) + number();
        case 4: {
            // A form the format writes letter by letter: odd marks, unread fields in use, any ASCII.
            std::string text;
            // Lengths run from 1 to 15, the most a code can carry; the refusal table below covers
            // 0 and 16.
            const std::size_t length = 1 + pick(15);
            for (std::size_t k = 0; k < length; ++k) {
                // Gives 1 to 127: the whole of ASCII except NUL.
                text += static_cast<char>(1 + pick(127));
            }
            return text;
        }
        // Two-letter kinds become "e" here, so plain "e" cells are common and often stand side by
        // side, which gives runs of them to encode.
        default: return kind.size() == 1 ? kind : "e";
    }
}

TEST(ShareCode, RandomBoardsComeBackExactly) {
    // A constant seed repeats the same boards on every run with the same standard library, so a
    // failing round can be run again.
    std::mt19937 random(20270104u);
    for (int round = 0; round < 400; ++round) {
        const auto upTo = [&](int n) { return std::uniform_int_distribution<int>(1, n)(random); };
        const int rows = upTo(data::SHARE_MAX_SIDE);
        const int width = upTo(data::SHARE_MAX_SIDE);
        const bool ragged = upTo(4) == 1;
        std::vector<std::vector<std::string>> cells;
        for (int n = 0; n < rows; ++n) {
            // Row 0 is always full. In a ragged board the others get 0 to width cells: with width
            // 5, upTo(6) - 1 lies between 0 and 5. An empty row is thus tried, but none longer
            // than row 0, which the encoder refuses.
            const int length = n > 0 && ragged ? upTo(width + 1) - 1 : width;
            std::vector<std::string> row;
            for (int i = 0; i < length; ++i) {
                row.push_back(randomCell(random));
            }
            cells.push_back(std::move(row));
        }
        data::LevelDO level = board(std::move(cells));
        // One level in three gets any 32-bit number, negative ones included; the rest stay within
        // 1 to 126.
        level.levelNumber = upTo(3) == 1 ? static_cast<std::int32_t>(random()) : upTo(126);
        // One level in four also has values outside the board. Sevenths mostly have no exact float
        // form, so a code that rounded them to a few decimals would fail the comparison.
        if (upTo(4) == 1) {
            level.rotationY = std::uniform_real_distribution<float>(-360.0f, 360.0f)(random);
            level.position = {0.25f, -1.5f, static_cast<float>(upTo(1000)) / 7.0f};
            level.dieCount = -upTo(5);
            level.finishCount = upTo(5);
        }
        const std::string code = codeOf(level);
        ASSERT_TRUE(urlSafe(code)) << code;
        // ASSERT ends the test at the first bad round, and the message gives the round and the
        // code to start from.
        ASSERT_EQ(decoded(code), level) << "round " << round << ": " << code;
    }
}

// A full 12x12 level with a bridge, a new section, removers and timers linked across it.
TEST(ShareCode, ALargeLinkedLevelStaysShort) {
    std::vector<std::vector<std::string>> rows(12, std::vector<std::string>(12, "o"));
    rows[0][0] = "p_01";
    rows[0][1] = "p_02";
    rows[11][11] = "f";
    rows[11][10] = "f";
    // Fills four columns from top to bottom. The timers run from tm00 to tm11, a zero being put
    // before numbers below 10, so each has a code of its own. The single cubes set afterwards
    // stand in other columns and overwrite none of these.
    for (int n = 0; n < 12; ++n) {
        rows[n][2] = "bc01-b_01";
        rows[n][4] = "o_01-rm01";
        rows[n][6] = "o_02-n_02";
        rows[n][8] = "tm" + std::string(n < 10 ? "0" : "") + std::to_string(n) + "*__30";
    }
    rows[5][5] = "b_01";
    rows[6][5] = "rm01";
    rows[7][5] = "n_02";
    rows[8][5] = "t_01";
    rows[9][9] = "td01";
    rows[3][3] = "tm20*__45-b_01";
    const std::string code = codeOf(board(rows));
    // For 144 cells this allows a little over four characters a cell, less than the nine that a
    // linked cell such as "o_01-rm01" takes when written out.
    EXPECT_LE(code.size(), 600u) << code;
    EXPECT_EQ(decoded(code), board(rows));
}

struct EncodeRefusal {
    const char* about;
    data::LevelDO level;
    const char* message;
};

class ShareCodeRefusal : public testing::TestWithParam<EncodeRefusal> {};

TEST_P(ShareCodeRefusal, SaysWhy) {
    const auto encoded = data::encodeShareCode(GetParam().level);
    // std::get would throw on the wrong alternative, so the test stops here if the level was
    // encoded after all.
    ASSERT_TRUE(std::holds_alternative<data::ShareCodeError>(encoded));
    EXPECT_EQ(std::get<data::ShareCodeError>(encoded).message, GetParam().message);
}

// Sizes lie one past the limit: 13 against 12 and 16 letters against 15. The accented letter is
// two bytes above 127, outside what a cell may hold.
INSTANTIATE_TEST_SUITE_P(
    Levels, ShareCodeRefusal,
    testing::Values(
        EncodeRefusal{"thirteen rows", board(std::vector<std::vector<std::string>>(13, {"o"})),
                      "the level has 13 rows, more than the 12 a shared level may have"},
        EncodeRefusal{"thirteen cells in row 0", board({std::vector<std::string>(13, "o")}),
                      "row 0 has 13 cells, more than the 12 a shared level may have"},
        EncodeRefusal{"a row longer than row 0", board({{"p"}, {"o", "f"}}), "row 1 has 2 cells, more than the 1 of row 0"},
        EncodeRefusal{"an empty cell code", board({{"p", ""}}),
                      "the cell at row 0, column 1, \"\", is no cell code a level code can carry"},
        EncodeRefusal{"a cell code of sixteen letters", board({{"p", "o_01-b_01-b_0101"}}),
                      "the cell at row 0, column 1, \"o_01-b_01-b_0101\", is no cell code a level code can carry"},
        EncodeRefusal{"a letter beyond ASCII", board({{"p", "\xc3\xa9"}}),
                      "the cell at row 0, column 1, \"\xc3\xa9\", is no cell code a level code can carry"}),
    [](const auto& one) { return test::caseName(one.param.about); });

// The check figure a payload needs, found by trying them all: the tests write codes that are
// well formed but hold what no encoder writes.
std::string withCheckFigure(const std::string& payload) {
    // The order of this alphabet gives each character its value of six bits, from "A" as 0 to "_"
    // as 63.
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    for (const char first : alphabet) {
        for (const char second : alphabet) {
            const std::string code = "S1." + payload + first + second;
            const auto result = data::decodeShareCode(code);
            const auto* error = std::get_if<data::ShareCodeError>(&result);
            // Tries up to 64 times 64 endings and stops at the first one that does not fail on the
            // check figure, whether it decodes or fails for another reason. It recognises that
            // failure by the words "check figure", so rewording the decoder's message would make
            // the first ending pass for a match.
            if (!error || error->fault != data::ShareFault::Damaged || error->message.find("check figure") == std::string::npos) {
                return code;
            }
        }
    }
    // If no ending fits, the empty string makes the case fail, since it is refused as no code at
    // all.
    return {};
}

// Computed anew at each use, so the damaged codes built from it follow the encoder.
std::string oneLevelCode() { return codeOf(board({{"p", "o", "f"}})); }

std::string withCharacter(std::string code, std::size_t at, char character) {
    // If the character already stands there, "B" is put in its place, so the code does change.
    // That holds for any character but "B" itself.
    code[at] = code[at] == character ? 'B' : character;
    return code;
}

// The fault is the kind of refusal a caller can branch on, the message the text to show; both are
// checked.
struct BadCode {
    const char* about;
    std::string code;
    data::ShareFault fault;
    const char* message;
};

class ShareCodeBad : public testing::TestWithParam<BadCode> {};

TEST_P(ShareCodeBad, IsRefusedWithItsMessage) {
    const auto result = data::decodeShareCode(GetParam().code);
    ASSERT_TRUE(std::holds_alternative<data::ShareCodeError>(result)) << GetParam().code;
    const auto& error = std::get<data::ShareCodeError>(result);
    EXPECT_EQ(error.fault, GetParam().fault);
    EXPECT_EQ(error.message, GetParam().message);
}

// Each payload character is six bits. "wA" is 110000 000000: the first four bits, 1100, are 12, so
// 13 rows. "Dw" is 000011 110000: 0000 gives one row and 1111 gives 16 cells. "EKg" gives two rows
// of width 1, a set ragged bit and then 0101, a row of 5. "uwA" begins 1011 1011, a 12 by 12 board
// with no cells behind it. In the last case substr drops the three characters of "S1." and the two
// of the check figure, hence 5, before "AA" is added. Character positions in messages count from
// 0.
INSTANTIATE_TEST_SUITE_P(
    Codes, ShareCodeBad,
    testing::Values(
        BadCode{"nothing", "", data::ShareFault::NotACode,
                "\"\" is not a Stepfall level code (one begins with \"S1.\")"},
        BadCode{"a word", "hello", data::ShareFault::NotACode,
                "\"hello\" is not a Stepfall level code (one begins with \"S1.\")"},
        BadCode{"a link pasted whole", "https://example.org/#play=S1.AAAA", data::ShareFault::NotACode,
                "\"https://example.org/#play=S1.AAAA\" is not a Stepfall level code (one begins with \"S1.\")"},
        BadCode{"a version without digits", "Sx.AAAA", data::ShareFault::NotACode,
                "\"Sx.AAAA\" is not a Stepfall level code (one begins with \"S1.\")"},
        BadCode{"a newer version", "S2.AAAAAA", data::ShareFault::Newer,
                "the code is of version 2: it needs a newer Stepfall (this one reads version 1)"},
        BadCode{"a far newer version", "S123456789.AAAA", data::ShareFault::Newer,
                "the code is of version 123456789: it needs a newer Stepfall (this one reads version 1)"},
        BadCode{"an old version zero", "S0.AAAA", data::ShareFault::Newer,
                "the code is of version 0: it needs a newer Stepfall (this one reads version 1)"},
        BadCode{"longer than any code", "S1." + std::string(5000, 'A'), data::ShareFault::TooLong,
                "the code has 5003 characters; a level code has at most 4096"},
        BadCode{"a character no code holds", "S1.AB$CD", data::ShareFault::BadCharacter,
                "character 5, \"$\", is not one a level code uses"},
        BadCode{"a space", "S1.AB CD", data::ShareFault::BadCharacter,
                "character 5, \" \", is not one a level code uses"},
        BadCode{"only the mark", "S1.", data::ShareFault::Damaged,
                "the code is too short to hold a level: it is damaged"},
        BadCode{"a mistyped character", withCharacter(oneLevelCode(), 4, 'z'), data::ShareFault::Damaged,
                "the code's check figure does not match: a character is missing or mistyped"},
        BadCode{"its last character lost", oneLevelCode().substr(0, oneLevelCode().size() - 1), data::ShareFault::Damaged,
                "the code's check figure does not match: a character is missing or mistyped"},
        // Written bit by bit: rows - 1, width - 1, ragged, [row lengths], level number, placed, cells.
        BadCode{"thirteen rows", withCheckFigure("wA"), data::ShareFault::Beyond,
                "the board has 13 rows, more than the 12 a shared level may have"},
        BadCode{"sixteen cells in row 0", withCheckFigure("Dw"), data::ShareFault::Beyond,
                "row 0 has 16 cells, more than the 12 a shared level may have"},
        BadCode{"a row longer than row 0", withCheckFigure("EKg"), data::ShareFault::Beyond,
                "row 1 has 5 cells, more than the 1 of row 0"},
        BadCode{"a kind no code knows", withCheckFigure("AABw"), data::ShareFault::Beyond,
                "a cell names kind 14, which no level code knows"},
        BadCode{"a number of three digits", withCheckFigure("AAAN_g"), data::ShareFault::Beyond,
                "a cell's number is beyond the two digits a cell code holds"},
        BadCode{"a run past its row", withCheckFigure("AABoA"), data::ShareFault::Beyond,
                "a run of empty cells goes past the end of its row"},
        BadCode{"a written-out cell of no letter", withCheckFigure("AAB4A"), data::ShareFault::Beyond,
                "a cell written out letter by letter has no letter"},
        BadCode{"a board and no cells", withCheckFigure("uwA"), data::ShareFault::Damaged,
                "the code's length does not fit its board: it is damaged"},
        BadCode{"a character more than its board", withCheckFigure(oneLevelCode().substr(3, oneLevelCode().size() - 5) + "AA"),
                data::ShareFault::Damaged, "the code's length does not fit its board: it is damaged"}),
    [](const auto& one) { return test::caseName(one.param.about); });

}  // namespace
