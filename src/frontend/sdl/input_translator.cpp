/*
 * Splits SDL's events two ways: what the game needs gathers in input_ as pointer moves and flags
 * in its pending snapshot, while what concerns the window goes back to the caller as a
 * WindowCommand. Pointer positions are converted with the sizes last given to setScreen, so that
 * call comes before a frame's events. takeSnapshot comes after them and hands over all that has
 * gathered. The mouse and one finger at a time share a single pointer.
 */
#include "frontend/sdl/input_translator.h"

#include <SDL_touch.h>

namespace frontend::sdl {

void InputTranslator::setScreen(glm::vec2 windowSize, glm::vec2 pixelSize) {
    // At least one unit a side, so that fromWindow never divides by zero when a window reports no
    // size.
    windowSize_ = glm::max(windowSize, glm::vec2(1.0f));
    pixelSize_ = glm::max(pixelSize, glm::vec2(1.0f));
}

// Scales to pixels first, then flips y, since SDL counts down from the top. With a 1280x720 window
// over 2560x1440 pixels, (100, 50) becomes (200, 1340).
glm::vec2 InputTranslator::fromWindow(float x, float y) const {
    const glm::vec2 ratio = pixelSize_ / windowSize_;
    return {x * ratio.x, pixelSize_.y - y * ratio.y};
}

// SDL gives finger positions as fractions of the window, so the window's size plays no part: (0.5,
// 0.25) on 2560x1440 pixels becomes (1280, 1080).
glm::vec2 InputTranslator::fromTouch(float x, float y) const { return {x * pixelSize_.x, (1.0f - y) * pixelSize_.y}; }

WindowCommand InputTranslator::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: return WindowCommand::Quit;
        case SDL_KEYDOWN: return key(event.key);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as fingers too; their copies as mouse clicks are left out.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return WindowCommand::None;
            }
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                input_.press(fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            } else {
                input_.release(fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            }
            return WindowCommand::None;
        case SDL_MOUSEMOTION:
            // While a finger holds the pointer, a mouse moving would pull it away from that
            // finger.
            if (event.motion.which != SDL_TOUCH_MOUSEID && !finger_) {
                input_.move(fromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            }
            return WindowCommand::None;
        case SDL_FINGERDOWN:
            // A second finger is ignored until the first lifts. SDL_MOUSE_TOUCHID marks touches
            // that SDL made from the mouse, which arrive as mouse events already.
            if (!finger_ && event.tfinger.touchId != SDL_MOUSE_TOUCHID) {
                finger_ = event.tfinger.fingerId;
                input_.press(fromTouch(event.tfinger.x, event.tfinger.y));
            }
            return WindowCommand::None;
        case SDL_FINGERMOTION:
            if (finger_ && *finger_ == event.tfinger.fingerId) {
                input_.move(fromTouch(event.tfinger.x, event.tfinger.y));
            }
            return WindowCommand::None;
        case SDL_FINGERUP:
            if (finger_ && *finger_ == event.tfinger.fingerId) {
                // Frees the pointer for the next finger that goes down; one already resting on the
                // screen does not take over, as only a finger-down event claims it.
                finger_.reset();
                input_.release(fromTouch(event.tfinger.x, event.tfinger.y));
            }
            return WindowCommand::None;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERDEVICEREMOVED: return gamepad(event);
        default: return WindowCommand::None;
    }
}

WindowCommand InputTranslator::key(const SDL_KeyboardEvent& event) {
    // This covers the window's keys too: holding F11 switches fullscreen once instead of back and
    // forth.
    if (event.repeat != 0) {
        return WindowCommand::None;
    }
    switch (event.keysym.sym) {
        case SDLK_LEFT: input_.pending().leftWentDown = true; break;
        case SDLK_RIGHT: input_.pending().rightWentDown = true; break;
        case SDLK_UP: input_.pending().upWentDown = true; break;
        case SDLK_DOWN: input_.pending().downWentDown = true; break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE: input_.pending().selectWentDown = true; break;
        case SDLK_z:
            if ((event.keysym.mod & KMOD_SHIFT) != 0) {
                input_.pending().redoWentDown = true;
            } else {
                input_.pending().undoWentDown = true;
            }
            break;
        case SDLK_BACKSPACE: input_.pending().undoWentDown = true; break;
        case SDLK_y: input_.pending().redoWentDown = true; break;
        case SDLK_TAB:
            if ((event.keysym.mod & KMOD_SHIFT) != 0) {
                input_.pending().previousKindWentDown = true;
            } else {
                input_.pending().nextKindWentDown = true;
            }
            break;
        case SDLK_h: input_.pending().hintWentDown = true; break;
        case SDLK_r: input_.pending().restartWentDown = true; break;
        case SDLK_p: input_.pending().pauseWentDown = true; break;
        case SDLK_F11: return WindowCommand::ToggleFullscreen;
        case SDLK_F12: return WindowCommand::Screenshot;
        case SDLK_ESCAPE: return WindowCommand::Escape;
        default: break;
    }
    return WindowCommand::None;
}

// B goes back one screen as Escape does.
WindowCommand InputTranslator::gamepad(const SDL_Event& event) {
    switch (gamepads_.handle(event, input_.pending())) {
        case GamepadCommand::Back: return WindowCommand::Escape;
        case GamepadCommand::SoundPanel: return WindowCommand::SoundPanel;
        case GamepadCommand::None: break;
    }
    return WindowCommand::None;
}

engine::InputSnapshot InputTranslator::takeSnapshot() {
    // Sticks are read before the take, so that what they add belongs to this frame and not the
    // next.
    gamepads_.readSticks(input_.pending());
    return input_.take();
}

}  // namespace frontend::sdl
