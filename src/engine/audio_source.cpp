/*
 * Keeps a source's position in game time and tells the backend only when sound must start, stop,
 * jump or change mute. What should play (playing_) is held apart from what the backend was told to
 * play (sounding_), so disabling a source silences it without losing its place. The position comes
 * from update() alone; nothing is read back from the backend.
 */
#include "engine/audio_source.h"

#include "engine/audio_backend.h"
#include "engine/engine.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
std::uint64_t nextSourceId = 1;
}  // namespace

AudioSource::AudioSource(SceneObject& owner) : Component(owner), id_(nextSourceId++) {}

AudioBackend& AudioSource::backend() const { return engine().audioBackend(); }

void AudioSource::play() {
    if (!clip) {
        return;
    }
    // A playing source restarts at 0; a stopped or waiting one begins at time_, which setTime()
    // may have moved.
    const float from = playing_ ? 0.0f : time_;
    stopSounding();
    waiting_ = false;
    delayRemaining_ = 0.0f;
    playing_ = true;
    time_ = from;
    startSounding();
}

void AudioSource::playDelayed(float seconds) {
    if (!(seconds > 0.0f)) {
        play();
        return;
    }
    if (!clip) {
        return;
    }
    if (playing_) {
        stopSounding();
        playing_ = false;
        time_ = 0.0f;
    }
    waiting_ = true;
    delayRemaining_ = seconds;
}

void AudioSource::stop() {
    waiting_ = false;
    delayRemaining_ = 0.0f;
    finish();
}

void AudioSource::setTime(float seconds) {
    // clamp would hand a NaN straight back, so it is caught first.
    time_ = std::isnan(seconds) ? 0.0f : std::clamp(seconds, 0.0f, clipLength());
    if (sounding_) {
        backend().setPosition(*this, time_);
    }
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    if (sounding_) {
        backend().setMute(*this, mute_);
    }
}

void AudioSource::loadAudioData() {
    if (!clip || clip->loaded || clip->loading) {
        return;
    }
    // Set before load(), which may finish at once and clear it; set afterwards, it would stay
    // true.
    clip->loading = true;
    backend().load(*clip);
}

void AudioSource::moveToBackend(AudioBackend& previous) {
    if (!sounding_) {
        return;
    }
    previous.stop(*this);
    backend().play(*this);
}

void AudioSource::update(float dt) {
    if (waiting_) {
        delayRemaining_ -= dt;
        if (delayRemaining_ > 0.0f) {
            return;
        }
        // The sound began partway through this frame; it is that much in by the frame's end.
        const float late = -delayRemaining_;
        waiting_ = false;
        delayRemaining_ = 0.0f;
        playing_ = true;
        // With 0.04 s of delay left and a dt of 0.10, the sound begins 0.06 s in. A one-shot
        // shorter than that ends here without reaching the backend.
        advance(late);
        if (playing_) {
            startSounding();
        }
        return;
    }
    if (playing_) {
        advance(dt);
    }
}

void AudioSource::advance(float dt) {
    time_ += dt;
    const float length = clipLength();
    if (time_ < length) {
        return;
    }
    if (loop) {
        // Keeps the overshoot: 2.5 s into a 2 s clip becomes 0.5. Length 0 is kept away from fmod,
        // which would give NaN.
        time_ = length > 0.0f ? std::fmod(time_, length) : 0.0f;
        return;
    }
    finish();
}

void AudioSource::finish() {
    stopSounding();
    playing_ = false;
    time_ = 0.0f;
}

void AudioSource::startSounding() {
    if (!isActiveAndEnabled()) {
        return;
    }
    backend().play(*this);
    sounding_ = true;
}

void AudioSource::stopSounding() {
    if (!sounding_) {
        return;
    }
    backend().stop(*this);
    sounding_ = false;
}

void AudioSource::onEnable() {
    // Also starts a sound whose play() came while the source was inactive.
    if (playing_ && !sounding_) {
        startSounding();
    }
}

void AudioSource::onDisable() { stopSounding(); }

void AudioSource::onDestroy() { stopSounding(); }

}  // namespace engine
