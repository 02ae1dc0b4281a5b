#pragma once
// JSON reading for content records: a missing key keeps the record's default, an unknown key is
// ignored, and a value of the wrong type is a ContentFault that names the key.

#include "engine/content_error.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

using Json = nlohmann::json;

// Parses a whole text; a syntax error becomes a ContentFault for `resource` with its line and column.
Json parseJson(std::string_view resource, std::string_view text);

// What a JSON type is called in error messages ("an array", "a number", ...).
std::string describeJsonType(const Json& value);

// Reads object[key] into field when the key is present. `path` prefixes the key in messages
// ("level[2].row").
template <class T>
void readField(const Json& object, std::string_view key, T& field, std::string_view path = {}) {
    const auto found = object.find(std::string(key));
    if (found == object.end()) {
        return;
    }
    // nlohmann converts between booleans and numbers on its own; content must say what it means.
    bool fits = true;
    if constexpr (std::is_same_v<T, bool>) {
        fits = found->is_boolean();
    } else if constexpr (std::is_arithmetic_v<T>) {
        fits = found->is_number();
    } else if constexpr (std::is_same_v<T, std::string>) {
        fits = found->is_string();
    }
    try {
        if (fits) {
            found->get_to(field);
        }
    } catch (const nlohmann::json::exception&) {
        fits = false;
    }
    if (!fits) {
        std::string name = path.empty() ? std::string(key) : std::string(path) + "." + std::string(key);
        throw ContentFault(ContentError{{}, {}, {}, {}, "key \"" + name + "\" has the wrong type (" + describeJsonType(*found) + ")"});
    }
}

}  // namespace engine
