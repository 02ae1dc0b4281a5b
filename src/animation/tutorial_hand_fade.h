#pragma once
// The first level's swipe hint (the hand and its arrows over the board) leaves once the player has
// moved: it fades away at the first step and stays away until the tutorial shows for a new attempt.

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/ui.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace animation {

class TutorialHandFade final : public engine::Component {
public:
    using Component::Component;

    void update(float dt) override;
    // The hint fully shown again, for a new attempt at the level.
    void show();

    // Scene-set: the board whose characters are watched, and the pictures that fade together.
    engine::Handle<engine::SceneObject> platform;
    std::vector<engine::Handle<engine::UiImage>> images;
    // Seconds from fully shown to gone.
    float fadeDuration = 0.6f;
    // A character has stepped since the hint was last shown.
    bool leaving = false;
    float alpha = 1.0f;

private:
    bool anyCharacterWalking() const;
    void writeAlpha() const;
};

}  // namespace animation
