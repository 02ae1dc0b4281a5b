#pragma once
// Plays the engine's audio sources through SDL2_mixer: each source on a channel of its own, from
// its position, looping, muted or not. Without a sound device every source plays silently. A long
// clip (music) streams from its file as it plays, one at a time: decoding a whole track at once
// would hold the frame for a third of a second and tens of megabytes.

#include "engine/audio_backend.h"
#include "engine/log.h"
#include "frontend/sdl/sound_device.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

struct Mix_Chunk;
struct _Mix_Music;

namespace frontend::sdl {

class MixerAudioBackend final : public engine::AudioBackend {
public:
    // Opens the sound device; clips are files <contentRoot>/Audio/<clip name>.ogg or .wav.
    MixerAudioBackend(std::filesystem::path contentRoot, engine::Log& log);
    // Plays on a device opened beforehand (see SoundDeviceOpening), and closes it at the end.
    MixerAudioBackend(std::filesystem::path contentRoot, engine::Log& log, SoundDevice device);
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
    struct MusicDeleter {
        void operator()(_Mix_Music* music) const;
    };
    using Music = std::unique_ptr<_Mix_Music, MusicDeleter>;

    struct Voice {
        int channel = -1;
        Mix_Chunk* clip = nullptr;
        // Set instead of the clip for a streamed one, which plays on the mixer's music channel.
        _Mix_Music* music = nullptr;
        // The end part of the clip, when the sound began partway; it shares the clip's samples.
        Chunk rest;
        bool loop = false;
        bool mute = false;
    };

    // The clip's file, or nothing after one log line.
    std::optional<std::filesystem::path> fileFor(const std::string& clipName);
    // The clip from the cache, loaded by `load` from its file the first time it is asked for.
    template <class Handle, class Load>
    typename Handle::pointer loadOnce(std::map<std::string, Handle, std::less<>>& cache, const std::string& clipName,
                                      Load load);
    Mix_Chunk* chunkFor(const std::string& clipName);
    _Mix_Music* musicFor(const std::string& clipName);
    void startMusic(std::uint64_t id, Voice& voice, float seconds);
    void start(std::uint64_t id, Voice& voice, float seconds);
    bool owns(std::uint64_t id, const Voice& voice) const;
    // Stops what the voice's channel plays; the voice must own it.
    void release(const Voice& voice);
    void silence(std::uint64_t id);

    std::filesystem::path contentRoot_;
    engine::Log& log_;
    SoundDevice device_;
    // Decoded clips by name; an empty one stands for a clip with no file.
    std::map<std::string, Chunk, std::less<>> chunks_;
    // Streamed clips by name, the same way.
    std::map<std::string, Music, std::less<>> musics_;
    std::map<std::uint64_t, Voice> voices_;
    // Which source each channel is playing for.
    std::map<int, std::uint64_t> channelOwners_;
    // The source the music channel is playing for; 0: none.
    std::uint64_t musicOwner_ = 0;
};

}  // namespace frontend::sdl
