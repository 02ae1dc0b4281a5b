#pragma once
// The screens without a pointer: the arrow keys (and a gamepad's d-pad and stick, which come as
// arrow keys) move a focus between the controls of the screen in front, and the select button
// presses the focused one. The focus shows from the first such key until the pointer is used.

#include "engine/component.h"
#include "engine/handle.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace engine {
class Button;
class SceneObject;
class ScrollView;
}  // namespace engine

namespace screens {

class PanelTransition;

class FocusNavigation final : public engine::Component {
public:
    struct FocusGroup {
        // The controls answer only while this object shows.
        engine::Handle<engine::SceneObject> screen;
        // In the order the keys walk them: left and up go back, right and down go on.
        std::vector<engine::Handle<engine::Button>> buttons;
        // Where the focus starts; when empty or not pressable, on the last control that can be
        // pressed among the first `startWithin` (0: among them all): the newest open level.
        engine::Handle<engine::Button> startAt;
        std::size_t startWithin = 0;
        // The list the controls scroll in, kept so that the focused one is in view.
        engine::Handle<engine::ScrollView> scroll;
    };

    using Component::Component;

    void update(float dt) override;

    // The first group whose screen shows is the one in front.
    std::vector<FocusGroup> groups;
    // Cards and panels over the screens that answer the select button themselves: while one
    // shows, the focus stands aside.
    std::vector<engine::Handle<engine::SceneObject>> covers;
    engine::Handle<PanelTransition> panelTransition;

private:
    std::optional<std::size_t> groupInFront() const;
    engine::Button* startButton(const FocusGroup& group) const;
    engine::Button* neighbour(const FocusGroup& group, engine::Button& from, int step) const;
    void scrollIntoView(const FocusGroup& group, const engine::Button& button);
    void setFocus(engine::Button* button);

    std::optional<std::size_t> group_;
    engine::Handle<engine::Button> focused_;
    bool shown_ = false;
};

}  // namespace screens
