#include "engine/json.h"

namespace engine {

namespace {
// nlohmann reports a byte offset; people read lines and columns.
void lineAndColumn(std::string_view text, std::size_t offset, int& line, int& column) {
    line = 1;
    column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}
}  // namespace

Json parseJson(std::string_view resource, std::string_view text) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& error) {
        int line = 0;
        int column = 0;
        lineAndColumn(text, error.byte > 0 ? error.byte - 1 : 0, line, column);
        std::string reason = error.what();
        if (const auto at = reason.find("syntax error"); at != std::string::npos) {
            reason = reason.substr(at);
        }
        throw ContentFault(ContentError{std::string(resource), std::nullopt, std::nullopt, {},
                                        "not valid JSON at line " + std::to_string(line) + ", column " +
                                            std::to_string(column) + ": " + reason});
    }
}

std::string describeJsonType(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "an array";
        case Json::value_t::string: return "a text";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "a number";
        default: return "an unexpected value";
    }
}

}  // namespace engine
