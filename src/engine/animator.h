#pragma once
// Plays the motion a named trigger starts; the front end poses the model from the motion and its time.

#include "engine/component.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator final : public Component {
public:
    using Component::Component;

    // Starts the motion of that name from its beginning, even if it is already playing.
    void setTrigger(std::string_view trigger);

    // The last trigger set (empty before the first), and seconds of game time since it was set.
    const std::string& currentMotion() const { return currentMotion_; }
    float motionTime() const { return motionTime_; }
    // Every trigger set, in order.
    const std::vector<std::string>& triggerHistory() const { return triggerHistory_; }

    void update(float dt) override { motionTime_ += dt; }

private:
    std::string currentMotion_;
    float motionTime_ = 0.0f;
    std::vector<std::string> triggerHistory_;
};

}  // namespace engine
