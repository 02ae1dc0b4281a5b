// The intro check of level loading: a level with an introduction text opens with its intro card;
// and the card taken away with the level it opened.
#include "animation/game_intro_animation.h"
#include "game/game_script.h"
#include "game/text_rules.h"

namespace game {

void GameScript::introCheck() {
    const auto* text = introductionText.get();
    auto* image = introductionTextImage.get();
    if (image == nullptr) {
        return;
    }
    auto* intro = image->object().getComponent<animation::GameIntroAnimation>();
    if (text != nullptr && !isBlank(text->text)) {
        if (intro != nullptr) {
            intro->startAnimation();
        }
        return;
    }
    image->setAlpha(0.0f);
    // A card left running by the level before (left for level select, or won while it showed)
    // would otherwise come back over this one.
    if (intro != nullptr) {
        intro->cancelAnimation();
    }
}

void GameScript::cancelIntroCard() {
    auto* image = introductionTextImage.get();
    if (auto* intro = image != nullptr ? image->object().getComponent<animation::GameIntroAnimation>() : nullptr) {
        intro->cancelAnimation();
    }
}

}  // namespace game
