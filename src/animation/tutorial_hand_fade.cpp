/*
 * Watches the platform's direct children and, from the first one seen walking, lowers a shared
 * alpha to 0 and writes it to all the images. Only show brings the hint back.
 */
#include "animation/tutorial_hand_fade.h"

#include "engine/scene_object.h"
#include "player/player.h"

#include <algorithm>

namespace animation {

void TutorialHandFade::update(float dt) {
    // Once set, leaving stays set, so the fade runs on even if the character stops.
    leaving = leaving || anyCharacterWalking();
    if (!leaving || alpha <= 0.0f) {
        return;
    }
    // At 0.6 seconds, a frame of 0.06 takes off a tenth. A duration of zero or less hides the hint
    // at once.
    alpha = fadeDuration > 0.0f ? std::max(0.0f, alpha - dt / fadeDuration) : 0.0f;
    writeAlpha();
}

void TutorialHandFade::show() {
    leaving = false;
    alpha = 1.0f;
    writeAlpha();
}

bool TutorialHandFade::anyCharacterWalking() const {
    const engine::SceneObject* board = platform.get();
    if (board == nullptr) {
        return false;
    }
    for (std::size_t i = 0; i < board->childCount(); ++i) {
        const auto* character = board->child(i).getComponent<player::Player>();
        if (character != nullptr && character->walking) {
            return true;
        }
    }
    return false;
}

void TutorialHandFade::writeAlpha() const {
    for (const auto& image : images) {
        if (auto* picture = image.get()) {
            picture->setAlpha(alpha);
        }
    }
}

}  // namespace animation
