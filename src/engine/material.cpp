/*
 * Turns a JSON resource into a shared, read-only Material. loadMaterial fetches and parses the
 * text, then materialFrom checks each known key and writes it over the struct's defaults. One bad
 * value rejects the whole material, so a caller gets a complete look or a null pointer, never a
 * half-read one.
 */
#include "engine/material.h"

#include "engine/json.h"
#include "engine/resources.h"

#include <array>
#include <optional>

namespace engine {

namespace {
constexpr std::string_view COLOR_KEY = "color";
constexpr std::string_view TRANSPARENT_KEY = "transparent";
constexpr std::string_view SHADER_KEY = "shader";

// Whole numbers count too, so 1 passes like 1.0; 255 is refused rather than scaled or clamped.
bool isChannel(const Json& value) {
    if (!value.is_number()) {
        return false;
    }
    const double channel = value.get<double>();
    return channel >= 0.0 && channel <= 1.0;
}

std::optional<Color> colorFrom(const Json& value) {
    // The upper bound also keeps the loop below inside the four-element array.
    if (!value.is_array() || value.size() < 3 || value.size() > 4) {
        return std::nullopt;
    }
    // Alpha starts at 1, so [0.2, 0.4, 0.6] reads as an opaque colour.
    std::array<float, 4> channels{1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!isChannel(value[i])) {
            return std::nullopt;
        }
        channels[i] = value[i].get<float>();
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

// The last part of the path names the material, as the asset's file name would.
std::string nameFrom(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    // "objects/Materials/Untitled-1" gives "Untitled-1"; a path without a slash is used whole.
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::optional<Material> materialFrom(const Json& document, std::string_view path) {
    if (!document.is_object()) {
        return std::nullopt;
    }
    const auto color = document.find(std::string(COLOR_KEY));
    const auto transparent = document.find(std::string(TRANSPARENT_KEY));
    const auto shader = document.find(std::string(SHADER_KEY));
    // An object with none of the keys is not taken for a material; beside a known key, unknown
    // ones are ignored.
    if (color == document.end() && transparent == document.end() && shader == document.end()) {
        return std::nullopt;
    }
    Material material;
    material.name = nameFrom(path);
    if (color != document.end()) {
        const std::optional<Color> read = colorFrom(*color);
        if (!read) {
            return std::nullopt;
        }
        material.color = *read;
    }
    if (transparent != document.end()) {
        if (!transparent->is_boolean()) {
            return std::nullopt;
        }
        material.transparent = transparent->get<bool>();
    }
    if (shader != document.end()) {
        // The type check must come first, as get_ref throws on a value that is not a string.
        if (!shader->is_string() || shader->get_ref<const std::string&>().empty()) {
            return std::nullopt;
        }
        material.shader = shader->get<std::string>();
    }
    return material;
}
}  // namespace

// The colour is left alone, so a surface with alpha 1 still looks solid until its alpha is
// lowered.
void Material::makeTransparentDiffuse() {
    shader = TRANSPARENT_DIFFUSE_SHADER;
    transparent = true;
}

std::shared_ptr<const Material> loadMaterial(const Resources& resources, std::string_view path) {
    std::optional<std::string> text;
    try {
        text = resources.text(path);
    } catch (const ContentFault&) {
        // An unreadable material is drawn as a missing one.
    }
    if (!text) {
        return nullptr;
    }
    // With exceptions switched off, malformed text comes back as a discarded value, which has to
    // be tested before any key is looked up.
    const Json document = Json::parse(*text, nullptr, false);
    if (document.is_discarded()) {
        return nullptr;
    }
    std::optional<Material> material = materialFrom(document, path);
    if (!material) {
        return nullptr;
    }
    return std::make_shared<const Material>(std::move(*material));
}

}  // namespace engine
