/*
 * Walks the level list's buttons by position to set or to count their stars. Both functions pass
 * over a dead button handle and a button without a star object, so a list with gaps still works.
 */
#include "game/level_stars.h"

#include "engine/scene_object.h"

namespace game {

void showLevelStars(const std::vector<engine::Handle<engine::Button>>& buttons, data::BestSteps& bestSteps) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const engine::Button* button = buttons[i].get();
        engine::SceneObject* star = button != nullptr ? button->object().findChild(LEVEL_STAR_OBJECT) : nullptr;
        if (star != nullptr) {
            star->setActive(bestSteps.starred(static_cast<std::int32_t>(i) + 1));
        }
    }
}

std::int32_t shownLevelStars(const std::vector<engine::Handle<engine::Button>>& buttons) {
    std::int32_t stars = 0;
    for (const auto& handle : buttons) {
        const engine::Button* button = handle.get();
        const engine::SceneObject* star = button != nullptr ? button->object().findChild(LEVEL_STAR_OBJECT) : nullptr;
        // activeSelf is the star's own flag, the one showLevelStars sets.
        if (star != nullptr && star->activeSelf()) {
            ++stars;
        }
    }
    return stars;
}

}  // namespace game
