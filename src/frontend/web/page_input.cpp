/*
 * Carries browser events into the frame's input. The free functions are Emscripten callbacks that
 * get their PageInput back from the user pointer, turn the event's place into CSS pixels and call
 * the matching method. The methods convert it to framebuffer pixels and feed input_, which gathers
 * until takeSnapshot hands it over once per frame. finger_ and mouseHeld_ are shared by the
 * pointer methods so that one press is followed at a time. Events use the scale of the latest
 * setScreen call.
 */
#include "frontend/web/page_input.h"

#include "frontend/web/page_calls.h"

#include <emscripten/html5.h>

namespace frontend::web {

namespace {

constexpr int MAIN_BUTTON = 0;
const char* const WINDOW = EMSCRIPTEN_EVENT_TARGET_WINDOW;

PageInput& inputOf(void* user) { return *static_cast<PageInput*>(user); }

glm::vec2 placeOf(const EmscriptenTouchPoint& touch) {
    return {static_cast<float>(touch.targetX), static_cast<float>(touch.targetY)};
}

glm::vec2 placeOf(const EmscriptenMouseEvent& mouse) {
    return {static_cast<float>(mouse.targetX), static_cast<float>(mouse.targetY)};
}

// Every finger that changed; the input keeps to the one it follows. Handled, so the browser
// makes no mouse clicks, scrolling or zooming out of the touches.
EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* user) {
    PageInput& input = inputOf(user);
    // Browsers let sound start only from inside a handler of the player's own gesture, so this is
    // called here and not from the frame.
    stepfall_audio_resume();
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The event also lists fingers that merely rest on the screen. With 5 held and 7 lifted,
        // both are listed but only 7 is changed; without this check 5 would be released too.
        if (touch.isChanged == 0) {
            continue;
        }
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART: input.fingerDown(touch.identifier, placeOf(touch)); break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE: input.fingerMoved(touch.identifier, placeOf(touch)); break;
            // Touch end and touch cancel both land here, so a touch the browser takes away still
            // releases the press.
            default: input.fingerUp(touch.identifier, placeOf(touch)); break;
        }
    }
    return EM_TRUE;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* user) {
    PageInput& input = inputOf(user);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (event->button != MAIN_BUTTON) {
                // Not handled, so the browser keeps its own use of the other buttons, such as the
                // context menu.
                return EM_FALSE;
            }
            stepfall_audio_resume();
            input.mouseDown(placeOf(*event));
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (event->button != MAIN_BUTTON) {
                return EM_FALSE;
            }
            input.mouseUp(placeOf(*event));
            return EM_TRUE;
        default: input.mouseMoved(placeOf(*event)); return EM_FALSE;
    }
}

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* event, void* user) {
    stepfall_audio_resume();
    // A handled key loses its browser default, such as scrolling by arrows or moving the focus by
    // Tab.
    return inputOf(user).keyDown(event->key, event->repeat != 0) ? EM_TRUE : EM_FALSE;
}

}  // namespace

PageInput::PageInput(std::string canvas, std::function<void()> onEscape)
    : canvas_(std::move(canvas)), onEscape_(std::move(onEscape)) {
    // The callbacks hold this raw pointer, so the object must stay at its address until the
    // destructor takes them away.
    listen(this);
}

// Runs while canvas_ still exists, as its selector is needed to remove the callbacks; left in
// place, they would be called with a dead pointer.
PageInput::~PageInput() { listen(nullptr); }

void PageInput::listen(PageInput* input) {
    const char* target = canvas_.c_str();
    // Emscripten removes a handler when given a null callback, so the same calls serve for both
    // setting and removing.
    const auto touch = input != nullptr ? onTouch : nullptr;
    const auto mouse = input != nullptr ? onMouse : nullptr;
    emscripten_set_touchstart_callback(target, input, EM_FALSE, touch);
    emscripten_set_touchmove_callback(target, input, EM_FALSE, touch);
    emscripten_set_touchend_callback(target, input, EM_FALSE, touch);
    emscripten_set_touchcancel_callback(target, input, EM_FALSE, touch);
    emscripten_set_mousedown_callback(target, input, EM_FALSE, mouse);
    emscripten_set_mousemove_callback(target, input, EM_FALSE, mouse);
    // A drag let go outside the canvas still ends.
    emscripten_set_mouseup_callback(WINDOW, input, EM_FALSE, mouse);
    emscripten_set_keydown_callback(WINDOW, input, EM_FALSE, input != nullptr ? onKey : nullptr);
}

void PageInput::setScreen(float pixelRatio, float pixelHeight) {
    // A ratio of zero or less would collapse every place onto one point or mirror it, so it counts
    // as 1.
    pixelRatio_ = pixelRatio > 0.0f ? pixelRatio : 1.0f;
    pixelHeight_ = pixelHeight;
}

glm::vec2 PageInput::fromPage(glm::vec2 css) const {
    // The page's y grows downward from the top. With ratio 2 and height 1200, CSS (100, 50)
    // becomes (200, 1100).
    return {css.x * pixelRatio_, pixelHeight_ - css.y * pixelRatio_};
}

void PageInput::fingerDown(long finger, glm::vec2 css) {
    // A second finger is ignored, and does not take over when the first lifts: it has to touch
    // down anew.
    if (!finger_ && !mouseHeld_) {
        finger_ = finger;
        input_.press(fromPage(css));
    }
}

void PageInput::fingerMoved(long finger, glm::vec2 css) {
    if (finger_ && *finger_ == finger) {
        input_.move(fromPage(css));
    }
}

void PageInput::fingerUp(long finger, glm::vec2 css) {
    if (finger_ && *finger_ == finger) {
        finger_.reset();
        input_.release(fromPage(css));
    }
}

void PageInput::mouseDown(glm::vec2 css) {
    if (!finger_ && !mouseHeld_) {
        mouseHeld_ = true;
        input_.press(fromPage(css));
    }
}

void PageInput::mouseMoved(glm::vec2 css) {
    // Moves count without the button held too, so the pointer can hover; while a finger is
    // followed they would pull the press away from it.
    if (!finger_) {
        input_.move(fromPage(css));
    }
}

void PageInput::mouseUp(glm::vec2 css) {
    // Releases are heard from the whole window, so one whose press was not taken here is dropped.
    if (mouseHeld_) {
        mouseHeld_ = false;
        input_.release(fromPage(css));
    }
}

bool PageInput::keyDown(const std::string& key, bool repeat) {
    // The page hears Shift+Z as "Z".
    const bool redo = key == "Z" || key == "y" || key == "Y";
    const bool undo = key == "z" || key == "Backspace";
    const bool arrowOrSelect = key == "ArrowLeft" || key == "ArrowRight" || key == "ArrowUp" || key == "ArrowDown" ||
                               key == "Enter" || key == " " || undo || redo;
    // A held key sets its flag only once, but these keys stay claimed so that holding an arrow or
    // the space bar does not scroll the page.
    if (repeat) {
        return arrowOrSelect;
    }
    if (key == "ArrowLeft") {
        input_.pending().leftWentDown = true;
    } else if (key == "ArrowRight") {
        input_.pending().rightWentDown = true;
    } else if (key == "ArrowUp") {
        input_.pending().upWentDown = true;
    } else if (key == "ArrowDown") {
        input_.pending().downWentDown = true;
    } else if (key == "Enter" || key == " ") {
        input_.pending().selectWentDown = true;
    } else if (undo) {
        input_.pending().undoWentDown = true;
    } else if (redo) {
        input_.pending().redoWentDown = true;
    } else if (key == "Tab") {
        input_.pending().nextKindWentDown = true;
    } else if (key == "h" || key == "H") {
        input_.pending().hintWentDown = true;
    } else if (key == "r" || key == "R") {
        input_.pending().restartWentDown = true;
    } else if (key == "p" || key == "P") {
        input_.pending().pauseWentDown = true;
    } else if (key == "Escape") {
        // Escape acts at once instead of waiting for the snapshot, and is claimed even with no
        // handler set.
        if (onEscape_) {
            onEscape_();
        }
        return true;
    } else {
        return false;
    }
    return true;
}

// The run pauses its main loop right after this call, so the flag waits in the pending input until
// the first frame after the return.
void PageInput::sightLost() { input_.pending().sightLost = true; }

engine::InputSnapshot PageInput::takeSnapshot() { return input_.take(); }

}  // namespace frontend::web
