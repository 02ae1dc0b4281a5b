// The intro check of level loading: a level with an introduction text opens with its intro card;
// and the card taken away with the level it opened.
#include "animation/intro_card.h"

#include "animation/game_intro_animation.h"
#include "data/text_rules.h"
#include "engine/scene_object.h"

#include <string_view>

namespace animation {

void IntroCard::introCheck() {
    const auto* text = introductionText.get();
    auto* image = introductionTextImage.get();
    if (image == nullptr) {
        return;
    }
    auto* intro = image->object().getComponent<GameIntroAnimation>();
    if (text != nullptr && !data::isBlank(text->text)) {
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

void IntroCard::cancelIntroCard() {
    auto* image = introductionTextImage.get();
    if (auto* intro = image != nullptr ? image->object().getComponent<GameIntroAnimation>() : nullptr) {
        intro->cancelAnimation();
    }
}

bool IntroCard::hasNoIntro() const {
    const auto* text = introductionText.get();
    return data::isBlank(text != nullptr ? std::string_view(text->text) : std::string_view());
}

}  // namespace animation
