#pragma once
// Plays the engine's audio sources through SDL2_mixer: each source on a channel of its own, from
// its position, looping, muted or not. Without a sound device every source plays silently.

#include "engine/audio_backend.h"
#include "engine/log.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace frontend::sdl {

class MixerAudioBackend final : public engine::AudioBackend {
public:
    // Opens the sound device; clips are files <contentRoot>/Audio/<clip name>.ogg or .wav.
    MixerAudioBackend(std::filesystem::path contentRoot, engine::Log& log);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    void play(const engine::AudioSource& source) override;
    void stop(const engine::AudioSource& source) override;
    void setPosition(const engine::AudioSource& source, float seconds) override;
    void setMute(const engine::AudioSource& source, bool mute) override;
    void load(engine::AudioClip& clip) override;

    // Once a frame: a looping sound that began partway through its clip goes on from the start.
    void update();

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    using Chunk = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

    struct Voice {
        int channel = -1;
        Mix_Chunk* clip = nullptr;
        // The end part of the clip, when the sound began partway; it shares the clip's samples.
        Chunk rest;
        bool loop = false;
        bool mute = false;
    };

    Mix_Chunk* chunkFor(const std::string& clipName);
    void start(std::uint64_t id, Voice& voice, float seconds);
    bool owns(std::uint64_t id, const Voice& voice) const;
    void silence(std::uint64_t id);

    std::filesystem::path contentRoot_;
    engine::Log& log_;
    bool open_ = false;
    int frameBytes_ = 4;
    int frequency_ = 44100;
    // Decoded clips by name; an empty one stands for a clip with no file.
    std::map<std::string, Chunk, std::less<>> chunks_;
    std::map<std::uint64_t, Voice> voices_;
    // Which source each channel is playing for.
    std::map<int, std::uint64_t> channelOwners_;
};

}  // namespace frontend::sdl
