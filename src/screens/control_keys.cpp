/*
 * Goes through the bindings in order on each update and checks each control just before clicking
 * it, so a click that hides a later control also stops that one's key.
 */
#include "screens/control_keys.h"

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui.h"

namespace screens {

void ControlKeys::update(float /*dt*/) {
    const engine::InputSnapshot& input = engine().input();
    for (const Binding& binding : bindings) {
        engine::Button* button = binding.control.get();
        if (binding.key != nullptr && input.*binding.key && button != nullptr && button->enabled() &&
            button->clickable && button->object().activeInHierarchy()) {
            button->click();
        }
    }
}

}  // namespace screens
