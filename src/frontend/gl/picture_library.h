#pragma once
// Every picture the interface names, drawn from shapes in code: no image files. A picture is a base
// shape (plain, rounded, round), maybe an icon on it, and a light-to-dark shading.

#include "engine/picture.h"

#include <array>
#include <string_view>

namespace frontend::gl {

enum class PictureBase { None = 0, Rectangle = 1, RoundedRectangle = 2, Circle = 3 };
enum class PictureIcon { None = 0, Speaker = 1, Note = 2, Hand = 3, Arrow = 4, Play = 5, Star = 6, Moon = 7, Sleeper = 8, Bear = 9,
                         Restart = 10, Grid = 11, Stars = 12, Bag = 13, Back = 14, Undo = 15,
                         Lamp = 16, Pencil = 17, Redo = 18, Keep = 19, Pause = 20 };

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

// The look of every picture the interface names; a picture left out of the table's switch does not
// compile.
PictureStyle pictureStyle(engine::Picture picture);

// The figures' program picks a figure by its icon's number (the uniform uFigure): its GLSL is made
// from this table, in the order of PictureIcon, so the shader's numbers are the enum's by
// construction.
struct FigureCall {
    PictureIcon icon;
    // The GLSL that gives the figure's distances at `q` (with `pose`): a vec2, the figure's and its
    // inner lines'.
    std::string_view glsl;
};

inline constexpr std::array<FigureCall, 20> FIGURE_CALLS = {{
    {PictureIcon::Speaker, "vec2(speaker(q), 10.0)"},
    {PictureIcon::Note, "vec2(note(q), 10.0)"},
    {PictureIcon::Hand, "vec2(hand(q), 10.0)"},
    {PictureIcon::Arrow, "vec2(arrow(q), 10.0)"},
    {PictureIcon::Play, "vec2(play(q), 10.0)"},
    {PictureIcon::Star, "vec2(star(q), 10.0)"},
    {PictureIcon::Moon, "vec2(moon(q), 10.0)"},
    {PictureIcon::Sleeper, "sleeper(q, pose)"},
    {PictureIcon::Bear, "bear(q)"},
    {PictureIcon::Restart, "vec2(restart(q), 10.0)"},
    {PictureIcon::Grid, "vec2(grid(q), 10.0)"},
    {PictureIcon::Stars, "vec2(starGroup(q), 10.0)"},
    {PictureIcon::Bag, "vec2(bag(q), 10.0)"},
    {PictureIcon::Back, "vec2(back(q), 10.0)"},
    {PictureIcon::Undo, "vec2(undo(q), 10.0)"},
    {PictureIcon::Lamp, "vec2(lamp(q), 10.0)"},
    {PictureIcon::Pencil, "vec2(pencil(q), 10.0)"},
    {PictureIcon::Redo, "vec2(undo(vec2(-q.x, q.y)), 10.0)"},
    {PictureIcon::Keep, "vec2(keep(q), 10.0)"},
    {PictureIcon::Pause, "vec2(pauseBars(q), 10.0)"},
}};

constexpr bool figureCallsFollowTheIcons() {
    for (std::size_t i = 0; i < FIGURE_CALLS.size(); ++i) {
        if (static_cast<std::size_t>(FIGURE_CALLS[i].icon) != i + 1) {
            return false;
        }
    }
    return static_cast<std::size_t>(PictureIcon::Pause) == FIGURE_CALLS.size();
}
static_assert(figureCallsFollowTheIcons(), "one figure call per icon, in the order of PictureIcon, the last icon last");

}  // namespace frontend::gl
