/*
 * Keeps one Voice per audio source, keyed by the source's id, and steers the page's sound under
 * that same id. play checks the clip's name, records the voice and starts it; setPosition starts
 * it again from the record, and setMute updates the record as well as the sound. Calls for a
 * source without a record do nothing.
 */
#include "frontend/web/web_audio_backend.h"

#include "frontend/web/page_calls.h"

#include "engine/audio_source.h"
#include "engine/resources.h"

#include <string_view>
#include <system_error>

namespace frontend::web {

namespace {

constexpr std::string_view AUDIO_FOLDER = "Audio";
constexpr std::string_view MUSIC_FOLDER = "music/";

}  // namespace

WebAudioBackend::WebAudioBackend(std::filesystem::path contentRoot, engine::Log& log)
    : contentRoot_(std::move(contentRoot)), log_(log), extension_(stepfall_audio_extension() == 1 ? ".mp3" : ".ogg") {
    std::error_code error;
    // A folder that cannot be opened yields an empty iteration and sets error instead of throwing,
    // so it ends in the log line below.
    for (const auto& entry : std::filesystem::directory_iterator(contentRoot_ / AUDIO_FOLDER, error)) {
        if (entry.path().extension() == extension_ && entry.is_regular_file(error)) {
            // The stem is the name start uses later: Audio/jump.ogg is fetched as "jump".
            stepfall_audio_fetch(entry.path().stem().c_str(), entry.path().c_str(), nullptr);
        }
    }
    if (error) {
        log_.write("audio: cannot read " + (contentRoot_ / AUDIO_FOLDER).string() + " (" + error.message() +
                   "); the game plays silently");
    }
}

void WebAudioBackend::start(std::uint64_t id, const Voice& voice, float seconds) {
    std::error_code error;
    const std::string file = voice.clip + extension_;
    // A failed check counts as not preloaded, so clip "theme" with extension ".mp3" is then played
    // from "music/theme.mp3".
    const bool preloaded = std::filesystem::is_regular_file(contentRoot_ / AUDIO_FOLDER / file, error);
    const std::string url = std::string(MUSIC_FOLDER) + file;
    stepfall_audio_play(static_cast<double>(id), voice.clip.c_str(), preloaded ? nullptr : url.c_str(), seconds,
                        voice.loop ? 1 : 0, voice.mute ? 1 : 0);
}

void WebAudioBackend::play(const engine::AudioSource& source) {
    // Done before the checks, so a source whose new clip is missing or refused does not go on
    // sounding with its old one.
    stop(source);
    if (!source.clip) {
        return;
    }
    const std::string& name = source.clip->name;
    // A clip's name comes from content: it must name a file inside the audio folder.
    if (name.empty() || name.find('/') != std::string::npos ||
        !engine::isSafeResourcePath(std::string(AUDIO_FOLDER) + "/" + name)) {
        log_.write("audio: no file for clip \"" + name + "\"; it plays silently");
        return;
    }
    const Voice& voice = voices_[source.id()] = Voice{name, source.loop, source.mute()};
    start(source.id(), voice, source.time());
}

void WebAudioBackend::stop(const engine::AudioSource& source) {
    // The record outlasts the sound itself: only this erase removes it, so a voice that has played
    // out can still be restarted by setPosition.
    if (voices_.erase(source.id()) > 0) {
        stepfall_audio_stop(static_cast<double>(source.id()));
    }
}

void WebAudioBackend::setPosition(const engine::AudioSource& source, float seconds) {
    const auto found = voices_.find(source.id());
    if (found != voices_.end()) {
        start(source.id(), found->second, seconds);
    }
}

void WebAudioBackend::setMute(const engine::AudioSource& source, bool mute) {
    const auto found = voices_.find(source.id());
    if (found != voices_.end()) {
        // Recorded too, because a later setPosition starts the voice with the recorded mute.
        found->second.mute = mute;
        stepfall_audio_mute(static_cast<double>(source.id()), mute ? 1 : 0);
    }
}

// The effects are decoding already and the music comes when it plays: neither holds the game.
void WebAudioBackend::load(engine::AudioClip& clip) {
    clip.loaded = true;
    clip.loading = false;
}

}  // namespace frontend::web
