/*
 * Opens SDL2_mixer's output, on a worker thread when asked through SoundDeviceOpening, and passes
 * the outcome on as a plain value. A failed opening undoes what it started, so closing such a
 * device does nothing. The outcome is handed out once: take() polls, wait() blocks, and the
 * destructor closes what neither gave away. Whoever receives an open device has to close it.
 */
#include "frontend/sdl/sound_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <string_view>

namespace frontend::sdl {

namespace {

constexpr int FREQUENCY = 48000;
constexpr int OUTPUT_CHANNELS = 2;
constexpr int BUFFER_FRAMES = 1024;
constexpr int VOICES = 32;
constexpr std::string_view DUMMY_DRIVER = "dummy";

int bytesPerSample(Uint16 format) { return SDL_AUDIO_BITSIZE(format) / 8; }

}  // namespace

SoundDevice openSoundDevice() {
    SoundDevice device;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        device.problem = SDL_GetError();
        return device;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(FREQUENCY, MIX_DEFAULT_FORMAT, OUTPUT_CHANNELS, BUFFER_FRAMES) != 0) {
        device.problem = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return device;
    }
    device.open = true;
    Uint16 format = AUDIO_S16SYS;
    int channels = OUTPUT_CHANNELS;
    // The mixer may have opened with other settings than those asked for, so the real ones are
    // read back; 16-bit stereo gives 2 * 2 = 4 bytes a frame.
    Mix_QuerySpec(&device.frequency, &format, &channels);
    device.frameBytes = bytesPerSample(format) * channels;
    Mix_AllocateChannels(VOICES);
    const char* driver = SDL_GetCurrentAudioDriver();
    device.dummy = driver != nullptr && std::string_view(driver) == DUMMY_DRIVER;
    return device;
}

void closeSoundDevice(const SoundDevice& device) {
    if (!device.open) {
        return;
    }
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The async policy is needed: a deferred task would never report ready, and take() would return
// nothing forever.
SoundDeviceOpening::SoundDeviceOpening()
    : opening_(std::async(std::launch::async, [] {
          SoundDevice device = openSoundDevice();
          // SDL frees the state it keeps for each thread only for the threads it started itself.
          SDL_TLSCleanup();
          return device;
      })) {}

SoundDeviceOpening::~SoundDeviceOpening() {
    if (std::optional<SoundDevice> untaken = wait()) {
        closeSoundDevice(*untaken);
    }
}

std::optional<SoundDevice> SoundDeviceOpening::take() {
    // get() leaves the future invalid, so valid() has to be tested before wait_for() may be
    // called.
    if (!opening_.valid() || opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return std::nullopt;
    }
    return opening_.get();
}

std::optional<SoundDevice> SoundDeviceOpening::wait() {
    if (!opening_.valid()) {
        return std::nullopt;
    }
    return opening_.get();
}

}  // namespace frontend::sdl
