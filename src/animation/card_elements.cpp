/*
 * Resolves each handle at the moment of use and leaves a null one alone, so callers need no checks
 * of their own. The write functions return a value that a fade step can compare with its target,
 * while the add functions shift whatever alpha is already there. The screen swap builds on the
 * sprite writes, setting a cover on either side of the panel switch.
 */
#include "animation/card_elements.h"

#include "engine/component.h"
#include "engine/object_handles.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "screens/screens_messages.h"

namespace animation {

float writeAlpha(const engine::Handle<engine::UiAlpha>& element, float alpha) {
    auto* target = element.get();
    if (target == nullptr) {
        return alpha;
    }
    target->alpha = alpha;
    return target->alpha;
}

float writeAlpha(const engine::Handle<engine::Sprite>& sprite, float alpha) {
    auto* target = sprite.get();
    if (target == nullptr) {
        return alpha;
    }
    target->setAlpha(alpha);
    return target->alpha();
}

void addAlpha(const engine::Handle<engine::UiAlpha>& element, float change) {
    if (auto* target = element.get()) {
        target->alpha += change;
    }
}

void addAlpha(const engine::Handle<engine::Sprite>& sprite, float change) {
    if (auto* target = sprite.get()) {
        target->setAlpha(target->alpha() + change);
    }
}

void swapGameForLevelSelect(const engine::Component& sender, const CreditsScreens& screens) {
    // The game cover stays at 1 after the swap; nothing here clears it again.
    writeAlpha(screens.gameBlock, 1.0f);
    sender.send(screens::SET_KIRA_WAKEUP_FIRST_MESSAGE);
    setActive(screens.gamePanel, false);
    writeAlpha(screens.levelBlock, 0.0f);
    setActive(screens.levelPanel, true);
}

}  // namespace animation
