/*
 * Reads the three colours of a cube kind from its JSON template and falls back to built-in plain
 * looks when it can't. readCubeLooks fetches and parses the text, then calls readColor once per
 * key, which validates the value before converting it. A bad value leaves through fault as a
 * ContentFault, caught in readCubeLooks, so damaged content costs one log line and that fault does
 * not reach the caller.
 */
#include "scene/cube_looks.h"

#include "board/prefab_objects.h"
#include "engine/content_error.h"
#include "engine/engine.h"
#include "engine/json.h"

#include <optional>
#include <string>

namespace scene {

namespace {

constexpr std::string_view TOP_KEY = "top";
constexpr std::string_view SIDES_KEY = "sides";
constexpr std::string_view SYMBOL_KEY = "symbol";

// A pale grey-lavender cube with a white mark: still readable on the night sky.
constexpr CubeLooks PLAIN_LOOKS{{0.85f, 0.85f, 0.92f, 1.0f}, {0.68f, 0.68f, 0.80f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};

[[noreturn]] void fault(const std::string& resource, std::string_view key, const engine::Json& found) {
    throw engine::ContentFault(engine::ContentError{resource, std::nullopt, std::nullopt, {},
                                                    "key \"" + std::string(key) +
                                                        "\": expected an array of 3 or 4 numbers from 0 to 1, found " +
                                                        engine::describeJsonType(found)});
}

// The type test comes first, so the conversions run only on a number; both ends of the range, 0
// and 1, are accepted.
bool isChannel(const engine::Json& value) {
    return value.is_number() && value.get<double>() >= 0.0 && value.get<double>() <= 1.0;
}

// An absent key is no fault: it quietly gives the fallback, so a file may set just some of its
// colours. A key that is present but malformed throws instead.
engine::Color readColor(const std::string& resource, const engine::Json& document, std::string_view key,
                        engine::Color fallback) {
    const auto found = document.find(std::string(key));
    if (found == document.end()) {
        return fallback;
    }
    const engine::Json& value = *found;
    if (!value.is_array() || value.size() < 3 || value.size() > 4) {
        fault(resource, key, value);
    }
    for (const engine::Json& channel : value) {
        if (!isChannel(channel)) {
            fault(resource, key, value);
        }
    }
    // Every channel has passed isChannel by now. [0.2, 0.4, 0.6] becomes an opaque colour with
    // alpha 1, while a fourth number replaces that alpha.
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
            value.size() == 4 ? value[3].get<float>() : 1.0f};
}

}  // namespace

CubeLooks readCubeLooks(engine::Engine& engine, std::string_view code) {
    const std::string resource = board::templatePath(code);
    try {
        const std::optional<std::string> text = engine.resources().text(resource);
        if (!text) {
            engine.log().write(resource + ": missing; the cube is built with plain looks");
            return PLAIN_LOOKS;
        }
        const engine::Json document = engine::parseJson(resource, *text);
        // The key lookups in readColor need an object, so any other top-level value is reported
        // here with its own message.
        if (!document.is_object()) {
            throw engine::ContentFault(engine::ContentError{resource, std::nullopt, std::nullopt, {},
                                                            "expected an object with the keys \"top\", \"sides\" "
                                                            "and \"symbol\", found " +
                                                                engine::describeJsonType(document)});
        }
        // One malformed colour discards the whole file: if "sides" throws, a valid "top" already
        // read is dropped too, and the cube gets PLAIN_LOOKS entirely rather than a mixture.
        return {readColor(resource, document, TOP_KEY, PLAIN_LOOKS.top),
                readColor(resource, document, SIDES_KEY, PLAIN_LOOKS.sides),
                readColor(resource, document, SYMBOL_KEY, PLAIN_LOOKS.symbol)};
    } catch (const engine::ContentFault& caught) {
        engine.log().write(caught.error().describe() + "; the cube is built with plain looks");
        return PLAIN_LOOKS;
    }
}

}  // namespace scene
