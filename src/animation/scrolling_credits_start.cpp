// The game controller's start of the scrolling credits, when the woken character asks for them.
#include "animation/credits_animation_up.h"
#include "engine/engine.h"
#include "game/game_script.h"

namespace game {

void GameScript::startCreditsAnimation() {
    auto* image = creditsBgImage.get();
    auto* credits = image != nullptr ? image->object().getComponent<animation::CreditsAnimationUp>() : nullptr;
    if (credits == nullptr) {
        engine().log().write("startCreditsAnimation: the scene has no CreditsAnimationUp on creditsBgImage");
        return;
    }
    credits->startAnimation();
}

}  // namespace game
