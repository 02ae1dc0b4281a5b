#pragma once
// Routines that wait a number of seconds of game time between their steps.

#include "engine/handle.h"

#include <functional>
#include <optional>
#include <vector>

namespace engine {

class SceneObject;

class TimedRoutines {
public:
    // One step of a routine: returns the seconds to wait before the next step, or nothing when done.
    using Step = std::function<std::optional<float>()>;

    // Runs the first step at once; later steps run in the first frame after their wait is over.
    // The routine ends early when `owner` is destroyed.
    void start(SceneObject& owner, Step step);
    // Frame step 4: advance every wait by dt and resume the routines whose wait is over; those
    // whose owner lies within `held` (see Scene::holdStill) neither wait nor resume.
    void resume(float dt, const SceneObject* held = nullptr);
    std::size_t running() const { return routines_.size(); }

private:
    struct Routine {
        Handle<SceneObject> owner;
        Step step;
        float remaining = 0.0f;
        // Started during this frame: its wait counts from the next frame on.
        bool fresh = true;
    };
    std::vector<Routine> routines_;
};

}  // namespace engine
