// The intro check of level loading: a level with an introduction text opens with its intro card.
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
    if (text != nullptr && !isBlank(text->text)) {
        if (auto* intro = image->object().getComponent<animation::GameIntroAnimation>()) {
            intro->startAnimation();
        }
        return;
    }
    image->setAlpha(0.0f);
}

}  // namespace game
