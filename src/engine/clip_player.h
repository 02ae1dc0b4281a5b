#pragma once
// Plays keyframed clips on its own object, one at a time, chosen by name.

#include "engine/animation_clip.h"
#include "engine/component.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class ClipPlayer final : public Component {
public:
    using Component::Component;

    // Adds the clip under `name`, in place of a clip added under that name before.
    void addClip(std::shared_ptr<AnimationClip> clip, std::string name);
    std::shared_ptr<const AnimationClip> clip(std::string_view name) const;

    // Starts the clip of that name from time 0; false (and no change) when there is none.
    bool play(std::string_view name);
    // Leaves the object as it last was.
    void stop();
    // A clip that plays once stops at its end (on its last pose); looping and ping-pong clips never do.
    bool isPlaying() const { return playing_; }
    // Seconds since play; the clip's own time follows from its wrap mode.
    float currentTime() const { return time_; }
    const std::string& currentClip() const { return current_; }

    void update(float dt) override;

private:
    std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>> clips_;
    std::string current_;
    bool playing_ = false;
    float time_ = 0.0f;
};

}  // namespace engine
