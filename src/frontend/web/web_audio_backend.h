#pragma once
// Plays the engine's audio sources through Web Audio. The effects in the preloaded data are decoded
// at start; a clip with no file there (the music, kept out of the first download) is fetched from
// the site's music/ folder when it first plays, and a failed fetch leaves it silent. Each browser
// gets the encoding it decodes: Ogg Vorbis, or the MP3 beside it.

#include "engine/audio_backend.h"
#include "engine/log.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace frontend::web {

class WebAudioBackend final : public engine::AudioBackend {
public:
    // Clips are <contentRoot>/Audio/<name>.ogg or .mp3, or music/<name>.ogg or .mp3 on the site.
    WebAudioBackend(std::filesystem::path contentRoot, engine::Log& log);

    void play(const engine::AudioSource& source) override;
    void stop(const engine::AudioSource& source) override;
    void setPosition(const engine::AudioSource& source, float seconds) override;
    void setMute(const engine::AudioSource& source, bool mute) override;
    void load(engine::AudioClip& clip) override;

private:
    struct Voice {
        std::string clip;
        bool loop = false;
        bool mute = false;
    };
    void start(std::uint64_t id, const Voice& voice, float seconds);

    std::filesystem::path contentRoot_;
    engine::Log& log_;
    std::string extension_;
    std::map<std::uint64_t, Voice> voices_;
};

}  // namespace frontend::web
