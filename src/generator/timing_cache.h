#pragma once
// The game's timing, each answer kept: a generation builds the model of hundreds of boards on the
// same grid, and measuring a step walks a character through the game's own update each time.

#include "solver/timing.h"

#include <map>
#include <optional>
#include <tuple>

namespace generator {

class TimingCache final : public solver::Timing {
public:
    // `measured` must outlive the cache.
    explicit TimingCache(solver::Timing& measured) : measured_(measured) {}

    solver::StepTime stepTime() override;
    StepProfile walk(engine::Vec3 platformPosition, int row, int column, solver::Direction direction) override;
    int countdownFrames(float seconds) override;

private:
    using Place = std::tuple<float, float, float, int, int, solver::Direction>;

    solver::Timing& measured_;
    std::optional<solver::StepTime> stepTime_;
    std::map<Place, StepProfile> walks_;
    std::map<float, int> countdowns_;
};

}  // namespace generator
