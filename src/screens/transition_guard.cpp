/*
 * Wraps an action so that the transition is asked at every call, not when the wrapper is made; a
 * press during one is dropped, not kept for later, and an empty handle lets the action run.
 */
#include "screens/transition_guard.h"

#include "screens/panel_transition.h"

namespace screens {

std::function<void()> whenNoTransitionPlays(engine::Handle<PanelTransition> transition, std::function<void()> action) {
    return [transition = std::move(transition), action = std::move(action)] {
        if (const auto* running = transition.get(); running != nullptr && running->anyTransitionPlaying()) {
            return;
        }
        action();
    };
}

}  // namespace screens
