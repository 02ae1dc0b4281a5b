#pragma once
// The library of sounds: one clip per name, its length read from the content's list of clips.

#include "engine/audio_clip.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Log;
class Resources;

// A JSON object of clip name -> length in seconds: {"tap": 0.25, "music": 96.0}.
inline constexpr std::string_view AUDIO_CLIPS_RESOURCE = "Audio/clips";

class AudioClips final {
public:
    AudioClips(const Resources& resources, Log& log);

    // The clip of that name; every request for a name gets the same clip. A name the list lacks
    // gives a clip of length 0, and one log line.
    std::shared_ptr<AudioClip> clip(std::string_view name);

private:
    void readLengths();

    const Resources& resources_;
    Log& log_;
    bool lengthsRead_ = false;
    std::map<std::string, float, std::less<>> lengths_;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_;
};

}  // namespace engine
