#pragma once
// Turns SDL's events into the engine's input snapshot: the mouse or the first finger as the primary
// button, in framebuffer pixels with y growing upward; arrow keys and select without key repeat,
// and a gamepad as those keys (see GamepadInput).

#include "frontend/sdl/gamepad_input.h"
#include "frontend/pointer_input.h"

#include "engine/input.h"

#include <SDL_events.h>

#include <glm/vec2.hpp>

#include <optional>

namespace frontend::sdl {

// What an event asks of the window itself rather than of the game.
enum class WindowCommand { None, Quit, ToggleFullscreen, Escape, Screenshot, SoundPanel };

class InputTranslator final {
public:
    // The window's size in SDL's window units and its framebuffer's in pixels; they differ on
    // high-density screens.
    void setScreen(glm::vec2 windowSize, glm::vec2 pixelSize);
    WindowCommand handle(const SDL_Event& event);
    // This frame's input; the next frame starts empty.
    engine::InputSnapshot takeSnapshot();
    const PointerState& pointer() const { return input_.pointer(); }

private:
    glm::vec2 fromWindow(float x, float y) const;
    glm::vec2 fromTouch(float x, float y) const;
    WindowCommand key(const SDL_KeyboardEvent& event);
    WindowCommand gamepad(const SDL_Event& event);

    glm::vec2 windowSize_{1.0f};
    glm::vec2 pixelSize_{1.0f};
    PointerInput input_;
    // The finger acting as the primary button while it is down.
    std::optional<SDL_FingerID> finger_;
    GamepadInput gamepads_;
};

}  // namespace frontend::sdl
