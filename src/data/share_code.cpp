/*
 * Turns a level into a short text code and back. Encoding packs sides, level number, placement and
 * cells into a bit stream, spells it six bits to a character and adds a mark, a version and a
 * check figure. Decoding tests length, mark, version, alphabet and check figure in that order
 * before it reads a single field. Writer and reader mirror each other field by field, with no tags
 * between fields, so a change of order or width on one side must be made on the other. Failures
 * come back as a ShareCodeError value.
 */
#include "data/share_code.h"

#include "board/cell_code.h"
#include "board/cube_kinds.h"
#include "engine/printable_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <optional>
#include <vector>

namespace data {

namespace {

// Version 1, bit by bit (each field most significant bit first), then six bits to a character:
//   rows - 1 (4 bits), width - 1 (4), whether rows differ in length (1) and then each row's
//   length (4), the level number (7, or 127 and 32 bits), whether the platform is turned, moved
//   or counted (1) and then rotationY, x, y, z, dieCount, finishCount (32 each), then the cells
//   row by row. A cell is a kind (4 bits: an index of KINDS, EMPTY_RUN or LITERAL) and a form:
//   0 plain; 10 numbered; 110 linked; 1110 timed; 1111 timed with a link; a number or seconds
//   field is 0 and 4 bits (up to 15) or 1 and 7 bits, a linked kind 4. Two characters of check
//   figure close the code.
// The order of KINDS is the format's: a kind added later goes at its end, never in between.
constexpr std::array<std::string_view, 13> KINDS = {
    board::kind::EMPTY,         board::kind::ORDINARY, board::kind::CHARACTER,      board::kind::FINISH,
    board::kind::DOUBLE,        board::kind::BRIDGE,   board::kind::BRIDGE_CREATED, board::kind::LOCK,
    board::kind::NEW_SECTION,   board::kind::TRANSFER, board::kind::TRANSFER_DESTINATION,
    board::kind::REMOVER,       board::kind::TIMER};
constexpr int KIND_BITS = 4;
constexpr std::uint32_t EMPTY_RUN = 13;  // then 4 bits: a run of 2 to 17 plain empty cells
constexpr std::uint32_t LITERAL = 15;    // then 4 bits of length and 8 bits a byte: any other text
constexpr int RUN_BITS = 4;
constexpr std::size_t SHORTEST_RUN = 2;
// 2 + 16 - 1 = 17: the four bits hold the run less SHORTEST_RUN, so no pattern is spent on runs
// that are never written.
constexpr std::size_t LONGEST_RUN = SHORTEST_RUN + (1u << RUN_BITS) - 1;
constexpr int LITERAL_LENGTH_BITS = 4;
constexpr std::size_t LONGEST_LITERAL = (1u << LITERAL_LENGTH_BITS) - 1;
constexpr int SIDE_BITS = 4;
constexpr int SMALL_FIELD_BITS = 4;
constexpr int FIELD_BITS = 7;
// Two decimal digits. Seven bits can hold up to 127, so the reader has to check against this
// limit.
constexpr std::int32_t LARGEST_FIELD = 99;
constexpr int SHORT_NUMBER_BITS = 7;
// 127 is the escape, which leaves 0 to 126 for the short form.
constexpr std::uint32_t LONG_NUMBER = (1u << SHORT_NUMBER_BITS) - 1;
constexpr int CHECK_CHARACTERS = 2;
constexpr char VERSION_END = '.';
// Positions 5 and 6 of a timed code are never read; the editor writes these there.
constexpr std::string_view UNREAD_FIELD = "__";

// A character's position is its six-bit value, so the order is part of the format. There are 64
// characters and VERSION_END is not among them, so the first dot in a code always ends the
// version.
constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr int CHARACTER_BITS = 6;

// These values are never written; putCell gives each form its own bit prefix, and readRow takes
// the prefixes apart again.
enum class Form : std::uint8_t { Plain, Numbered, Linked, Timed, TimedLinked };

// A cell code in a form the format writes field by field; anything else travels as its bytes.
struct CellFields {
    // Fields a form does not use stay 0, and readRow's limit checks rely on that, as they test all
    // of them whatever the form.
    Form form = Form::Plain;
    std::uint32_t kind = 0;
    std::int32_t number = 0;
    std::int32_t seconds = 0;
    std::uint32_t linkedKind = 0;
    std::int32_t linkedNumber = 0;
};

// The index is the value stored in the code. The table's 13 kinds take 0 to 12, just below
// EMPTY_RUN.
std::optional<std::uint32_t> kindIndex(std::string_view kind) {
    const auto found = std::find(KINDS.begin(), KINDS.end(), kind);
    return found == KINDS.end() ? std::nullopt : std::optional<std::uint32_t>(static_cast<std::uint32_t>(found - KINDS.begin()));
}

// Pads a one-character kind with "_" to two characters. A longer kind would be cut, which
// readKindField notices when it compares.
std::string kindField(std::string_view kind) {
    std::string field(kind);
    field.resize(2, '_');
    return field;
}

// Right for 0 to 99 only: 7 gives "07" and 42 gives "42". Beyond that the first character is no
// digit any more, so readers check the limit first.
std::string numberField(std::int32_t number) {
    return {static_cast<char>('0' + number / 10), static_cast<char>('0' + number % 10)};
}

// The kind of a two-character field, when writing it back gives the same two characters.
std::optional<std::uint32_t> readKindField(std::string_view field) {
    std::string_view kind = field;
    while (!kind.empty() && kind.back() == '_') {
        kind.remove_suffix(1);
    }
    const auto index = kindIndex(kind);
    return index && kindField(kind) == field ? index : std::nullopt;
}

std::optional<std::int32_t> readNumberField(std::string_view field) {
    // The size is tested first, so a field cut short by the end of the code gives nothing instead
    // of being read past its end.
    if (field.size() != 2 || !std::isdigit(static_cast<unsigned char>(field[0])) ||
        !std::isdigit(static_cast<unsigned char>(field[1]))) {
        return std::nullopt;
    }
    return (field[0] - '0') * 10 + (field[1] - '0');
}

// Rebuilds the code's text: two characters of kind, two of number, then the timer part, then the
// link part. Number 5 with 30 seconds adds "05", the timer mark, "__" and "30". Both kind indices
// must lie inside KINDS, as they are not tested here.
std::string cellText(const CellFields& cell) {
    const std::string_view kind = KINDS[cell.kind];
    if (cell.form == Form::Plain) {
        return std::string(kind);
    }
    std::string text = kindField(kind) + numberField(cell.number);
    if (cell.form == Form::Timed || cell.form == Form::TimedLinked) {
        text += board::TIMER_MARK + std::string(UNREAD_FIELD) + numberField(cell.seconds);
    }
    if (cell.form == Form::Linked || cell.form == Form::TimedLinked) {
        text += board::LINK_MARK + kindField(KINDS[cell.linkedKind]) + numberField(cell.linkedNumber);
    }
    return text;
}

// Splits a cell code into fields, or gives nothing when the fields could not restore it exactly.
// Nothing is no error: putRow then tries to send the text byte by byte.
std::optional<CellFields> readCellFields(std::string_view code) {
    CellFields cell;
    if (code.size() == board::PLAIN_LENGTH) {
        const auto kind = kindIndex(code);
        if (!kind) {
            return std::nullopt;
        }
        cell.kind = *kind;
        return cell;
    }
    if (!board::hasCellCodeLength(code)) {
        return std::nullopt;
    }
    const auto kind = readKindField(code.substr(0, 2));
    const auto number = readNumberField(code.substr(2, 2));
    if (!kind || !number) {
        return std::nullopt;
    }
    cell.kind = *kind;
    cell.number = *number;
    cell.form = Form::Numbered;
    if (code.size() > board::NUMBERED_LENGTH) {
        const bool timed = code[board::MARK_POSITION] == board::TIMER_MARK;
        std::string_view link = code.substr(board::MARK_POSITION);
        if (timed) {
            const auto seconds = readNumberField(code.substr(7, 2));
            // The two unread characters have no place in the bit format. A code with anything but
            // "__" there would come back changed, so it is not taken as fields.
            if (code.substr(5, 2) != UNREAD_FIELD || !seconds) {
                return std::nullopt;
            }
            cell.seconds = *seconds;
            // In a timed code the link, if there is one, follows the timer part; otherwise it
            // starts at the mark itself.
            link = code.substr(board::LINKED_LENGTH);
        }
        const bool linked = !link.empty();
        if (linked) {
            const auto linkedKind = link.size() == 5 && link[0] == board::LINK_MARK ? readKindField(link.substr(1, 2)) : std::nullopt;
            // substr throws when its start lies past the end, so the start is held to the link's
            // size; a short link then fails as a number field.
            const auto linkedNumber = readNumberField(link.substr(std::min<std::size_t>(3, link.size())));
            if (!linkedKind || !linkedNumber) {
                return std::nullopt;
            }
            cell.linkedKind = *linkedKind;
            cell.linkedNumber = *linkedNumber;
        }
        cell.form = timed ? (linked ? Form::TimedLinked : Form::Timed) : Form::Linked;
    }
    // The last guard of the round trip: the fields are written out again, and a text that differs
    // in any character is refused.
    return cellText(cell) == code ? std::optional<CellFields>(cell) : std::nullopt;
}

// Collects single bits and spells them as characters only at the end, so fields may cross
// character borders freely.
class BitWriter {
public:
    // The highest of the given bits goes first: 5 in 4 bits adds 0, 1, 0, 1. Bits of the value
    // above that count are dropped without notice.
    void put(std::uint32_t value, int bits) {
        for (int bit = bits - 1; bit >= 0; --bit) {
            bits_.push_back(((value >> bit) & 1u) != 0);
        }
    }
    std::string text() const {
        std::string out;
        for (std::size_t at = 0; at < bits_.size(); at += CHARACTER_BITS) {
            std::uint32_t value = 0;
            for (std::size_t k = 0; k < CHARACTER_BITS; ++k) {
                // Past the last bit the character is filled up with zeros. 8 bits give two
                // characters, the second ending in four zeros, and onlyPaddingLeft checks for just
                // those.
                value = (value << 1) | (at + k < bits_.size() && bits_[at + k] ? 1u : 0u);
            }
            out += ALPHABET[value];
        }
        return out;
    }

private:
    std::vector<bool> bits_;
};

// Reads the characters' bits; a read past the end is remembered, and every read after it gives 0.
class BitReader {
public:
    // Each value must be a position in ALPHABET, so below 64.
    explicit BitReader(std::vector<std::uint8_t> values) : values_(std::move(values)) {}
    std::uint32_t get(int bits) {
        std::uint32_t value = 0;
        for (int k = 0; k < bits; ++k) {
            value <<= 1;
            // The position stops at the end and never passes it, which keeps the subtraction in
            // onlyPaddingLeft from wrapping round. The missing bits count as 0, so callers must
            // ask overrun() before they trust what they built.
            if (at_ >= values_.size() * CHARACTER_BITS) {
                overrun_ = true;
                continue;
            }
            const std::uint8_t character = values_[at_ / CHARACTER_BITS];
            // The first bit of a character is its highest: at position 0 the shift is 5, at
            // position 5 it is 0.
            value |= (character >> (CHARACTER_BITS - 1 - at_ % CHARACTER_BITS)) & 1u;
            ++at_;
        }
        return value;
    }
    bool overrun() const { return overrun_; }
    // What is left is padding: fewer bits than a character, all 0.
    bool onlyPaddingLeft() const {
        const std::size_t total = values_.size() * CHARACTER_BITS;
        // A whole character left over means the code is longer than its level needs.
        if (total - at_ >= CHARACTER_BITS) {
            return false;
        }
        const std::uint8_t last = values_.empty() ? 0 : values_.back();
        // With 4 bits left the mask is 15, and those low bits of the last character must be 0;
        // with none left the mask is 0 and the test holds.
        return (last & ((1u << (total - at_)) - 1u)) == 0;
    }

private:
    std::vector<std::uint8_t> values_;
    std::size_t at_ = 0;
    bool overrun_ = false;
};

// Twelve bits of FNV-1a over the payload's characters.
std::uint32_t checkFigure(std::string_view payload) {
    std::uint32_t hash = 2166136261u;
    for (const char character : payload) {
        hash = (hash ^ static_cast<unsigned char>(character)) * 16777619u;
    }
    // Folds the upper bits onto the lowest twelve, so that the whole hash counts in what is kept.
    return (hash ^ (hash >> 12) ^ (hash >> 24)) & 0xfffu;
}

std::string checkCharacters(std::string_view payload) {
    const std::uint32_t figure = checkFigure(payload);
    // The upper six bits choose the first character and the lower six the second.
    return {ALPHABET[figure >> CHARACTER_BITS], ALPHABET[figure & 0x3fu]};
}

// The float's bits as they are, so that every value (a negative zero, a NaN) comes back exactly.
std::uint32_t floatBits(float value) {
    // Copying the bytes is the defined way to see a float's bits; it takes a float to be 32 bits
    // wide.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float bitsFloat(std::uint32_t bits) {
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// 126 takes 7 bits; 127 and above, and each negative number, take the escape and 32 more, 39 in
// all. A negative number travels as its unsigned pattern and is cast back on reading.
void putNumber(BitWriter& out, std::int32_t number) {
    if (number >= 0 && static_cast<std::uint32_t>(number) < LONG_NUMBER) {
        out.put(static_cast<std::uint32_t>(number), SHORT_NUMBER_BITS);
        return;
    }
    out.put(LONG_NUMBER, SHORT_NUMBER_BITS);
    out.put(static_cast<std::uint32_t>(number), 32);
}

// 15 takes 5 bits and 16 takes 8, with the flag counted. The value must be 0 to 127 to fit;
// readCellFields gives at most 99.
void putField(BitWriter& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    if (bits < (1u << SMALL_FIELD_BITS)) {
        out.put(0, 1);
        out.put(bits, SMALL_FIELD_BITS);
    } else {
        out.put(1, 1);
        out.put(bits, FIELD_BITS);
    }
}

// No form's prefix begins another's, so the reader knows the form without a length. Number,
// seconds and link must follow in this order, as readRow expects them. A numbered cell with number
// 7 takes 4 + 2 + 5 = 11 bits.
void putCell(BitWriter& out, const CellFields& cell) {
    out.put(cell.kind, KIND_BITS);
    switch (cell.form) {
        case Form::Plain: out.put(0b0, 1); return;
        case Form::Numbered: out.put(0b10, 2); break;
        case Form::Linked: out.put(0b110, 3); break;
        case Form::Timed: out.put(0b1110, 4); break;
        case Form::TimedLinked: out.put(0b1111, 4); break;
    }
    putField(out, cell.number);
    if (cell.form == Form::Timed || cell.form == Form::TimedLinked) {
        putField(out, cell.seconds);
    }
    if (cell.form == Form::Linked || cell.form == Form::TimedLinked) {
        out.put(cell.linkedKind, KIND_BITS);
        putField(out, cell.linkedNumber);
    }
}

// A cell code's letters are ASCII; a byte beyond it, or NUL, is no letter of any cell code.
bool isLiteralByte(char byte) { return byte > 0 && static_cast<unsigned char>(byte) < 0x80; }

bool isPlainEmpty(std::string_view code) { return code == board::kind::EMPTY; }

// Writes one row, trying the shortest way first: a run of empty cells, then fields, then plain
// bytes. A cell that fits none of them ends the encoding with its row and column, both counted
// from 0.
std::optional<ShareCodeError> putRow(BitWriter& out, const std::vector<std::string>& row, std::size_t rowNumber) {
    for (std::size_t i = 0; i < row.size();) {
        std::size_t run = 0;
        while (i + run < row.size() && run < LONGEST_RUN && isPlainEmpty(row[i + run])) {
            ++run;
        }
        // A run costs 8 bits and a plain cell 5, so a single empty cell goes on as a plain cell.
        // Five empty cells are stored as 3 in the run field.
        if (run >= SHORTEST_RUN) {
            out.put(EMPTY_RUN, KIND_BITS);
            out.put(static_cast<std::uint32_t>(run - SHORTEST_RUN), RUN_BITS);
            i += run;
            continue;
        }
        const std::string& code = row[i];
        if (const auto fields = readCellFields(code)) {
            putCell(out, *fields);
        } else if (!code.empty() && code.size() <= LONGEST_LITERAL && std::all_of(code.begin(), code.end(), isLiteralByte)) {
            out.put(LITERAL, KIND_BITS);
            out.put(static_cast<std::uint32_t>(code.size()), LITERAL_LENGTH_BITS);
            for (const char byte : code) {
                out.put(static_cast<unsigned char>(byte), 8);
            }
        } else {
            // Reached by an empty text, one of more than 15 bytes, or one holding NUL or a byte
            // outside ASCII.
            return ShareCodeError{ShareFault::Beyond, "the cell at row " + std::to_string(rowNumber) + ", column " +
                                                          std::to_string(i) + ", " + engine::quoteText(code, '"') +
                                                          ", is no cell code a level code can carry"};
        }
        ++i;
    }
    return std::nullopt;
}

ShareCodeError beyond(std::string what) { return {ShareFault::Beyond, std::move(what)}; }

std::string sideLimit() { return std::to_string(SHARE_MAX_SIDE) + " a shared level may have"; }

// The reverse of putField. It can return up to 127, so the caller must check LARGEST_FIELD.
std::int32_t readField(BitReader& in) {
    return static_cast<std::int32_t>(in.get(1) == 0 ? in.get(SMALL_FIELD_BITS) : in.get(FIELD_BITS));
}

// The cells of one row, or why they cannot be read.
std::optional<ShareCodeError> readRow(BitReader& in, std::size_t length, std::vector<std::string>& row) {
    // Each pass adds at least one cell or returns. That also holds after the end of the bits,
    // where the zeros read as plain cells of kind 0, so a cut code cannot keep the loop going.
    while (row.size() < length) {
        const std::uint32_t kind = in.get(KIND_BITS);
        if (kind == EMPTY_RUN) {
            const std::size_t run = in.get(RUN_BITS) + SHORTEST_RUN;
            // Checked before inserting, so a row never grows past the length announced for it.
            if (row.size() + run > length) {
                return beyond("a run of empty cells goes past the end of its row");
            }
            row.insert(row.end(), run, std::string(board::kind::EMPTY));
            continue;
        }
        if (kind == LITERAL) {
            const std::uint32_t size = in.get(LITERAL_LENGTH_BITS);
            if (size == 0) {
                return beyond("a cell written out letter by letter has no letter");
            }
            std::string code;
            for (std::uint32_t k = 0; k < size; ++k) {
                code += static_cast<char>(in.get(8));
            }
            if (!std::all_of(code.begin(), code.end(), isLiteralByte)) {
                return beyond("a cell written out letter by letter holds a byte that is no letter of a cell code");
            }
            row.push_back(std::move(code));
            continue;
        }
        // 13 and 15 are dealt with above, so of the sixteen patterns only 14 gets here.
        if (kind >= KINDS.size()) {
            return beyond("a cell names kind " + std::to_string(kind) + ", which no level code knows");
        }
        CellFields cell;
        cell.kind = kind;
        // Each test takes one more bit from the stream, so the order of the branches is the order
        // of the prefix: 0, 10, 110, then 1110 or 1111.
        if (in.get(1) == 0) {
            cell.form = Form::Plain;
        } else if (in.get(1) == 0) {
            cell.form = Form::Numbered;
        } else if (in.get(1) == 0) {
            cell.form = Form::Linked;
        } else {
            cell.form = in.get(1) == 0 ? Form::Timed : Form::TimedLinked;
        }
        if (cell.form != Form::Plain) {
            cell.number = readField(in);
            if (cell.form == Form::Timed || cell.form == Form::TimedLinked) {
                cell.seconds = readField(in);
            }
            if (cell.form == Form::Linked || cell.form == Form::TimedLinked) {
                cell.linkedKind = in.get(KIND_BITS);
                cell.linkedNumber = readField(in);
            }
        }
        // Seven bits allow 100 to 127, which numberField would turn into something other than two
        // digits.
        if (cell.number > LARGEST_FIELD || cell.seconds > LARGEST_FIELD || cell.linkedNumber > LARGEST_FIELD) {
            return beyond("a cell's number is beyond the two digits a cell code holds");
        }
        // Four bits allow 13 to 15, which lie outside KINDS; cellText below indexes the table with
        // this value.
        if (cell.linkedKind >= KINDS.size()) {
            return beyond("a link names kind " + std::to_string(cell.linkedKind) + ", which no level code knows");
        }
        row.push_back(cellText(cell));
    }
    return std::nullopt;
}

std::variant<LevelDO, ShareCodeError> readLevel(BitReader& in) {
    LevelDO level;
    // Stored less one, because a level with no rows or an empty row 0 is never encoded.
    const std::size_t rows = in.get(SIDE_BITS) + 1;
    const std::size_t width = in.get(SIDE_BITS) + 1;
    if (rows > static_cast<std::size_t>(SHARE_MAX_SIDE)) {
        return beyond("the board has " + std::to_string(rows) + " rows, more than the " + sideLimit());
    }
    if (width > static_cast<std::size_t>(SHARE_MAX_SIDE)) {
        return beyond("row 0 has " + std::to_string(width) + " cells, more than the " + sideLimit());
    }
    std::vector<std::size_t> lengths(rows, width);
    if (in.get(1) != 0) {
        // Row 0 is left out, as its length is the width. The other lengths are stored as they are,
        // not less one, so a row with no cells can be told.
        for (std::size_t n = 1; n < rows; ++n) {
            lengths[n] = in.get(SIDE_BITS);
            if (lengths[n] > width) {
                return beyond("row " + std::to_string(n) + " has " + std::to_string(lengths[n]) +
                              " cells, more than the " + std::to_string(width) + " of row 0");
            }
        }
    }
    const std::uint32_t shortNumber = in.get(SHORT_NUMBER_BITS);
    level.levelNumber = static_cast<std::int32_t>(shortNumber == LONG_NUMBER ? in.get(32) : shortNumber);
    // When the flag is 0 these six fields keep the defaults of a fresh LevelDO.
    if (in.get(1) != 0) {
        level.rotationY = bitsFloat(in.get(32));
        level.position.x = bitsFloat(in.get(32));
        level.position.y = bitsFloat(in.get(32));
        level.position.z = bitsFloat(in.get(32));
        level.dieCount = static_cast<std::int32_t>(in.get(32));
        level.finishCount = static_cast<std::int32_t>(in.get(32));
    }
    for (std::size_t n = 0; n < rows && !in.overrun(); ++n) {
        LevelRowDO row;
        if (auto fault = readRow(in, lengths[n], row.row)) {
            return *fault;
        }
        level.level.push_back(std::move(row));
    }
    // The bits must end exactly where the board does: a cut code overruns, and a longer one leaves
    // a whole character or set bits behind.
    if (in.overrun() || !in.onlyPaddingLeft()) {
        return ShareCodeError{ShareFault::Damaged, "the code's length does not fit its board: it is damaged"};
    }
    // Taken from the sides just read, since the encoder counts the cells and does not send the
    // level's own width and height.
    level.width = static_cast<std::int32_t>(width);
    level.height = static_cast<std::int32_t>(rows);
    return level;
}

}  // namespace

std::variant<std::string, ShareCodeError> encodeShareCode(const LevelDO& level) {
    const std::size_t rows = level.level.size();
    // front() is only reached when there is a row.
    const std::size_t width = rows == 0 ? 0 : level.level.front().row.size();
    if (rows == 0 || width == 0) {
        return beyond("row 0 has no cells");
    }
    if (rows > static_cast<std::size_t>(SHARE_MAX_SIDE)) {
        return beyond("the level has " + std::to_string(rows) + " rows, more than the " + sideLimit());
    }
    if (width > static_cast<std::size_t>(SHARE_MAX_SIDE)) {
        return beyond("row 0 has " + std::to_string(width) + " cells, more than the " + sideLimit());
    }
    BitWriter out;
    out.put(static_cast<std::uint32_t>(rows - 1), SIDE_BITS);
    out.put(static_cast<std::uint32_t>(width - 1), SIDE_BITS);
    // Rows of equal length cost one bit in all; one differing row makes every row after the first
    // state its length.
    const bool ragged = std::any_of(level.level.begin(), level.level.end(),
                                    [&](const LevelRowDO& row) { return row.row.size() != width; });
    out.put(ragged ? 1 : 0, 1);
    for (std::size_t n = 1; ragged && n < rows; ++n) {
        const std::size_t length = level.level[n].row.size();
        // Row 0 sets the board's width, so a shorter row may follow it but not a longer one.
        if (length > width) {
            return beyond("row " + std::to_string(n) + " has " + std::to_string(length) + " cells, more than the " +
                          std::to_string(width) + " of row 0");
        }
        out.put(static_cast<std::uint32_t>(length), SIDE_BITS);
    }
    putNumber(out, level.levelNumber);
    // The bits are compared, not the values, because a negative zero equals 0 and would be lost.
    // With all six fields zero, one bit stands in for 192.
    const bool placed = floatBits(level.rotationY) != 0 || floatBits(level.position.x) != 0 ||
                        floatBits(level.position.y) != 0 || floatBits(level.position.z) != 0 || level.dieCount != 0 ||
                        level.finishCount != 0;
    out.put(placed ? 1 : 0, 1);
    if (placed) {
        for (const float value : {level.rotationY, level.position.x, level.position.y, level.position.z}) {
            out.put(floatBits(value), 32);
        }
        out.put(static_cast<std::uint32_t>(level.dieCount), 32);
        out.put(static_cast<std::uint32_t>(level.finishCount), 32);
    }
    for (std::size_t n = 0; n < rows; ++n) {
        if (auto fault = putRow(out, level.level[n].row, n)) {
            return *fault;
        }
    }
    const std::string payload = out.text();
    // The check figure covers the payload only; the mark and the version are tested on their own
    // when decoding.
    return std::string(SHARE_CODE_MARK) + std::to_string(SHARE_CODE_VERSION) + VERSION_END + payload +
           checkCharacters(payload);
}

std::variant<LevelDO, ShareCodeError> decodeShareCode(std::string_view code) {
    // Comes first, so an overlong text is turned away before any work is done on it.
    if (code.size() > SHARE_MAX_CODE_LENGTH) {
        return ShareCodeError{ShareFault::TooLong, "the code has " + std::to_string(code.size()) +
                                                       " characters; a level code has at most " +
                                                       std::to_string(SHARE_MAX_CODE_LENGTH)};
    }
    const std::size_t end = code.find(VERSION_END);
    const std::string_view version = end == std::string_view::npos ? std::string_view{} : code.substr(1, end - 1);
    // At most nine digits, so the number surely fits the long that stol returns and the conversion
    // cannot throw.
    const bool marked = code.starts_with(SHARE_CODE_MARK) && !version.empty() && version.size() <= 9 &&
                        std::all_of(version.begin(), version.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    if (!marked) {
        return ShareCodeError{ShareFault::NotACode, engine::quoteText(code.substr(0, 40), '"') +
                                                        " is not a Stepfall level code (one begins with \"" +
                                                        std::string(SHARE_CODE_MARK) +
                                                        std::to_string(SHARE_CODE_VERSION) + ".\")"};
    }
    if (std::stol(std::string(version)) != SHARE_CODE_VERSION) {
        return ShareCodeError{ShareFault::Newer, "the code is of version " + std::string(version) +
                                                     ": it needs a newer Stepfall (this one reads version " +
                                                     std::to_string(SHARE_CODE_VERSION) + ")"};
    }
    const std::string_view body = code.substr(end + 1);
    std::vector<std::uint8_t> values;
    for (std::size_t k = 0; k < body.size(); ++k) {
        // Spaces, line ends and a second dot all fail here. The position reported counts from 0
        // over the whole code, not just the part after the dot.
        const std::size_t value = ALPHABET.find(body[k]);
        if (value == std::string_view::npos) {
            return ShareCodeError{ShareFault::BadCharacter, "character " + std::to_string(end + 1 + k) + ", " +
                                                                engine::quoteText(body.substr(k, 1), '"') +
                                                                ", is not one a level code uses"};
        }
        values.push_back(static_cast<std::uint8_t>(value));
    }
    // At least one payload character must remain; with fewer than two characters the subtraction
    // below would wrap round.
    if (body.size() <= CHECK_CHARACTERS) {
        return ShareCodeError{ShareFault::Damaged, "the code is too short to hold a level: it is damaged"};
    }
    const std::string_view payload = body.substr(0, body.size() - CHECK_CHARACTERS);
    // Compared before any field is read, so a mistyped character is mostly reported as damage and
    // not as some odd fault of the board.
    if (checkCharacters(payload) != body.substr(payload.size())) {
        return ShareCodeError{ShareFault::Damaged,
                              "the code's check figure does not match: a character is missing or mistyped"};
    }
    // Drops the values of the two check characters; left in, they would be read as 12 more bits
    // and fail the padding test.
    values.resize(payload.size());
    BitReader in(std::move(values));
    return readLevel(in);
}

}  // namespace data
