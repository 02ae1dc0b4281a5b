#pragma once
// Gamepads, through SDL's game-controller API, read as the game's keys: the d-pad and the left
// stick are the arrow keys (the stick steps once each time it leaves its dead zone, never again
// while it is held), A is the select button; B and Start ask things of the window.
// The stick is judged once a frame, where all of the frame's motion has brought it.

#include "engine/input.h"

#include <SDL_events.h>

#include <map>

namespace frontend::sdl {

enum class GamepadCommand { None, Back, SoundPanel };

class GamepadInput final {
public:
    // The stick's travel, of SDL's 32767, past which it steps, and back within which it rests.
    static constexpr int STICK_STEP = 16000;
    static constexpr int STICK_REST = 8000;

    // Takes one controller event: button presses, stick motion and a controller's removal.
    GamepadCommand handle(const SDL_Event& event, engine::InputSnapshot& snapshot);
    // Adds the frame's stick steps to its keys; once a frame, after its events.
    void readSticks(engine::InputSnapshot& snapshot);

private:
    struct Stick {
        int x = 0;
        int y = 0;
        // Out of its dead zone: it has stepped and must come back to rest before it steps again.
        bool stepped = false;
    };

    static void readStick(Stick& stick, engine::InputSnapshot& snapshot);

    std::map<SDL_JoystickID, Stick> sticks_;
};

}  // namespace frontend::sdl
