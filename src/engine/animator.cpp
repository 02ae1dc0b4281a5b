/*
 * Switches motion, restarts its clock and records each trigger, repeats included.
 */
#include "engine/animator.h"

namespace engine {

void Animator::setTrigger(std::string_view trigger) {
    currentMotion_ = trigger;
    motionTime_ = 0.0f;
    triggerHistory_.emplace_back(trigger);
}

}  // namespace engine
