#pragma once
// Keys that press a control of the screen in front, as a tap on it would: only while the control
// shows and answers, so a key never does what the screen would not let a finger do.

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/input.h"

#include <vector>

namespace engine {
class Button;
}

namespace screens {

class ControlKeys final : public engine::Component {
public:
    struct Binding {
        bool engine::InputSnapshot::*key = nullptr;
        engine::Handle<engine::Button> control;
    };

    using Component::Component;

    void update(float dt) override;

    std::vector<Binding> bindings;
};

}  // namespace screens
