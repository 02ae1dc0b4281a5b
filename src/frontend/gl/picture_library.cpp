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
    if (name.empty() || hasAny(name, {"background", "backdrop", "cover", "block", "fill", "shade", "sky"})) {
        style.base = PictureBase::Rectangle;
        style.corner = 0.0f;
        style.shading = name.empty() ? 0.0f : 0.25f;
        style.starry = hasAny(name, {"sky"});
        return style;
    }
    const auto icon = [&style](PictureIcon shape) {
        style.base = PictureBase::None;
        style.icon = shape;
        return style;
    };
    const auto onCircle = [&style](PictureIcon shape) {
        style.base = PictureBase::Circle;
        style.icon = shape;
        return style;
    };
    if (name == "hand") {
        return icon(PictureIcon::Hand);
    }
    if (name == "arrow") {
        return icon(PictureIcon::Arrow);
    }
    if (name == "moon") {
        return icon(PictureIcon::Moon);
    }
    if (name.starts_with("kira")) {
        return icon(PictureIcon::Sleeper);
    }
    if (name == "bear") {
        return icon(PictureIcon::Bear);
    }
    style.crossedOut = endsWithOff(name);
    if (hasAny(name, {"music", "track"})) {
        return icon(PictureIcon::Note);
    }
    if (hasAny(name, {"sound", "effect"}) && !hasAny(name, {"button", "panel", "switch"})) {
        return icon(PictureIcon::Speaker);
    }
    if (name == "audiobutton") {
        return onCircle(PictureIcon::Speaker);
    }
    if (name == "playbutton") {
        return onCircle(PictureIcon::Play);
    }
    if (hasAny(name, {"store", "rate"})) {
        return onCircle(PictureIcon::Star);
    }
    if (hasAny(name, {"restart", "retry", "replay"})) {
        style.icon = PictureIcon::Restart;
        return style;
    }
    if (hasAny(name, {"levels", "menu", "grid"})) {
        style.icon = PictureIcon::Grid;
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
    if (hasAny(name, {"circle", "dot", "round", "eye"})) {
        style.base = PictureBase::Circle;
        return style;
    }
    return style;
}

}  // namespace frontend::gl
