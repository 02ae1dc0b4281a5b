#pragma once
// JSON reading for content records: a missing key keeps the record's default, an unknown key is
// ignored, and a value of the wrong type, or a number the field cannot hold, is a ContentFault that
// names the key.

#include "engine/content_error.h"
#include "engine/printable_text.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

using Json = nlohmann::json;

// The deepest nesting of arrays and objects a content text may have (a level file needs four):
// deeper texts would take the stack of everything that walks them.
constexpr std::size_t MAX_JSON_NESTING = 32;

// Parses a whole text. A NUL byte (the reader would stop there and ignore the rest), nesting deeper
// than MAX_JSON_NESTING, a syntax error or a number beyond a double becomes a ContentFault for
// `resource` with its line and column.
Json parseJson(std::string_view resource, std::string_view text);

// What a JSON type is called in error messages ("an array", "a number", ...).
std::string describeJsonType(const Json& value);

// Why the number `value` does not fit a field of type T ("out of the range of a 32-bit whole
// number"), or nothing when it does: converting it would be undefined. A fraction is cut off.
template <class T>
std::optional<std::string> rangeFault(const Json& value) {
    using Limits = std::numeric_limits<T>;
    bool fits = true;
    std::string what;
    if constexpr (std::is_integral_v<T>) {
        if (value.is_number_unsigned()) {
            fits = value.get<std::uint64_t>() <= static_cast<std::uint64_t>(Limits::max());
        } else if (value.is_number_integer()) {
            const auto whole = value.get<std::int64_t>();
            fits = whole >= static_cast<std::int64_t>(Limits::min()) && whole <= static_cast<std::int64_t>(Limits::max());
        } else {
            const double number = value.get<double>();
            fits = number > static_cast<double>(Limits::min()) - 1.0 && number < static_cast<double>(Limits::max()) + 1.0;
        }
        what = "a " + std::to_string(Limits::digits + (Limits::is_signed ? 1 : 0)) + "-bit whole number (" +
               std::to_string(Limits::min()) + " to " + std::to_string(Limits::max()) + ")";
    } else {
        fits = std::fabs(value.get<double>()) <= static_cast<double>(Limits::max());
        what = "a " + std::to_string(sizeof(T) * 8) + "-bit float";
    }
    if (fits) {
        return std::nullopt;
    }
    return "out of the range of " + what;
}

// Reads object[key] into field when the key is present. `path` prefixes the key in messages
// ("level[2].row").
template <class T>
void readField(const Json& object, std::string_view key, T& field, std::string_view path = {}) {
    const auto found = object.find(std::string(key));
    if (found == object.end()) {
        return;
    }
    const std::string name =
        quoteText(path.empty() ? std::string(key) : std::string(path) + "." + std::string(key), '"');
    // nlohmann converts between booleans and numbers on its own; content must say what it means.
    bool fits = true;
    if constexpr (std::is_same_v<T, bool>) {
        fits = found->is_boolean();
    } else if constexpr (std::is_arithmetic_v<T>) {
        fits = found->is_number();
        if (fits) {
            if (const auto fault = rangeFault<T>(*found)) {
                throw ContentFault(ContentError{{}, {}, {}, {}, "key " + name + " is " + found->dump() + ", " + *fault});
            }
        }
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
        throw ContentFault(ContentError{{}, {}, {}, {}, "key " + name + " has the wrong type (" + describeJsonType(*found) + ")"});
    }
}

}  // namespace engine
