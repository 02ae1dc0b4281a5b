// The table of cube kinds: the level tools' copy says the same, kind by kind.
#include "board/cube_kinds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

namespace {

using board::kind::Arrival;

// One entry of the Python table as it was read. The arrival stays a name, so it can be compared
// with arrivalName() without a second table that turns names into enum values.
struct ToolsKind {
    std::string arrival;
    int health = 0;
    bool remembered = false;
};

// The kinds of tools/levels/cube_kinds.py, one to a line: "code": Kind(ARRIVAL, health, remembered).
std::map<std::string, ToolsKind> toolsKinds() {
    // Two parent_path() steps climb from tests/fixtures to the root that holds tools/.
    const auto file = std::filesystem::path(STEPFALL_TEST_FIXTURES).parent_path().parent_path() / "tools" / "levels" /
                      "cube_kinds.py";
    std::ifstream in(file);
    // ASSERT_TRUE cannot be used in a function that returns a value. When the file does not open,
    // the failure is recorded and the map comes back empty.
    EXPECT_TRUE(in) << file;
    // regex_match takes only whole lines, so the closing comma is required and an entry laid out
    // otherwise is skipped without a word. The first test then reports that kind as missing. The
    // groups are code, arrival, health and remembered, in this order.
    const std::regex line(R"re(^\s*"(\w+)":\s*Kind\((\w+),\s*(\d+),\s*(True|False)\),\s*$)re");
    std::map<std::string, ToolsKind> kinds;
    for (std::string text; std::getline(in, text);) {
        std::smatch match;
        if (std::regex_match(text, match, line)) {
            kinds[match[1]] = {match[2], std::stoi(match[3]), match[4] == "True"};
        }
    }
    return kinds;
}

TEST(CubeKinds, TheLevelToolsKnowEveryKindOfTheTableAsTheTableDefinesIt) {
    const std::map<std::string, ToolsKind> tools = toolsKinds();
    for (const board::kind::CubeKind& kind : board::kind::CUBE_KINDS) {
        const std::string code(kind.code);
        const auto found = tools.find(code);
        // Going on to the next kind keeps the end iterator from being read and lets one run name
        // each missing kind.
        if (found == tools.end()) {
            ADD_FAILURE() << "the kind \"" << code << "\" is missing from tools/levels/cube_kinds.py";
            continue;
        }
        EXPECT_EQ(found->second.arrival, board::kind::arrivalName(kind.arrival)) << "the arrival of \"" << code << "\"";
        EXPECT_EQ(found->second.health, kind.health) << "the health of \"" << code << "\"";
        EXPECT_EQ(found->second.remembered, kind.rememberedWhenSunk) << "whether a sunk \"" << code << "\" is remembered";
    }
}

TEST(CubeKinds, TheLevelToolsKnowNoKindTheTableLacks) {
    const std::map<std::string, ToolsKind> tools = toolsKinds();
    // An empty map would let the loop below pass without comparing anything.
    ASSERT_FALSE(tools.empty()) << "no kind read from tools/levels/cube_kinds.py";
    for (const auto& [code, kind] : tools) {
        EXPECT_NE(board::kind::cubeKind(code), nullptr) << "tools/levels/cube_kinds.py has \"" << code
                                                        << "\", which the game's table lacks";
    }
}

struct CodeCase {
    const char* name;
    const char* code;
    bool known;
    bool hasTemplate;
    Arrival arrival;
    bool linkOpens;
    bool linkActs;
};

// Without this, GoogleTest would print a failing row as raw bytes.
void PrintTo(const CodeCase& row, std::ostream* out) { *out << row.name; }

class CubeKindsOfACode : public ::testing::TestWithParam<CodeCase> {};

// The functions are asked by code alone, so a code outside the table must get plain answers too:
// "zz" is unknown, has no template, arrives as Nothing and has no link effect.
TEST_P(CubeKindsOfACode, AnswerFromTheTable) {
    const CodeCase& row = GetParam();
    EXPECT_EQ(board::kind::isKnown(row.code), row.known);
    EXPECT_EQ(board::kind::hasTemplate(row.code), row.hasTemplate);
    EXPECT_EQ(board::kind::arrivalOf(row.code), row.arrival);
    EXPECT_EQ(board::kind::linkOpens(row.code), row.linkOpens);
    EXPECT_EQ(board::kind::linkActs(row.code), row.linkActs);
}

// Remover is the row that keeps the two link questions apart: its link acts but does not open.
// Empty and Character show that a known kind may still have no template.
INSTANTIATE_TEST_SUITE_P(
    Codes, CubeKindsOfACode,
    ::testing::Values(CodeCase{"Empty", "e", true, false, Arrival::Nothing, false, false},
                      CodeCase{"Character", "p", true, false, Arrival::Nothing, false, false},
                      CodeCase{"Bridge", "b", true, true, Arrival::Open, true, true},
                      CodeCase{"NewSection", "n", true, true, Arrival::Open, true, true},
                      CodeCase{"Remover", "rm", true, true, Arrival::Remove, false, true},
                      CodeCase{"Lock", "l", true, true, Arrival::Lock, false, false},
                      CodeCase{"Double", "d", true, true, Arrival::ChangeLook, false, false},
                      CodeCase{"Unknown", "zz", false, false, Arrival::Nothing, false, false}),
    [](const ::testing::TestParamInfo<CodeCase>& row) { return std::string(row.param.name); });

}  // namespace
