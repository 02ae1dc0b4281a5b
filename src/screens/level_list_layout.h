#pragma once
// Where the level list's buttons and chapter names stand for the screen's shape: stepping stones a
// share apart, closer and climbing higher on a phone held upright so that four or more show whole
// at the list's newest end, and clear of the sleeper's corner.

#include "engine/math.h"

#include <cstdint>

namespace screens {

inline constexpr engine::Vec2 LEVEL_BUTTON_SIZE{150.0f, 150.0f};
inline constexpr float CHAPTER_MARKER_GAP = 16.0f;
// Two lines of its words: a long chapter name wraps rather than running off the screen.
inline constexpr float CHAPTER_MARKER_HEIGHT = 80.0f;
inline constexpr float CHAPTER_MARKER_WIDTH = 520.0f;
// What the list's header (the levels won and the stars) takes of the screen's top.
inline constexpr float LEVEL_LIST_HEADER_ROOM = 84.0f;
// What the sleeping girl, her dream and her bear take of the bottom left corner.
inline constexpr engine::Vec2 SLEEPER_CORNER{256.0f, 136.0f};

struct LevelListLayout {
    // From one button's middle to the next one's.
    float share = 0.0f;
    // How far a button climbs or dips from the list's middle.
    float wave = 0.0f;
    // Room before the first level's share.
    float lead = 0.0f;
};

// `view`: the list's size in interface units; `pictureShare`: the night sky's width for each level,
// the share on a screen held sideways.
LevelListLayout levelListLayout(engine::Vec2 view, float pictureShare);

// The middle of the button of level `index + 1`, from the content's left edge and its middle.
engine::Vec2 levelButtonPlace(const LevelListLayout& layout, std::int32_t index);

// How far right of its first button the name of the chapter from level `start + 1` stands, so that
// it stays in view (the view's left edge at `shown` on the content) while it fits over the chapter's
// `open` buttons.
float chapterMarkerShift(const LevelListLayout& layout, std::int32_t start, std::int32_t open, float shown);

// The content's width that shows levels 1 to `open` of `levels` and, while one is left, room for
// the next one to appear, and keeps the name of the last open chapter whole.
float levelListEnd(const LevelListLayout& layout, std::int32_t open, std::int32_t levels);

}  // namespace screens
