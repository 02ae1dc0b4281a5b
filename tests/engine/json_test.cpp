// The JSON reader under hostile text: every fault is a ContentFault with its place, never a crash,
// and a number is read into a field only when the field can hold it.
#include "engine/json.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Gives the whole message with its place, or nothing when the text parses. Only ContentFault is
// caught, so any other exception fails the test.
std::optional<std::string> faultOf(std::string_view text) {
    try {
        engine::parseJson("Levels/1", text);
    } catch (const engine::ContentFault& fault) {
        return fault.error().describe();
    }
    return std::nullopt;
}

// A depth of 2 gives "[[]]"; the innermost array is empty.
std::string nested(int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); }

TEST(ParseJson, NumbersBeyondADoubleAreFaultsWithTheirPlace) {
    EXPECT_EQ(faultOf("{\n  \"rotationY\": 1e400}"),
              "Levels/1: at line 2, column 16: the number '1e400' is beyond what a double can hold");
    EXPECT_EQ(faultOf("[-1e400]"), "Levels/1: at line 1, column 2: the number '-1e400' is beyond what a double can hold");
    EXPECT_FALSE(faultOf("[1e308, -1e308, 1e-400]")) << "large but finite, and underflow to 0, are numbers";
}

TEST(ParseJson, NestingIsBoundedWhereverItIs) {
    EXPECT_FALSE(faultOf(nested(32)));
    // Each bracket takes one column, so the 33rd, the first beyond the limit, is at column 33.
    EXPECT_EQ(faultOf(nested(33)), "Levels/1: at line 1, column 33: arrays and objects nested more than 32 deep");
    // The object is itself one level and its first six characters precede the arrays. 31 arrays
    // fit in columns 7 to 37, and the one at column 38 is level 33.
    EXPECT_EQ(faultOf("{\"a\": " + nested(50000) + "}"),
              "Levels/1: at line 1, column 38: arrays and objects nested more than 32 deep");
    EXPECT_FALSE(faultOf("[\"" + std::string(100, '[') + "\"]")) << "brackets inside a text do not nest";
    // The backslash keeps the second quote inside the text. A depth count that took it for the end
    // would count the brackets after it.
    EXPECT_FALSE(faultOf(R"(["\"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["])")) << "nor after an escaped quote";
}

TEST(ParseJson, ANulByteIsAFaultNotTheEndOfTheText) {
    // The length must be given: 13 characters, the NUL and 11 more make 25. Without it the string
    // would end at the NUL and leave a valid object, with nothing to find at column 14.
    EXPECT_EQ(faultOf(std::string("{\"level\": []}\0{\"more\": 1}", 25)),
              "Levels/1: at line 1, column 14: a NUL byte, which a JSON text never holds");
}

TEST(ParseJson, TheLastTokenOfASyntaxErrorIsQuotedCut) {
    // The bracket, the quote and 5000 letters put the control character at column 5003. The
    // quotation is cut to 40 characters: the quote and 39 letters. Its full length of 5009 leaves
    // 8 for the control character, which is written out.
    EXPECT_EQ(faultOf("[\"" + std::string(5000, 'x') + "\x01\"]"),
              "Levels/1: not valid JSON at line 1, column 5003: syntax error while parsing value - invalid string: control "
              "character U+0001 (SOH) must be escaped to \\u0001; last read: '\"" + std::string(39, 'x') +
                  "...' (5009 characters)");
    // The ill-formed byte is quoted as the four characters \xff, so the message itself stays
    // readable text.
    EXPECT_EQ(faultOf("[\"a\xff\"]"), "Levels/1: not valid JSON at line 1, column 4: syntax error while parsing value - "
                                      "invalid string: ill-formed UTF-8 byte; last read: '\"a\\xff'");
}

struct Field {
    const char* name;
    // JSON source text, pasted after the key as it stands, so "3e9" and "3000000000" can be told
    // apart.
    const char* value;
    // The fault's reason, or nothing when the value is read.
    std::optional<std::string> fault;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of the
// struct's raw bytes.
void PrintTo(const Field& row, std::ostream* out) { *out << row.name; }

// Returns only the reason, without the place that faultOf includes. The field's type T picks the
// range that is checked.
template <class T>
std::optional<std::string> readFault(const char* value, T& field) {
    try {
        engine::readField(engine::parseJson("Levels/1", std::string("{\"key\": ") + value + "}"), "key", field);
    } catch (const engine::ContentFault& fault) {
        return fault.error().reason;
    }
    return std::nullopt;
}

constexpr const char* INT_RANGE = "out of the range of a 32-bit whole number (-2147483648 to 2147483647)";

class WholeNumberFields : public ::testing::TestWithParam<Field> {};

TEST_P(WholeNumberFields, HoldOnlyWhatAnIntCan) {
    std::int32_t field = 0;
    EXPECT_EQ(readFault(GetParam().value, field), GetParam().fault);
}

// The range applies to the value after its fraction is cut: 2147483647.5 becomes 2147483647 and
// fits. 18446744073709551615 is the largest unsigned 64-bit number; turned into a signed one it
// would be -1 and seem to fit, so it has to be refused before any such conversion.
INSTANTIATE_TEST_SUITE_P(
    Values, WholeNumberFields,
    ::testing::Values(Field{"Largest", "2147483647", std::nullopt}, Field{"Smallest", "-2147483648", std::nullopt},
                      Field{"FractionIsCut", "2.75", std::nullopt}, Field{"JustBelowTheNextWhole", "2147483647.5", std::nullopt},
                      Field{"OneBeyond", "2147483648", std::string("key \"key\" is 2147483648, ") + INT_RANGE},
                      Field{"OneBelow", "-2147483649", std::string("key \"key\" is -2147483649, ") + INT_RANGE},
                      Field{"ThreeBillionAsADouble", "3e9", std::string("key \"key\" is 3000000000.0, ") + INT_RANGE},
                      Field{"HugeDouble", "1e300", std::string("key \"key\" is 1e+300, ") + INT_RANGE},
                      Field{"BeyondSixtyFourBits", "18446744073709551615", std::string("key \"key\" is 18446744073709551615, ") + INT_RANGE},
                      Field{"Boolean", "true", std::string("key \"key\" has the wrong type (a boolean)")}),
    [](const auto& row) { return std::string(row.param.name); });

class FloatFields : public ::testing::TestWithParam<Field> {};

TEST_P(FloatFields, HoldOnlyWhatAFloatCan) {
    float field = 0.0f;
    EXPECT_EQ(readFault(GetParam().value, field), GetParam().fault);
}

// The first row is the largest finite float written as a double, so the limit itself is accepted.
// A value too small for a float is read as 0 and is no fault.
INSTANTIATE_TEST_SUITE_P(
    Values, FloatFields,
    ::testing::Values(Field{"LargestFloat", "3.4028234663852886e38", std::nullopt},
                      Field{"TinyBecomesZero", "1e-300", std::nullopt},
                      Field{"WholeNumber", "90", std::nullopt},
                      Field{"BeyondAFloat", "1e39", std::string("key \"key\" is 1e+39, out of the range of a 32-bit float")},
                      Field{"NegativeBeyondAFloat", "-3.5e38", std::string("key \"key\" is -3.5e+38, out of the range of a 32-bit float")}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ReadField, AFractionIsCutAndTheLimitsAreRead) {
    std::int32_t whole = 0;
    engine::readField(engine::parseJson("Levels/1", R"({"a": -2.75, "b": -2147483648})"), "a", whole);
    // The cut goes towards zero: rounding down would give -3.
    EXPECT_EQ(whole, -2);
    engine::readField(engine::parseJson("Levels/1", R"({"a": -2.75, "b": -2147483648})"), "b", whole);
    // Written as a subtraction because 2147483648 does not fit an int, so the negated literal
    // would have a wider type.
    EXPECT_EQ(whole, -2147483647 - 1);
}

}  // namespace
