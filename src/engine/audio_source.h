#pragma once
// A sound playing from an object, tracked in game time; the engine's audio backend makes it heard.
//
// Playback follows a typical engine's source: play() starts from time(), which stop() and the end of
// a one-shot reset to 0, so a position set while stopped is where the next play begins; play() on a
// playing source starts it over from 0. During the wait of playDelayed() the source is not playing
// yet: isPlaying() turns true when the sound begins. A source whose object is inactive (or which is
// disabled) keeps its state - playing, position, waiting, mute - but time stands still for it and the
// backend is silent until it is active again, when it carries on where it was.

#include "engine/audio_clip.h"
#include "engine/component.h"

#include <cstdint>
#include <memory>

namespace engine {

class AudioBackend;

class AudioSource final : public Component {
public:
    explicit AudioSource(SceneObject& owner);

    std::shared_ptr<AudioClip> clip;
    // Read when the sound starts; a looping source never stops on its own.
    bool loop = false;

    // Does nothing without a clip.
    void play();
    // Plays after `seconds` of game time (at once for 0 or less).
    void playDelayed(float seconds);
    void stop();
    bool isPlaying() const { return playing_; }
    bool isWaitingToPlay() const { return waiting_; }

    // Seconds into the clip, 0 to its length.
    float time() const { return time_; }
    void setTime(float seconds);

    // A muted source goes on playing, unheard.
    bool mute() const { return mute_; }
    void setMute(bool mute);

    float clipLength() const { return clip ? clip->length : 0.0f; }
    // Asks for the clip's data to be loaded (see clip->loaded and clip->loading).
    void loadAudioData();

    // The engine's backend has just been replaced by another: a sound that `previous` was making
    // stops there and starts in the new one, at the source's position.
    void moveToBackend(AudioBackend& previous);

    // Tells sources apart for the backend; never reused while the program runs.
    std::uint64_t id() const { return id_; }

    void update(float dt) override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    AudioBackend& backend() const;
    void advance(float dt);
    void finish();
    void startSounding();
    void stopSounding();

    std::uint64_t id_ = 0;
    bool playing_ = false;
    bool waiting_ = false;
    float delayRemaining_ = 0.0f;
    float time_ = 0.0f;
    bool mute_ = false;
    // The backend has been told to play and not told to stop since.
    bool sounding_ = false;
};

}  // namespace engine
