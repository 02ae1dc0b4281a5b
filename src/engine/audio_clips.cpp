/*
 * Hands out one shared clip per name and fills in its length from a JSON list in the resources. A
 * request looks among the clips already made first, and only a new name consults the lengths,
 * which the first such request loads. Faults in the list are logged and never stop a request: the
 * clip then has length 0.
 */
#include "engine/audio_clips.h"

#include "engine/json.h"
#include "engine/log.h"
#include "engine/resources.h"

#include <cmath>

namespace engine {

namespace {
std::string faultLine(std::string_view reason) { return std::string(AUDIO_CLIPS_RESOURCE) + ": " + std::string(reason); }
}  // namespace

AudioClips::AudioClips(const Resources& resources, Log& log) : resources_(resources), log_(log) {}

// Read on the first request rather than at start-up: a run that plays nothing never needs the list.
void AudioClips::readLengths() {
    // Set before anything can fail, so a missing or malformed list is logged once and not read
    // again.
    lengthsRead_ = true;
    Json document;
    try {
        const std::optional<std::string> text = resources_.text(AUDIO_CLIPS_RESOURCE);
        if (!text) {
            log_.write(faultLine("missing; every clip has length 0"));
            return;
        }
        document = parseJson(AUDIO_CLIPS_RESOURCE, *text);
    } catch (const ContentFault& fault) {
        log_.write(fault.what());
        return;
    }
    if (!document.is_object()) {
        log_.write(faultLine("expected an object of clip name -> length in seconds, found " +
                             describeJsonType(document)));
        return;
    }
    for (const auto& [name, length] : document.items()) {
        // The type test comes first, so get() runs only on a number.
        const bool usable = length.is_number() && std::isfinite(length.get<double>()) && length.get<double>() >= 0.0;
        if (!usable) {
            // Listed, so said once here rather than again at every request.
            log_.write(faultLine("key \"" + name + "\": the length must be a number of seconds, 0 or more (found " +
                                 describeJsonType(length) + "); the clip has length 0"));
        }
        // An unusable entry is stored as 0, not skipped, so clip() finds the name and doesn't also
        // report it as unlisted.
        lengths_.insert_or_assign(name, usable ? length.get<float>() : 0.0f);
    }
}

std::shared_ptr<AudioClip> AudioClips::clip(std::string_view name) {
    if (const auto known = clips_.find(name); known != clips_.end()) {
        return known->second;
    }
    if (!lengthsRead_) {
        readLengths();
    }
    auto made = std::make_shared<AudioClip>();
    made->name = name;
    if (const auto listed = lengths_.find(name); listed != lengths_.end()) {
        made->length = listed->second;
    } else {
        log_.write(faultLine("no clip named '" + std::string(name) + "'; it has length 0"));
    }
    // Unlisted names are kept too, so a repeated request returns above without a second log line.
    clips_.emplace(std::string(name), made);
    return made;
}

}  // namespace engine
