#pragma once
// The sound device SDL2_mixer plays on, opened on a thread of its own: when no device answers,
// SDL's probe of the sound drivers sleeps for a tenth of a second, and the first frame must not
// wait for it.

#include <future>
#include <optional>
#include <string>

namespace frontend::sdl {

// What opening the device found.
struct SoundDevice {
    bool open = false;
    // Why there is none, in SDL's words.
    std::string problem;
    int frequency = 44100;
    // Bytes of one sample frame of every output channel.
    int frameBytes = 4;
    // SDL's dummy driver: open, but nothing is heard.
    bool dummy = false;
};

// Opens the device on the calling thread; the audio subsystem stays up while it is open.
SoundDevice openSoundDevice();
// Closes what openSoundDevice() opened.
void closeSoundDevice(const SoundDevice& device);

class SoundDeviceOpening final {
public:
    // Starts opening the device.
    SoundDeviceOpening();
    // Waits for the opening; closes a device that was opened and never taken.
    ~SoundDeviceOpening();
    SoundDeviceOpening(const SoundDeviceOpening&) = delete;
    SoundDeviceOpening& operator=(const SoundDeviceOpening&) = delete;

    // The device once the opening is done (open or not), given once; nothing before then or after.
    std::optional<SoundDevice> take();
    // The same, waiting for the opening to finish.
    std::optional<SoundDevice> wait();

private:
    std::future<SoundDevice> opening_;
};

}  // namespace frontend::sdl
