#pragma once
// The cards' fade state machine (the credits card, the scrolling credits, a level's intro card):
// one step operation per state, run by the per-frame step while that state lasts, each moving the
// card on by setting its state; a state without one waits for an operation or a press to end it.
// A card lists its states' steps once, in the order of its states, and a list that puts a state out
// of order, or leaves out one before its last, does not compile.

#include <array>
#include <cstddef>

namespace animation {

template <typename Card, typename State>
struct FadeStep {
    State state;
    // Null where the state has no step.
    void (Card::*step)(float dt) = nullptr;
};

template <typename Card, typename State, std::size_t COUNT>
class FadeStates final {
public:
    consteval explicit FadeStates(std::array<FadeStep<Card, State>, COUNT> steps) : steps_(steps) {
        for (std::size_t i = 0; i < COUNT; ++i) {
            if (static_cast<std::size_t>(steps_[i].state) != i) {
                throw "each state's step stands at its state's number";
            }
        }
    }

    // One frame of the state in force.
    void run(Card& card, State state, float dt) const {
        const auto index = static_cast<std::size_t>(state);
        if (index < COUNT && steps_[index].step != nullptr) {
            (card.*steps_[index].step)(dt);
        }
    }

private:
    std::array<FadeStep<Card, State>, COUNT> steps_;
};

}  // namespace animation
