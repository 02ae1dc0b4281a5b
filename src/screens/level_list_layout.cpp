#include "screens/level_list_layout.h"

#include "screens/level_select.h"

#include <algorithm>

namespace screens {

namespace {

// What the first and the last button keep clear of the screen's edge.
constexpr float EDGE = 24.0f;
constexpr float SIDEWAYS_WAVE = 80.0f;
// Upright, neighbours may stand closer than a button's width: one climbs as the other dips, a
// button's height and more apart.
constexpr float UPRIGHT_WAVE = 110.0f;
// Below this, two buttons of one row (every second one) would touch.
constexpr float SMALLEST_SHARE = 80.0f;
// The newest open level stands one and a half shares from the end, the next one's room after it:
// four whole buttons need three shares more and half a button.
constexpr float WHOLE_BUTTONS_SHARES = 4.5f;

float halfButton() { return LEVEL_BUTTON_SIZE.x * 0.5f; }

// How far below the list's middle the name under a dipping button reaches.
float bandBelowMiddle(float wave) {
    return wave + halfButton() + CHAPTER_MARKER_GAP + CHAPTER_MARKER_HEIGHT;
}

}  // namespace

LevelListLayout levelListLayout(engine::Vec2 view, float pictureShare) {
    LevelListLayout layout;
    layout.share = pictureShare;
    // A short screen flattens the stones, so that the names above the climbing ones stay below the
    // list's header.
    layout.wave = std::clamp(view.y * 0.5f - bandBelowMiddle(0.0f) - LEVEL_LIST_HEADER_ROOM, 0.0f, SIDEWAYS_WAVE);
    if (view.y > view.x) {
        const float fitting = (view.x - halfButton() - EDGE) / WHOLE_BUTTONS_SHARES;
        layout.share = std::min(pictureShare, std::max(SMALLEST_SHARE, fitting));
        layout.wave = UPRIGHT_WAVE;
    }
    // The first button whole at the list's left end.
    layout.lead = std::max(0.0f, halfButton() + EDGE - layout.share * 0.5f);
    // Where the first chapter's name would reach down into the sleeper's corner, it starts beyond it.
    if (view.y * 0.5f - bandBelowMiddle(layout.wave) < SLEEPER_CORNER.y + EDGE) {
        const float markerLeft = layout.share * 0.5f - halfButton();
        layout.lead = std::max(layout.lead, SLEEPER_CORNER.x + EDGE - markerLeft);
    }
    return layout;
}

engine::Vec2 levelButtonPlace(const LevelListLayout& layout, std::int32_t index) {
    const float x = layout.lead + layout.share * (static_cast<float>(index) + 0.5f);
    return {x, index % 2 == 0 ? -layout.wave : layout.wave};
}

float chapterMarkerShift(const LevelListLayout& layout, std::int32_t start, std::int32_t open, float shown) {
    const float left = levelButtonPlace(layout, start).x - halfButton();
    const std::int32_t last = std::max(start, std::min(start + LEVELS_PER_CHAPTER, open) - 1);
    const float room = levelButtonPlace(layout, last).x + halfButton() - CHAPTER_MARKER_WIDTH - left;
    return std::clamp(shown + EDGE - left, 0.0f, std::max(0.0f, room));
}

float levelListEnd(const LevelListLayout& layout, std::int32_t open, std::int32_t levels) {
    const float next = layout.lead + layout.share * static_cast<float>(std::min(open + 1, std::max(levels, 1)));
    const std::int32_t lastChapterStart = (std::max(open, 1) - 1) / LEVELS_PER_CHAPTER * LEVELS_PER_CHAPTER;
    const float markerEnd =
        levelButtonPlace(layout, lastChapterStart).x - halfButton() + CHAPTER_MARKER_WIDTH + EDGE;
    return std::max(next, markerEnd);
}

}  // namespace screens
