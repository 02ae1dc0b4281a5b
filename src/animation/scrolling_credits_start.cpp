// The start of the scrolling credits, when the woken character asks for them.
#include "animation/scrolling_credits_start.h"

#include "animation/credits_animation_up.h"
#include "engine/scene_object.h"
#include "engine/log.h"

namespace animation {

void ScrollingCreditsStart::startCreditsAnimation(engine::Log& log) {
    auto* image = creditsBgImage.get();
    auto* credits = image != nullptr ? image->object().getComponent<CreditsAnimationUp>() : nullptr;
    if (credits == nullptr) {
        log.write("startCreditsAnimation: the scene has no CreditsAnimationUp on creditsBgImage");
        return;
    }
    credits->startAnimation();
}

}  // namespace animation
