/*
 * Advances one named clip per frame and poses the object from it. The clip is held by name, not by
 * pointer, and looked up again at each update.
 */
#include "engine/clip_player.h"

namespace engine {

void ClipPlayer::addClip(std::shared_ptr<AnimationClip> clip, std::string name) {
    clips_.insert_or_assign(std::move(name), std::move(clip));
}

std::shared_ptr<const AnimationClip> ClipPlayer::clip(std::string_view name) const {
    const auto found = clips_.find(name);
    return found == clips_.end() ? nullptr : found->second;
}

bool ClipPlayer::play(std::string_view name) {
    const auto found = clips_.find(name);
    if (found == clips_.end() || !found->second) {
        return false;
    }
    current_ = found->first;
    playing_ = true;
    time_ = 0.0f;
    return true;
}

void ClipPlayer::stop() { playing_ = false; }

void ClipPlayer::update(float dt) {
    if (!playing_) {
        return;
    }
    // Looked up each frame, so a clip replaced under the playing name takes over at once.
    const std::shared_ptr<const AnimationClip> playingClip = clip(current_);
    if (!playingClip) {
        playing_ = false;
        return;
    }
    time_ += dt;
    // time_ runs on unwrapped, so it can be compared with the length below. Sampling comes before
    // that check, so the frame that passes the end still sets its pose.
    playingClip->sample(object(), playingClip->wrapTime(time_));
    if (playingClip->wrapMode == WrapMode::Once && time_ >= playingClip->length()) {
        playing_ = false;
    }
}

}  // namespace engine
