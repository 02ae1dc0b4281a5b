#pragma once
// The sleeping character on the level-select screen: after the last level it wakes up picture by
// picture, the bear looks round and opens its eye, and the scrolling credits are asked for.

#include "engine/component.h"
#include "engine/handle.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
}

namespace screens {

class KiraWakeUp final : public engine::MessageReceiver<KiraWakeUp> {
public:
    static constexpr std::string_view LOOKBEAR_ANIM_KEY = "lookBear";
    static constexpr std::string_view OPENEYE_ANIM_KEY = "openEye";

    using MessageReceiver::MessageReceiver;

    static const engine::MessageTable<KiraWakeUp>& messageTable();

    void update(float dt) override;

    // Scene-set: the pictures in wake-up order, index 0 asleep, the last awake.
    std::vector<engine::Handle<engine::SceneObject>> kiraSprites;
    bool isAnimating = false;
    bool isDelaying = false;
    float delay = 0.0f;
    std::int32_t index = 0;
    float totalTime = 0.0f;
    // Not a scene setting: the wake-up always takes this long per picture.
    float step = 0.05f;
    engine::Handle<engine::SceneObject> bear;
    engine::Handle<engine::SceneObject> bearEye;

    void startKiraWakeupAnimation();
    void stopKiraWakeupAnimation();
    void setKiraWakeupFirst();
    void setKiraWakeupLast();
    bool isfirst() const;
    bool isLast() const;

private:
    // Shows picture `shown` alone.
    void showOnly(std::size_t shown);
    void setPictureActive(std::size_t picture, bool active);
    bool pictureActive(std::size_t picture) const;
    // One log line, instead of reading past the end of an empty list.
    bool hasPictures(std::string_view operation) const;
};

}  // namespace screens
