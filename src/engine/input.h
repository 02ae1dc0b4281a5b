#pragma once
// One frame's input: what went down or up during the frame, in screen pixels with y growing upward.

#include "engine/math.h"

namespace engine {

struct InputSnapshot {
    bool primaryWentDown = false;
    bool primaryWentUp = false;
    Vec2 primaryDownPosition{0.0f};
    Vec2 primaryUpPosition{0.0f};
    // Whether the primary button is held at the end of the frame, and where the pointer then is:
    // what a drag follows between its press and its release.
    bool primaryHeld = false;
    Vec2 primaryPosition{0.0f};
    // Arrow keys that went down this frame; key repeat is not reported.
    bool leftWentDown = false;
    bool rightWentDown = false;
    bool upWentDown = false;
    bool downWentDown = false;
    // Enter, Space or a gamepad's A button.
    bool selectWentDown = false;
    // Z or Backspace: take back the last step.
    bool undoWentDown = false;
    // H: the next step of a way to win, shown on the board.
    bool hintWentDown = false;
    // R: the level again from its start.
    bool restartWentDown = false;
    // Shift+Z or Y: an edit taken back done again.
    bool redoWentDown = false;
    // Tab and Shift+Tab, or a gamepad's shoulders: the editor's palette one kind on or back.
    bool nextKindWentDown = false;
    bool previousKindWentDown = false;
    // P (and a gamepad's Start while a level plays): pause the level, or play on.
    bool pauseWentDown = false;
    // The game went out of the player's sight (the page hidden): a level in play pauses.
    bool sightLost = false;
};

}  // namespace engine
