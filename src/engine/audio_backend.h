#pragma once
// What makes the sound: the engine tells it what each source does; the front end's backend plays it,
// the null backend (headless runs and tests) does nothing but finish loading at once.

#include "engine/audio_clip.h"

namespace engine {

class AudioSource;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts the source's clip at source.time(), looping when source.loop, silent when source.mute().
    virtual void play(const AudioSource& source) = 0;
    virtual void stop(const AudioSource& source) = 0;
    // Moves a playing source to `seconds` into its clip.
    virtual void setPosition(const AudioSource& source, float seconds) = 0;
    // Silences or restores a playing source; it goes on playing either way.
    virtual void setMute(const AudioSource& source, bool mute) = 0;
    // Starts loading the clip's data; sets clip.loaded and clears clip.loading when done, at once or later.
    virtual void load(AudioClip& clip) = 0;
};

class NullAudioBackend final : public AudioBackend {
public:
    void play(const AudioSource&) override {}
    void stop(const AudioSource&) override {}
    void setPosition(const AudioSource&, float) override {}
    void setMute(const AudioSource&, bool) override {}
    void load(AudioClip& clip) override {
        clip.loaded = true;
        clip.loading = false;
    }
};

}  // namespace engine
