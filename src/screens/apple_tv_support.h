#pragma once
// The scene references a remote-control variant would move between; nothing in the game reads them.

#include "engine/component.h"
#include "engine/handle.h"

#include <vector>

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

namespace screens {

class AppleTvSupport final : public engine::Component {
public:
    using Component::Component;

    std::vector<engine::Handle<engine::SceneObject>> levelButtons;
    engine::Handle<engine::Button> introPlayButton;
    engine::Handle<engine::SceneObject> creditPlayObject;
};

}  // namespace screens
