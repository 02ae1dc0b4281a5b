// The table of cube kinds, asked by a cell code.
#include "board/cube_kinds.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using board::kind::Arrival;

struct CodeCase {
    const char* name;
    const char* code;
    bool known;
    bool hasTemplate;
    Arrival arrival;
    bool linkOpens;
    bool linkActs;
};

void PrintTo(const CodeCase& row, std::ostream* out) { *out << row.name; }

class CubeKindsOfACode : public ::testing::TestWithParam<CodeCase> {};

TEST_P(CubeKindsOfACode, AnswerFromTheTable) {
    const CodeCase& row = GetParam();
    EXPECT_EQ(board::kind::isKnown(row.code), row.known);
    EXPECT_EQ(board::kind::hasTemplate(row.code), row.hasTemplate);
    EXPECT_EQ(board::kind::arrivalOf(row.code), row.arrival);
    EXPECT_EQ(board::kind::linkOpens(row.code), row.linkOpens);
    EXPECT_EQ(board::kind::linkActs(row.code), row.linkActs);
}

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
