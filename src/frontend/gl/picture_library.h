#pragma once
// Every picture the interface names, drawn from shapes in code: no image files. A picture is a base
// shape (plain, rounded, round), maybe an icon on it, and a light-to-dark shading.

#include <string_view>

namespace frontend::gl {

enum class PictureBase { None = 0, Rectangle = 1, RoundedRectangle = 2, Circle = 3 };
enum class PictureIcon { None = 0, Speaker = 1, Note = 2, Hand = 3, Arrow = 4, Play = 5, Star = 6, Moon = 7, Sleeper = 8, Bear = 9,
                         Restart = 10, Grid = 11, Stars = 12, Bag = 13, Back = 14, Undo = 15,
                         Lamp = 16 };

struct PictureStyle {
    PictureBase base = PictureBase::RoundedRectangle;
    // The corner radius as a share of the shorter half side (1 makes a pill).
    float corner = 0.25f;
    PictureIcon icon = PictureIcon::None;
    // A stroke across the icon: the "off" look of a switch.
    bool crossedOut = false;
    // Scattered stars over the base: the night sky.
    bool starry = false;
    // How much lighter the top is than the bottom, 0 for flat.
    float shading = 0.18f;
    // How far a figure has moved from its first pose to its last (the sleeper: 0 asleep, 1 awake).
    float pose = 0.0f;
    // The game's name written across the picture in its colour: the logo.
    bool wordMark = false;
};

// The word the logo writes.
inline constexpr std::string_view WORD_MARK_TEXT = "Stepfall";
// The wake-up's pictures are numbered from asleep to awake; the last number shows her fully awake.
inline constexpr int SLEEPER_LAST_POSE = 7;

// The look of a picture name. Names are matched by the words in them ("musicOff", "audioPanel"),
// so a new screen's pictures get a sensible look before anyone draws them specially.
PictureStyle pictureStyle(std::string_view picture);

}  // namespace frontend::gl
