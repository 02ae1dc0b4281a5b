/*
 * Runs stepwise routines tied to an owner: start runs the first step and queues the rest, and
 * resume rebuilds the queue from those still waiting.
 */
#include "engine/timed_routines.h"

#include "engine/scene_object.h"

namespace engine {

void TimedRoutines::start(SceneObject& owner, Step step) {
    const std::optional<float> wait = step();
    if (wait) {
        routines_.push_back(Routine{owner.handle(), std::move(step), *wait});
    }
}

void TimedRoutines::resume(float dt, const SceneObject* held) {
    // Routines started while resuming begin waiting from the next frame.
    std::vector<Routine> current;
    // Leaves routines_ empty, so a step may call start without disturbing the loop below.
    current.swap(routines_);
    for (Routine& routine : current) {
        if (routine.owner.empty()) {
            continue;
        }
        if (routine.fresh || (held != nullptr && routine.owner->isWithin(*held))) {
            routine.fresh = false;
            routines_.push_back(std::move(routine));
            continue;
        }
        routine.remaining -= dt;
        if (routine.remaining <= 0.0f) {
            const std::optional<float> wait = routine.step();
            if (!wait) {
                continue;
            }
            // Overshoot is not carried over: a wait ending 0.1 late still gets the full next wait.
            routine.remaining = *wait;
        }
        routines_.push_back(std::move(routine));
    }
}

}  // namespace engine
