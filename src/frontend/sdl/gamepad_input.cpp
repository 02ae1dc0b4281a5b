/*
 * Turns controller events into key flags of the frame's snapshot and commands for the caller.
 * Buttons act when their event arrives, while stick motion is only stored per controller. Once the
 * frame's events are handled, readSticks judges the stored positions, so a stick gives at most one
 * step a frame however many motion events came.
 */
#include "frontend/sdl/gamepad_input.h"

#include <SDL_gamecontroller.h>

#include <cstdlib>

namespace frontend::sdl {

namespace {

GamepadCommand press(Uint8 button, engine::InputSnapshot& snapshot) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: snapshot.selectWentDown = true; break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: snapshot.leftWentDown = true; break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: snapshot.rightWentDown = true; break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: snapshot.upWentDown = true; break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: snapshot.downWentDown = true; break;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: snapshot.previousKindWentDown = true; break;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: snapshot.nextKindWentDown = true; break;
        case SDL_CONTROLLER_BUTTON_B: return GamepadCommand::Back;
        case SDL_CONTROLLER_BUTTON_START: return GamepadCommand::SoundPanel;
        default: break;
    }
    return GamepadCommand::None;
}

}  // namespace

void GamepadInput::readStick(Stick& stick, engine::InputSnapshot& snapshot) {
    // Held as int, so SDL's lowest axis value, -32768, has a positive counterpart here.
    const int across = std::abs(stick.x);
    const int along = std::abs(stick.y);
    // Two thresholds keep a trembling stick from repeating: 17000 steps, 9000 still counts as
    // held, 7000 brings it to rest, and only then can 17000 step again.
    if (stick.stepped) {
        stick.stepped = across > STICK_REST || along > STICK_REST;
        return;
    }
    if (across <= STICK_STEP && along <= STICK_STEP) {
        return;
    }
    // A tie goes sideways: x and y both at 20000 step right only.
    stick.stepped = true;
    // The axis pushed further decides; SDL's y grows downward.
    if (across >= along) {
        (stick.x < 0 ? snapshot.leftWentDown : snapshot.rightWentDown) = true;
    } else {
        (stick.y < 0 ? snapshot.upWentDown : snapshot.downWentDown) = true;
    }
}

void GamepadInput::readSticks(engine::InputSnapshot& snapshot) {
    for (auto& [pad, stick] : sticks_) {
        readStick(stick, snapshot);
    }
}

GamepadCommand GamepadInput::handle(const SDL_Event& event, engine::InputSnapshot& snapshot) {
    switch (event.type) {
        case SDL_CONTROLLERBUTTONDOWN: return press(event.cbutton.button, snapshot);
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                // The first motion of a controller makes its entry, with the other axis at 0.
                sticks_[event.caxis.which].x = event.caxis.value;
            } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                sticks_[event.caxis.which].y = event.caxis.value;
            }
            break;
        // A controller plugged in again starts with its stick at rest.
        case SDL_CONTROLLERDEVICEREMOVED: sticks_.erase(event.cdevice.which); break;
        default: break;
    }
    return GamepadCommand::None;
}

}  // namespace frontend::sdl
