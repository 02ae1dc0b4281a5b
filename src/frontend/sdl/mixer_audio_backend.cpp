/*
 * Sounds go through SDL_mixer in two ways: short clips are loaded whole and play on a channel,
 * long ones stream through the mixer's single music track. A playing source has a voice under its
 * id, while separate records say which id holds each channel and the track. A newer sound can take
 * either over, so a voice is checked against those records before the mixer is touched for it.
 * Regular updates drop finished voices and restart loops that began part way.
 */
#include "frontend/sdl/mixer_audio_backend.h"

#include "engine/audio_source.h"
#include "engine/resources.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <cmath>
#include <string_view>

namespace frontend::sdl {

namespace {

constexpr std::string_view AUDIO_FOLDER = "Audio";
// Tried in this order, so an .ogg wins over a .wav of the same name.
constexpr std::array<std::string_view, 2> EXTENSIONS = {".ogg", ".wav"};
// Clips at least this long (in seconds) stream from their files.
constexpr float STREAMED_SECONDS = 10.0f;

// Both load and play decide by this test, so a clip loaded ahead is found in the cache that play
// looks in. A clip of exactly 10 seconds streams.
bool streams(const engine::AudioClip& clip) { return clip.length >= STREAMED_SECONDS; }

}  // namespace

void MixerAudioBackend::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

void MixerAudioBackend::MusicDeleter::operator()(Mix_Music* music) const { Mix_FreeMusic(music); }

MixerAudioBackend::MixerAudioBackend(std::filesystem::path contentRoot, engine::Log& log)
    : MixerAudioBackend(std::move(contentRoot), log, openSoundDevice()) {}

MixerAudioBackend::MixerAudioBackend(std::filesystem::path contentRoot, engine::Log& log, SoundDevice device)
    : contentRoot_(std::move(contentRoot)), log_(log), device_(std::move(device)) {
    if (!device_.open) {
        log_.write("audio: no sound device (" + device_.problem + "); sounds play silently");
    } else if (device_.dummy) {
        log_.write("audio: the dummy sound driver is in use; sounds play silently");
    }
}

MixerAudioBackend::~MixerAudioBackend() {
    if (!device_.open) {
        return;
    }
    // Playback stops before anything is freed. Voices go before chunks because a voice's rest
    // points into its chunk's samples, and the device closes last, once no mixer object is left.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    voices_.clear();
    chunks_.clear();
    musics_.clear();
    closeSoundDevice(device_);
}

std::optional<std::filesystem::path> MixerAudioBackend::fileFor(const std::string& clipName) {
    // A clip's name comes from content: it must name a file inside the audio folder.
    const std::string resource = std::string(AUDIO_FOLDER) + "/" + clipName;
    if (!clipName.empty() && clipName.find('/') == std::string::npos && engine::isSafeResourcePath(resource)) {
        for (const std::string_view extension : EXTENSIONS) {
            const std::filesystem::path file = contentRoot_ / AUDIO_FOLDER / (clipName + std::string(extension));
            std::error_code error;
            // With an error code passed in, a failed look-up counts as no file instead of
            // throwing.
            if (std::filesystem::is_regular_file(file, error)) {
                return file;
            }
        }
    }
    log_.write("audio: no file for clip \"" + clipName + "\" (" + resource + ".ogg or .wav); it plays silently");
    return std::nullopt;
}

// Failures are cached as well, as an empty handle: a missing or unreadable file is tried and
// logged once, and later calls get nullptr straight away. The cache keeps ownership, so the
// returned pointer must not be freed by the caller.
template <class Handle, class Load>
typename Handle::pointer MixerAudioBackend::loadOnce(std::map<std::string, Handle, std::less<>>& cache,
                                                     const std::string& clipName, Load load) {
    const auto found = cache.find(clipName);
    if (found != cache.end()) {
        return found->second.get();
    }
    Handle loaded;
    if (const std::optional<std::filesystem::path> file = fileFor(clipName)) {
        loaded.reset(load(file->c_str()));
        if (!loaded) {
            log_.write("audio: cannot read " + file->string() + " (" + Mix_GetError() + "); it plays silently");
        }
    }
    const typename Handle::pointer kept = loaded.get();
    cache.emplace(clipName, std::move(loaded));
    return kept;
}

Mix_Chunk* MixerAudioBackend::chunkFor(const std::string& clipName) {
    return loadOnce(chunks_, clipName, [](const char* file) { return Mix_LoadWAV(file); });
}

Mix_Music* MixerAudioBackend::musicFor(const std::string& clipName) {
    return loadOnce(musics_, clipName, [](const char* file) { return Mix_LoadMUS(file); });
}

// A voice keeps its channel number after its sound ends. If source 5 finished on channel 3 and
// source 7 now plays there, the record for 3 says 7, so voice 5 no longer owns it and must not
// halt or mute it.
bool MixerAudioBackend::owns(std::uint64_t id, const Voice& voice) const {
    if (voice.music != nullptr) {
        return musicOwner_ == id;
    }
    if (voice.channel < 0) {
        return false;
    }
    const auto owner = channelOwners_.find(voice.channel);
    return owner != channelOwners_.end() && owner->second == id;
}

void MixerAudioBackend::silence(std::uint64_t id) {
    const auto found = voices_.find(id);
    if (found == voices_.end()) {
        return;
    }
    if (owns(id, found->second)) {
        release(found->second);
    }
    voices_.erase(found);
}

// Call this only for a voice that owns its output: otherwise it would cut off another source, and
// a channel of -1 would halt every channel.
void MixerAudioBackend::release(const Voice& voice) {
    if (voice.music != nullptr) {
        Mix_HaltMusic();
        musicOwner_ = 0;
        return;
    }
    Mix_HaltChannel(voice.channel);
    channelOwners_.erase(voice.channel);
}

void MixerAudioBackend::startMusic(std::uint64_t id, Voice& voice, float seconds) {
    // A negative, infinite or NaN position starts from the beginning.
    const double wanted = std::isfinite(seconds) && seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
    // The mixer goes back to the start of a looping track by itself, wherever it began.
    if (Mix_FadeInMusicPos(voice.music, voice.loop ? -1 : 1, 0, wanted) != 0) {
        musicOwner_ = 0;
        return;
    }
    // The previous owner loses the track here; its voice stays in the map until the next update
    // finds that it owns nothing.
    musicOwner_ = id;
    Mix_VolumeMusic(voice.mute ? 0 : MIX_MAX_VOLUME);
}

void MixerAudioBackend::start(std::uint64_t id, Voice& voice, float seconds) {
    if (voice.music != nullptr) {
        startMusic(id, voice, seconds);
        return;
    }
    const auto length = static_cast<std::size_t>(voice.clip->alen);
    const auto frame = static_cast<std::size_t>(device_.frameBytes);
    const double wanted = std::isfinite(seconds) && seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
    // The time is cut to whole sample frames before being turned into bytes, so playback never
    // begins inside a frame. At 44100 Hz with 4-byte frames, 0.5 seconds gives 22050 frames, or
    // byte 88200. A position at or past the end falls back to 0.
    std::size_t offset = static_cast<std::size_t>(wanted * device_.frequency) * frame;
    if (offset >= length) {
        offset = 0;
    }
    int channel = -1;
    if (offset == 0) {
        // An empty rest also tells update that the mixer repeats this loop by itself. For a
        // channel the last argument counts repeats, so 0 plays once; for music, 1 does.
        voice.rest.reset();
        channel = Mix_PlayChannel(-1, voice.clip, voice.loop ? -1 : 0);
    } else {
        // This wraps the clip's tail without copying it, so the clip must outlive it. It plays
        // once even for a looping voice, as repeating it would loop the tail alone; update follows
        // it with the whole clip.
        voice.rest.reset(Mix_QuickLoad_RAW(voice.clip->abuf + offset, static_cast<Uint32>(length - offset)));
        channel = voice.rest ? Mix_PlayChannel(-1, voice.rest.get(), 0) : -1;
    }
    voice.channel = channel;
    // No channel was free or the tail could not be made. The voice stays without an owner's
    // record, and update then drops it or, for a looping tail, tries again from the start.
    if (channel < 0) {
        return;
    }
    channelOwners_[channel] = id;
    Mix_Volume(channel, voice.mute ? 0 : MIX_MAX_VOLUME);
}

void MixerAudioBackend::play(const engine::AudioSource& source) {
    // Done before any check, so a source never has two sounds at once, and one whose clip is gone
    // falls silent.
    silence(source.id());
    if (!device_.open || !source.clip) {
        return;
    }
    Mix_Chunk* clip = nullptr;
    Mix_Music* music = nullptr;
    if (streams(*source.clip)) {
        music = musicFor(source.clip->name);
    } else {
        clip = chunkFor(source.clip->name);
    }
    if (clip == nullptr && music == nullptr) {
        return;
    }
    Voice& voice = voices_[source.id()];
    voice.clip = clip;
    voice.music = music;
    voice.loop = source.loop;
    voice.mute = source.mute();
    start(source.id(), voice, source.time());
}

void MixerAudioBackend::stop(const engine::AudioSource& source) { silence(source.id()); }

void MixerAudioBackend::setPosition(const engine::AudioSource& source, float seconds) {
    const auto found = voices_.find(source.id());
    if (found == voices_.end()) {
        return;
    }
    Voice& voice = found->second;
    // start does not halt what is already playing, so the old sound is released first or both
    // would be heard.
    if (owns(source.id(), voice)) {
        release(voice);
    }
    start(source.id(), voice, seconds);
}

void MixerAudioBackend::setMute(const engine::AudioSource& source, bool mute) {
    const auto found = voices_.find(source.id());
    if (found == voices_.end()) {
        return;
    }
    Voice& voice = found->second;
    // Remembered even when the voice owns nothing at the moment, because start applies it when a
    // loop begins again.
    voice.mute = mute;
    if (!owns(source.id(), voice)) {
        return;
    }
    if (voice.music != nullptr) {
        Mix_VolumeMusic(mute ? 0 : MIX_MAX_VOLUME);
    } else {
        Mix_Volume(voice.channel, mute ? 0 : MIX_MAX_VOLUME);
    }
}

void MixerAudioBackend::load(engine::AudioClip& clip) {
    if (device_.open) {
        if (streams(clip)) {
            musicFor(clip.name);
        } else {
            chunkFor(clip.name);
        }
    }
    // Set even without a device or a readable file: such a clip plays silently, and nothing
    // waiting for it is held up.
    clip.loaded = true;
    clip.loading = false;
}

void MixerAudioBackend::update() {
    for (auto it = voices_.begin(); it != voices_.end();) {
        const std::uint64_t id = it->first;
        Voice& voice = it->second;
        const bool owned = owns(id, voice);
        const bool sounding = owned && (voice.music != nullptr ? Mix_PlayingMusic() : Mix_Playing(voice.channel)) != 0;
        if (sounding) {
            ++it;
            continue;
        }
        // The finished sound's record is cleared before a possible restart, which may get a
        // different channel.
        if (owned && voice.music != nullptr) {
            musicOwner_ = 0;
        } else if (owned) {
            channelOwners_.erase(voice.channel);
        }
        // Ownership is not asked for here: a loop whose tail ended still goes on even if another
        // sound has since taken its channel. Starting from 0 empties rest, so the mixer does the
        // repeating from then on.
        if (voice.loop && voice.rest) {
            start(id, voice, 0.0f);
            ++it;
            continue;
        }
        it = voices_.erase(it);
    }
}

}  // namespace frontend::sdl
