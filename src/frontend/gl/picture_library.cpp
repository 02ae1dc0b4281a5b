/*
 * Turns a picture's name into the style it is drawn with, through a chain of tests on the
 * lower-cased name in which the first match returns. The order of the tests therefore decides how
 * a name with several known words in it looks. A branch sets only the fields it cares about and
 * leaves the others at the defaults of PictureStyle. Nothing is kept between calls, and a name
 * that matches no test still gets the default rounded rectangle.
 */
#include "frontend/gl/picture_library.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string>

namespace frontend::gl {

namespace {

// The lambda takes an unsigned char because std::tolower is undefined for a negative value, which
// a plain char above 127 can be.
std::string lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// A plain substring search, so a word also matches inside a longer one: "rate" is found in
// "crate". The words must be lower case, as the name already is.
bool hasAny(const std::string& name, std::initializer_list<std::string_view> words) {
    return std::any_of(words.begin(), words.end(),
                       [&name](std::string_view word) { return name.find(word) != std::string::npos; });
}

bool endsWithOff(const std::string& name) { return name.size() >= 3 && name.ends_with("off"); }

// The number a picture name ends with ("kirawake3" is 3); 0 when it has none.
int trailingNumber(const std::string& name) {
    int value = 0;
    int scale = 1;
    // Reads digits from the right, each worth ten times the one before: "kira12" gives 2 + 1 * 10
    // = 12. The limit on scale stops after four digits, which keeps value from overflowing;
    // "kira12345" gives 2345.
    for (auto it = name.rbegin(); it != name.rend() && std::isdigit(static_cast<unsigned char>(*it)) != 0 && scale <= 1000;
         ++it) {
        value += (*it - '0') * scale;
        scale *= 10;
    }
    return value;
}

}  // namespace

PictureStyle pictureStyle(std::string_view picture) {
    const std::string name = lowered(picture);
    PictureStyle style;
    if (name == "appicon") {
        // The game's icon: the night sky on a rounded square, as launchers show their icons.
        style.corner = 0.4f;
        style.starry = true;
        style.shading = 0.25f;
        return style;
    }
    // An empty name leaves here as a flat, square-cornered rectangle. These words must be tested
    // early: "background" would otherwise reach the "back" test below and get the Back icon.
    if (name.empty() || hasAny(name, {"background", "backdrop", "cover", "block", "fill", "shade", "sky"})) {
        style.base = PictureBase::Rectangle;
        style.corner = 0.0f;
        style.shading = name.empty() ? 0.0f : 0.25f;
        // The night outside and behind the cards is starry; covers and shades stay plain.
        style.starry = hasAny(name, {"sky", "background", "backdrop"});
        return style;
    }
    // Changes the captured style and returns a copy of it, so a pose or crossedOut set before the
    // call is kept.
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
    if (name == "hintbutton") {
        style.icon = PictureIcon::Lamp;
        return style;
    }
    if (name == "levelstar") {
        // Won in the fewest steps: a star of its own shape, not only a colour on the button.
        return icon(PictureIcon::Star);
    }
    if (name.ends_with("moon")) {
        return icon(PictureIcon::Moon);
    }
    if (name.ends_with("stars")) {
        return icon(PictureIcon::Stars);
    }
    if (name == "logo") {
        style.base = PictureBase::None;
        style.wordMark = true;
        return style;
    }
    if (name.starts_with("kira")) {
        // Capped at the last pose, so the result stays from 0 to 1: "kira3" gives 3 / 7, about
        // 0.43, "kira12" gives 1 and a name without a number 0.
        style.pose = static_cast<float>(std::min(trailingNumber(name), SLEEPER_LAST_POSE)) /
                     static_cast<float>(SLEEPER_LAST_POSE);
        return icon(PictureIcon::Sleeper);
    }
    if (name == "bear") {
        return icon(PictureIcon::Bear);
    }
    // Set once for all the tests that follow, so "musicOff" becomes a crossed-out note; the names
    // that returned above are not affected by an "off" ending.
    style.crossedOut = endsWithOff(name);
    if (hasAny(name, {"music", "track"})) {
        return icon(PictureIcon::Note);
    }
    // A sound name that also says button, panel or switch falls through: "soundPanel" ends as a
    // panel without a speaker.
    if (hasAny(name, {"sound", "effect"}) && !hasAny(name, {"button", "panel", "switch"})) {
        return icon(PictureIcon::Speaker);
    }
    if (name == "audiobutton") {
        // Its speaker is an icon of its own, shown plain or crossed out as the switches stand.
        style.base = PictureBase::Circle;
        return style;
    }
    if (name == "playbutton") {
        return onCircle(PictureIcon::Play);
    }
    if (hasAny(name, {"golevel", "continue", "next"})) {
        style.corner = 1.0f;
        style.icon = PictureIcon::Play;
        return style;
    }
    if (hasAny(name, {"store", "shop"})) {
        return onCircle(PictureIcon::Bag);
    }
    if (hasAny(name, {"rate"})) {
        return onCircle(PictureIcon::Star);
    }
    if (hasAny(name, {"tutorial", "howto"})) {
        style.icon = PictureIcon::Hand;
        return style;
    }
    if (hasAny(name, {"restart", "retry", "replay"})) {
        style.icon = PictureIcon::Restart;
        return style;
    }
    // Has to stay ahead of the "back" test, which "takeback" would match as well.
    if (hasAny(name, {"undo", "takeback"})) {
        style.icon = PictureIcon::Undo;
        return style;
    }
    if (hasAny(name, {"back", "return"})) {
        style.icon = PictureIcon::Back;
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
