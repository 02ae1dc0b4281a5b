#pragma once
// The ending's way out for a player who has seen it: the first ending plays out whole; from the
// next one on, Escape, the select button or a tap, once she has begun to wake, skips the wake-up and
// the scrolling credits to the cover under which the level list comes back.

#include "engine/component.h"
#include "engine/handle.h"

#include <string_view>

namespace screens {
class KiraWakeUp;
class WakeUpStage;
}  // namespace screens

namespace animation {

class CreditsAnimationUp;

// Kept once an ending has played out or been skipped.
inline constexpr std::string_view ENDING_SEEN_KEY = "ending.seen";

class EndingSkip final : public engine::MessageReceiver<EndingSkip> {
public:
    using MessageReceiver::MessageReceiver;

    static const engine::MessageTable<EndingSkip>& messageTable();

    void awake() override;
    void update(float dt) override;

    // Scene-set references.
    engine::Handle<screens::WakeUpStage> stage;
    engine::Handle<screens::KiraWakeUp> kira;
    engine::Handle<CreditsAnimationUp> credits;

    // Escape's way: a skip where the ending holds the stage and has been seen before.
    void skipEnding();

private:
    bool seenBefore() const;

    // Whether the ending held the stage last frame, to tell when one is over.
    bool staged_ = false;
    // Whether the ending now on the stage may be skipped: one seen before it began.
    bool skippable_ = false;
};

}  // namespace animation
