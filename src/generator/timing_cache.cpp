/*
 * Answers timing questions from memory and asks the measured timing only when a key is new.
 * Answers are never dropped, so they must stay true for the cache's whole life.
 */
#include "generator/timing_cache.h"

namespace generator {

solver::StepTime TimingCache::stepTime() {
    if (!stepTime_) {
        stepTime_ = measured_.stepTime();
    }
    return *stepTime_;
}

solver::Timing::StepProfile TimingCache::walk(engine::Vec3 platformPosition, int row, int column, solver::Direction direction) {
    // The key holds every argument, with exact floats, so a slightly different position is
    // measured anew.
    const Place place{platformPosition.x, platformPosition.y, platformPosition.z, row, column, direction};
    auto found = walks_.find(place);
    if (found == walks_.end()) {
        found = walks_.emplace(place, measured_.walk(platformPosition, row, column, direction)).first;
    }
    return found->second;
}

int TimingCache::countdownFrames(float seconds) {
    auto found = countdowns_.find(seconds);
    if (found == countdowns_.end()) {
        found = countdowns_.emplace(seconds, measured_.countdownFrames(seconds)).first;
    }
    return found->second;
}

}  // namespace generator
