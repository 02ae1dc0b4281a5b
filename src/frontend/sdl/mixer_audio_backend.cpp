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

constexpr int FREQUENCY = 48000;
constexpr int OUTPUT_CHANNELS = 2;
constexpr int BUFFER_FRAMES = 1024;
constexpr int VOICES = 32;
constexpr std::string_view AUDIO_FOLDER = "Audio";
constexpr std::array<std::string_view, 2> EXTENSIONS = {".ogg", ".wav"};
constexpr std::string_view DUMMY_DRIVER = "dummy";

int bytesPerSample(Uint16 format) { return SDL_AUDIO_BITSIZE(format) / 8; }

}  // namespace

void MixerAudioBackend::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

MixerAudioBackend::MixerAudioBackend(std::filesystem::path contentRoot, engine::Log& log)
    : contentRoot_(std::move(contentRoot)), log_(log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_.write(std::string("audio: no sound device (") + SDL_GetError() + "); sounds play silently");
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(FREQUENCY, MIX_DEFAULT_FORMAT, OUTPUT_CHANNELS, BUFFER_FRAMES) != 0) {
        log_.write(std::string("audio: no sound device (") + Mix_GetError() + "); sounds play silently");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    Uint16 format = AUDIO_S16SYS;
    int channels = OUTPUT_CHANNELS;
    Mix_QuerySpec(&frequency_, &format, &channels);
    frameBytes_ = bytesPerSample(format) * channels;
    Mix_AllocateChannels(VOICES);
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver != nullptr && std::string_view(driver) == DUMMY_DRIVER) {
        log_.write("audio: the dummy sound driver is in use; sounds play silently");
    }
}

MixerAudioBackend::~MixerAudioBackend() {
    if (!open_) {
        return;
    }
    Mix_HaltChannel(-1);
    voices_.clear();
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::chunkFor(const std::string& clipName) {
    const auto found = chunks_.find(clipName);
    if (found != chunks_.end()) {
        return found->second.get();
    }
    Chunk chunk;
    bool reported = false;
    // A clip's name comes from content: it must name a file inside the audio folder.
    const std::string resource = std::string(AUDIO_FOLDER) + "/" + clipName;
    if (!clipName.empty() && clipName.find('/') == std::string::npos && engine::isSafeResourcePath(resource)) {
        for (const std::string_view extension : EXTENSIONS) {
            const std::filesystem::path file = contentRoot_ / AUDIO_FOLDER / (clipName + std::string(extension));
            std::error_code error;
            if (std::filesystem::is_regular_file(file, error)) {
                chunk.reset(Mix_LoadWAV(file.c_str()));
                if (!chunk) {
                    log_.write("audio: cannot read " + file.string() + " (" + Mix_GetError() + "); it plays silently");
                    reported = true;
                }
                break;
            }
        }
    }
    if (!chunk && !reported) {
        log_.write("audio: no file for clip \"" + clipName + "\" (" + resource + ".ogg or .wav); it plays silently");
    }
    Mix_Chunk* loaded = chunk.get();
    chunks_.emplace(clipName, std::move(chunk));
    return loaded;
}

bool MixerAudioBackend::owns(std::uint64_t id, const Voice& voice) const {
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
        Mix_HaltChannel(found->second.channel);
        channelOwners_.erase(found->second.channel);
    }
    voices_.erase(found);
}

void MixerAudioBackend::start(std::uint64_t id, Voice& voice, float seconds) {
    const auto length = static_cast<std::size_t>(voice.clip->alen);
    const auto frame = static_cast<std::size_t>(frameBytes_);
    const double wanted = std::isfinite(seconds) && seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
    std::size_t offset = static_cast<std::size_t>(wanted * frequency_) * frame;
    if (offset >= length) {
        offset = 0;
    }
    int channel = -1;
    if (offset == 0) {
        voice.rest.reset();
        channel = Mix_PlayChannel(-1, voice.clip, voice.loop ? -1 : 0);
    } else {
        voice.rest.reset(Mix_QuickLoad_RAW(voice.clip->abuf + offset, static_cast<Uint32>(length - offset)));
        channel = voice.rest ? Mix_PlayChannel(-1, voice.rest.get(), 0) : -1;
    }
    voice.channel = channel;
    if (channel < 0) {
        return;
    }
    channelOwners_[channel] = id;
    Mix_Volume(channel, voice.mute ? 0 : MIX_MAX_VOLUME);
}

void MixerAudioBackend::play(const engine::AudioSource& source) {
    silence(source.id());
    if (!open_ || !source.clip) {
        return;
    }
    Mix_Chunk* clip = chunkFor(source.clip->name);
    if (clip == nullptr) {
        return;
    }
    Voice& voice = voices_[source.id()];
    voice.clip = clip;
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
    if (owns(source.id(), voice)) {
        Mix_HaltChannel(voice.channel);
        channelOwners_.erase(voice.channel);
    }
    start(source.id(), voice, seconds);
}

void MixerAudioBackend::setMute(const engine::AudioSource& source, bool mute) {
    const auto found = voices_.find(source.id());
    if (found == voices_.end()) {
        return;
    }
    found->second.mute = mute;
    if (owns(source.id(), found->second)) {
        Mix_Volume(found->second.channel, mute ? 0 : MIX_MAX_VOLUME);
    }
}

void MixerAudioBackend::load(engine::AudioClip& clip) {
    if (open_) {
        chunkFor(clip.name);
    }
    clip.loaded = true;
    clip.loading = false;
}

void MixerAudioBackend::update() {
    for (auto it = voices_.begin(); it != voices_.end();) {
        const std::uint64_t id = it->first;
        Voice& voice = it->second;
        const bool sounding = owns(id, voice) && Mix_Playing(voice.channel) != 0;
        if (sounding) {
            ++it;
            continue;
        }
        if (owns(id, voice)) {
            channelOwners_.erase(voice.channel);
        }
        if (voice.loop && voice.rest) {
            start(id, voice, 0.0f);
            ++it;
            continue;
        }
        it = voices_.erase(it);
    }
}

}  // namespace frontend::sdl
