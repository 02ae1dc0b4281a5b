#include "frontend/gl/picture_library.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string>

namespace frontend::gl {

namespace {

std::string lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool hasAny(const std::string& name, std::initializer_list<std::string_view> words) {
    return std::any_of(words.begin(), words.end(),
                       [&name](std::string_view word) { return name.find(word) != std::string::npos; });
}

bool endsWithOff(const std::string& name) { return name.size() >= 3 && name.ends_with("off"); }

}  // namespace

PictureStyle pictureStyle(std::string_view picture) {
    const std::string name = lowered(picture);
    PictureStyle style;
    if (name.empty() || hasAny(name, {"background", "cover", "block", "fill"})) {
        style.base = PictureBase::Rectangle;
        style.corner = 0.0f;
        style.shading = name.empty() ? 0.0f : 0.25f;
        return style;
    }
    if (name == "hand") {
        style.base = PictureBase::None;
        style.icon = PictureIcon::Hand;
        return style;
    }
    if (name == "arrow") {
        style.base = PictureBase::None;
        style.icon = PictureIcon::Arrow;
        return style;
    }
    const bool crossedOut = endsWithOff(name);
    if (hasAny(name, {"music", "track"})) {
        style.base = PictureBase::None;
        style.icon = PictureIcon::Note;
        style.crossedOut = crossedOut;
        return style;
    }
    if (hasAny(name, {"sound", "effect"}) && !hasAny(name, {"button", "panel", "switch"})) {
        style.base = PictureBase::None;
        style.icon = PictureIcon::Speaker;
        style.crossedOut = crossedOut;
        return style;
    }
    if (name == "audiobutton") {
        style.base = PictureBase::Circle;
        style.icon = PictureIcon::Speaker;
        return style;
    }
    if (hasAny(name, {"panel", "card", "dialog"})) {
        style.corner = 0.12f;
        style.shading = 0.12f;
        return style;
    }
    if (hasAny(name, {"switch", "toggle", "pill"})) {
        style.corner = 0.35f;
        return style;
    }
    if (hasAny(name, {"circle", "dot", "round"})) {
        style.base = PictureBase::Circle;
        return style;
    }
    return style;
}

}  // namespace frontend::gl
