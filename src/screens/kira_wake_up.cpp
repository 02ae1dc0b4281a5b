/*
 * Plays the wake-up as a small state machine driven by update: a start message arms it, pictures
 * advance one at a time, the last one is held, and then the credits message goes out. A run leaves
 * the last picture showing, so another start is ignored until the first picture is set again.
 */
#include "screens/kira_wake_up.h"

#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/object_handles.h"
#include "engine/scene_object.h"
#include "screens/screens_messages.h"

#include <string>

namespace screens {

namespace {

// How long the awake picture holds before the credits are asked for.
constexpr float WAKE_UP_HOLD = 1.5f;

// A missing object or animator is passed over, so the pictures still run without the bear.
void setTrigger(const engine::Handle<engine::SceneObject>& object, std::string_view trigger) {
    auto* target = object.get();
    auto* animator = target != nullptr ? target->getComponent<engine::Animator>() : nullptr;
    if (animator != nullptr) {
        animator->setTrigger(trigger);
    }
}

}  // namespace

const engine::MessageTable<KiraWakeUp>& KiraWakeUp::messageTable() {
    static const engine::MessageTable<KiraWakeUp> table = [] {
        engine::MessageTable<KiraWakeUp> t;
        t.on(START_KIRA_WAKEUP_ANIMATION_MESSAGE, &KiraWakeUp::startKiraWakeupAnimation)
            .on(SET_KIRA_WAKEUP_FIRST_MESSAGE, &KiraWakeUp::setKiraWakeupFirst);
        return t;
    }();
    return table;
}

void KiraWakeUp::startKiraWakeupAnimation() {
    if (!hasPictures(START_KIRA_WAKEUP_ANIMATION_MESSAGE) || !isfirst()) {
        return;
    }
    // A finished run leaves isDelaying set and the delay used up; without this reset the next run
    // would skip its pictures and end at once.
    isAnimating = true;
    isDelaying = false;
    delay = WAKE_UP_HOLD;
    index = 0;
    totalTime = 0.0f;
    setTrigger(bear, LOOKBEAR_ANIM_KEY);
    setTrigger(bearEye, OPENEYE_ANIM_KEY);
}

void KiraWakeUp::update(float dt) {
    if (!isAnimating) {
        return;
    }
    if (isDelaying) {
        delay -= dt;
        if (delay <= 0.0f) {
            stopKiraWakeupAnimation();
        }
        return;
    }
    // Picture i gives way once totalTime passes i * step: with step 0.05, picture 3 goes after
    // 0.15 seconds. At most one picture changes per update, so after a long frame the rest catch
    // up over the following updates.
    if (totalTime > step * static_cast<float>(index)) {
        const std::size_t count = kiraSprites.size();
        setPictureActive(static_cast<std::size_t>(index), false);
        index = static_cast<std::int32_t>((static_cast<std::size_t>(index) + 1) % count);
        setPictureActive(static_cast<std::size_t>(index), true);
        if (static_cast<std::size_t>(index) == count - 1) {
            isDelaying = true;
        }
    }
    totalTime += dt;
}

void KiraWakeUp::stopKiraWakeupAnimation() {
    // Cleared before sending, so that later updates return early and the credits are asked for
    // once per run.
    isAnimating = false;
    send(START_CREDITS_ANIMATION_MESSAGE);
}

void KiraWakeUp::setKiraWakeupFirst() {
    if (hasPictures(SET_KIRA_WAKEUP_FIRST_MESSAGE)) {
        showOnly(0);
    }
}

void KiraWakeUp::setKiraWakeupLast() {
    if (hasPictures("setKiraWakeupLast")) {
        showOnly(kiraSprites.size() - 1);
    }
}

bool KiraWakeUp::isfirst() const { return !kiraSprites.empty() && pictureActive(0); }

bool KiraWakeUp::isLast() const { return !kiraSprites.empty() && pictureActive(kiraSprites.size() - 1); }

// The index must lie inside the list, which is why the callers test hasPictures first; on an empty
// list, size() - 1 would wrap round to a huge number.
void KiraWakeUp::showOnly(std::size_t shown) {
    for (std::size_t picture = 0; picture < kiraSprites.size(); ++picture) {
        setPictureActive(picture, false);
    }
    setPictureActive(shown, true);
}

void KiraWakeUp::setPictureActive(std::size_t picture, bool active) {
    engine::setActive(kiraSprites[picture], active);
}

// Reads the object's own flag, not its parents', so the answer does not depend on whether the
// surrounding screen shows.
bool KiraWakeUp::pictureActive(std::size_t picture) const {
    const auto* object = kiraSprites[picture].get();
    return object != nullptr && object->activeSelf();
}

bool KiraWakeUp::hasPictures(std::string_view operation) const {
    if (!kiraSprites.empty()) {
        return true;
    }
    engine().log().write("KiraWakeUp." + std::string(operation) + ": the scene gave no pictures (kiraSprites is empty)");
    return false;
}

}  // namespace screens
