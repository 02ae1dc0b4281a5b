/*
 * Parses a JSON text and turns whatever goes wrong into a ContentFault that says where. The raw
 * bytes are checked first for what the parser would not refuse itself, then nlohmann builds the
 * value. Only if that fails is the text read a second time, by a listener that builds nothing and
 * records the offset, token and message of the error. Those are then turned into a line, a column
 * and a readable reason.
 */
#include "engine/json.h"

#include "engine/printable_text.h"

namespace engine {

namespace {

// Marks the place in nlohmann's message where the last token begins; syntaxFault cuts the message
// there.
constexpr std::string_view LAST_READ = "; last read: ";
// The id nlohmann gives its exception for a number that overflows.
constexpr int NUMBER_OVERFLOW = 406;

struct TextPlace {
    int line = 1;
    int column = 1;
};

// nlohmann reports a byte offset; people read lines and columns.
TextPlace placeOf(std::string_view text, std::size_t offset) {
    TextPlace place;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++place.line;
            place.column = 1;
        } else {
            ++place.column;
        }
    }
    return place;
}

ContentFault faultAt(std::string_view resource, std::string_view text, std::size_t offset, const std::string& what) {
    const TextPlace place = placeOf(text, offset);
    return ContentFault(ContentError{std::string(resource), std::nullopt, std::nullopt, {},
                                     "at line " + std::to_string(place.line) + ", column " +
                                         std::to_string(place.column) + ": " + what});
}

// What nlohmann would only stumble over later: a NUL byte ends its reading without a word, and
// nesting is only bounded by the stack of whatever walks the result.
void checkBytes(std::string_view resource, std::string_view text) {
    // Counts brackets outside strings without matching their kinds; the parser judges those.
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\0') {
            throw faultAt(resource, text, i, "a NUL byte, which a JSON text never holds");
        }
        if (inString) {
            if (c == '\\') {
                // Steps over the escaped character, so that \" does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The 32nd level still passes; the 33rd opening bracket throws.
            if (++depth > MAX_JSON_NESTING) {
                throw faultAt(resource, text, i, "arrays and objects nested more than " +
                                                     std::to_string(MAX_JSON_NESTING) + " deep");
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A closing bracket with no opener is left for the parser to report; the guard above
            // keeps the unsigned depth from wrapping round.
            --depth;
        }
    }
}

// Reads the text once more, building nothing, to learn where and why the reader gave up.
class FaultFinder final : public nlohmann::json_sax<Json> {
public:
    // Returning true from these callbacks keeps the reading going until parse_error is reached.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    // Copies everything, since the finder is asked about the error only after sax_parse has
    // returned. Returning false ends the reading at the first error.
    bool parse_error(std::size_t position, const std::string& lastToken, const nlohmann::json::exception& error) override {
        found = true;
        offset = position;
        token = lastToken;
        id = error.id;
        message = error.what();
        return false;
    }

    bool found = false;
    std::size_t offset = 0;
    std::string token;
    int id = 0;
    std::string message;
};

ContentFault syntaxFault(std::string_view resource, std::string_view text) {
    FaultFinder finder;
    Json::sax_parse(text.begin(), text.end(), &finder);
    // A fallback without a place, should the second reading accept what the first refused.
    if (!finder.found) {
        return ContentFault(ContentError{std::string(resource), std::nullopt, std::nullopt, {}, "not valid JSON"});
    }
    if (finder.id == NUMBER_OVERFLOW) {
        // The reader stands after the number; the message is clearer from where it starts.
        const std::size_t start = finder.offset >= finder.token.size() ? finder.offset - finder.token.size() : 0;
        return faultAt(resource, text, start, "the number " + quoteText(finder.token) + " is beyond what a double can hold");
    }
    std::string reason = finder.message;
    if (const auto at = reason.find("syntax error"); at != std::string::npos) {
        // Drops nlohmann's own prefix, as the place is written anew below. A message without the
        // phrase is kept whole.
        reason = reason.substr(at);
    }
    // The last token can be long or hold bytes that are not UTF-8: quote it the safe way.
    if (const auto at = reason.find(LAST_READ); at != std::string::npos) {
        reason = reason.substr(0, at) + std::string(LAST_READ) + quoteText(finder.token);
    }
    // The offset counts the bytes read so far, so the last one read is at the index before it:
    // offset 5 points at index 4. Zero stays zero, because the subtraction would wrap.
    const TextPlace place = placeOf(text, finder.offset > 0 ? finder.offset - 1 : 0);
    return ContentFault(ContentError{std::string(resource), std::nullopt, std::nullopt, {},
                                     "not valid JSON at line " + std::to_string(place.line) + ", column " +
                                         std::to_string(place.column) + ": " + reason});
}

}  // namespace

Json parseJson(std::string_view resource, std::string_view text) {
    // Must run before the parse, which would otherwise build a value of any depth. An empty text
    // passes here and fails in the parse.
    checkBytes(resource, text);
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception&) {
        // Callers get a ContentFault for bad syntax as for bad bytes, and need not know nlohmann's
        // exceptions.
        throw syntaxFault(resource, text);
    }
}

std::string describeJsonType(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "an array";
        case Json::value_t::string: return "a text";
        case Json::value_t::boolean: return "a boolean";
        // nlohmann keeps three kinds of number apart; a message calls them all the same.
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "a number";
        default: return "an unexpected value";
    }
}

}  // namespace engine
