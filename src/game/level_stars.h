#pragma once
// The stars on the level list: a level won in the fewest steps possible carries one on its button.

#include "data/best_steps.h"
#include "engine/handle.h"
#include "engine/ui.h"

#include <cstdint>
#include <vector>

namespace game {

// The star's object under each level button (hidden until earned).
inline constexpr const char* LEVEL_STAR_OBJECT = "levels.star";

// Shows each button's star where its level (the button at index i is level i + 1) is starred.
void showLevelStars(const std::vector<engine::Handle<engine::Button>>& buttons, data::BestSteps& bestSteps);
// The stars the buttons show.
std::int32_t shownLevelStars(const std::vector<engine::Handle<engine::Button>>& buttons);

}  // namespace game
