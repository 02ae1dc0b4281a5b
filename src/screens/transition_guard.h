#pragma once
// Presses on the game screen's own controls wait until no transition is under way.

#include "engine/handle.h"

#include <functional>

namespace screens {

class PanelTransition;

// The action, run only while `transition` plays no transition of any kind.
std::function<void()> whenNoTransitionPlays(engine::Handle<PanelTransition> transition, std::function<void()> action);

}  // namespace screens
