#pragma once
// A level button that waits, transparent and unpressable, the first time its screen shows, then
// fades in; a button opened during play shows at once.

#include "engine/component.h"
#include "engine/handle.h"

#include <cstdint>

namespace engine {
class UiImage;
}

namespace screens {

class LevelButtonFade final : public engine::Component {
public:
    using Component::Component;

    void awake() override;
    void update(float dt) override;

    float animationDuration = 0.7f;
    float delay = 1.0f;
    float staticTransitionDelay = 1.0f;
    bool delayEnabled = true;
    bool tutorialEnabled = false;
    float totalTime = 0.0f;
    engine::Handle<engine::UiImage> image;
    engine::Handle<engine::UiImage> tutorialImage;
    bool animationEnabled = true;
    // The level the button's object name gives, read when the button is first made ready; 0 when
    // the name was not read or is not a number.
    std::int32_t levelNumber = 0;

    void openButtonWithoutAnimation();

private:
    void readLevelNumber();
    void setClickable(bool clickable);
    // The tutorial picture follows the button's colour at the given alpha.
    void followWithTutorial(float alpha);
};

}  // namespace screens
