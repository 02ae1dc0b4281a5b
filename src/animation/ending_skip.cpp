#include "animation/ending_skip.h"

#include "animation/credits_animation_up.h"
#include "engine/engine.h"
#include "screens/kira_wake_up.h"
#include "screens/screens_messages.h"
#include "screens/wake_up_stage.h"

#include <string>

namespace animation {

const engine::MessageTable<EndingSkip>& EndingSkip::messageTable() {
    static const engine::MessageTable<EndingSkip> table = [] {
        engine::MessageTable<EndingSkip> t;
        t.on(screens::SKIP_ENDING_MESSAGE, &EndingSkip::skipEnding);
        return t;
    }();
    return table;
}

// The player's, whatever pack ends: seen once it has been, in any game on this data folder.
void EndingSkip::awake() { engine().prefs().declare({std::string(ENDING_SEEN_KEY), engine::PrefsMerge::Highest, 0, 1}); }

bool EndingSkip::seenBefore() const { return engine().prefs().getInt(ENDING_SEEN_KEY) == 1; }

void EndingSkip::update(float /*dt*/) {
    const auto* wakeUp = stage.get();
    const bool staged = wakeUp != nullptr && wakeUp->staged();
    if (staged && !staged_) {
        skippable_ = seenBefore();
    } else if (!staged && staged_ && !seenBefore()) {
        engine().prefs().setInt(ENDING_SEEN_KEY, 1);
    }
    staged_ = staged;
    const engine::InputSnapshot& input = engine().input();
    if (staged && (input.primaryWentDown || input.selectWentDown)) {
        skipEnding();
    }
}

void EndingSkip::skipEnding() {
    auto* sleeper = kira.get();
    auto* scrolling = credits.get();
    if (!staged_ || !skippable_ || sleeper == nullptr || scrolling == nullptr) {
        return;
    }
    // While the finish's cover still lifts, the wake-up is yet to be asked for, and would start
    // the credits again once it ended: the skip waits for the wake-up or the credits to run.
    const bool credited = scrolling->state != CreditsAnimationUp::AnimationState::START_WAITING;
    if (!sleeper->isAnimating && !credited) {
        return;
    }
    // The wake-up would ask for the credits when it ends: they are started here instead.
    if (sleeper->isAnimating) {
        sleeper->isAnimating = false;
        sleeper->setKiraWakeupLast();
    }
    scrolling->skipToEnd();
}

}  // namespace animation
