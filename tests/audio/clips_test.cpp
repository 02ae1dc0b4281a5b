// Every clip the game lists in Audio/clips.json is there as Ogg Vorbis, decodes, and lasts as long as listed.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

const std::filesystem::path AUDIO_DIR = std::filesystem::path(STEPFALL_CONTENT_DIR) / "Audio";
const std::filesystem::path CLIP_LIST = AUDIO_DIR / "clips.json";
// A share of the listed length, not seconds: a clip listed at 60 s may be off by 1.2 s either way.
constexpr double LENGTH_TOLERANCE = 0.02;
constexpr double SHORTEST_CLIP_SECONDS = 0.1;
// A decoded clip that never gets louder than this (about -40 dBFS) would be heard as nothing.
constexpr float SILENT_PEAK = 0.01f;
// An upper limit for one call; the decoder may hand back fewer frames, so the loop counts what it
// really got.
constexpr int DECODE_CHUNK_FRAMES = 4096;

// With exceptions switched off, a missing or broken list gives a discarded value that is not an
// object. That matters because the list is also read while tests are being registered, where no
// test could report an exception.
nlohmann::json clipList() {
    std::ifstream file(CLIP_LIST);
    return nlohmann::json::parse(file, nullptr, false);
}

// Names with numeric lengths; anything else in the list is left to the list's own test.
std::map<std::string, double> listedLengths() {
    std::map<std::string, double> lengths;
    // Kept in a variable because items() only refers to the value, and a temporary would be gone
    // while the loop still ran.
    const nlohmann::json list = clipList();
    if (list.is_object()) {
        for (const auto& [name, length] : list.items()) {
            if (length.is_number()) {
                lengths[name] = length.get<double>();
            }
        }
    }
    return lengths;
}

std::vector<std::string> listedNames() {
    std::vector<std::string> names;
    for (const auto& entry : listedLengths()) {
        names.push_back(entry.first);
    }
    return names;
}

// What one decoding found. If the file cannot be opened, the defaults stay and seconds() gives 0.
// streamFrames is the length the stream declares, decodedFrames the number that really came out; a
// frame is one sample for each channel.
struct DecodedClip {
    bool opened = false;
    bool damaged = false;
    int channels = 0;
    long rate = 0;
    std::int64_t streamFrames = 0;
    std::int64_t decodedFrames = 0;
    float peak = 0.0f;

    double seconds() const { return rate > 0 ? static_cast<double>(decodedFrames) / static_cast<double>(rate) : 0.0; }
};

// Decodes the whole file, as the game's mixer would, rather than trusting the length in its header.
DecodedClip decode(const std::filesystem::path& path) {
    DecodedClip clip;
    OggVorbis_File file{};
    // Zero means success. On failure vorbisfile has closed the file itself, so this path needs no
    // ov_clear.
    if (ov_fopen(path.c_str(), &file) != 0) {
        return clip;
    }
    clip.opened = true;
    const vorbis_info* info = ov_info(&file, -1);
    clip.channels = info->channels;
    clip.rate = info->rate;
    clip.streamFrames = ov_pcm_total(&file, -1);
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        // Returns the samples per channel, 0 at the end, or a negative number for a hole or a bad
        // link. The buffers belong to the library and hold only until the next call, so they are
        // used up within this turn.
        const long frames = ov_read_float(&file, &pcm, DECODE_CHUNK_FRAMES, &section);
        if (frames == 0) {
            break;
        }
        if (frames < 0) {
            // Stops at the first damage, so decodedFrames counts only what came before it.
            clip.damaged = true;
            break;
        }
        for (int channel = 0; channel < clip.channels; ++channel) {
            for (long frame = 0; frame < frames; ++frame) {
                clip.peak = std::max(clip.peak, std::fabs(pcm[channel][frame]));
            }
        }
        clip.decodedFrames += frames;
    }
    ov_clear(&file);
    return clip;
}

DecodedClip decodeClip(const std::string& name) { return decode(AUDIO_DIR / (name + ".ogg")); }

// Entries without a numeric length are left out by listedLengths and so get no decoding test; this
// test is where they show up.
TEST(AudioContent, ListGivesEveryClipANumericLength) {
    const nlohmann::json list = clipList();
    ASSERT_TRUE(list.is_object()) << CLIP_LIST << " is missing or is not a JSON object";
    EXPECT_FALSE(list.empty());
    for (const auto& [name, length] : list.items()) {
        EXPECT_TRUE(length.is_number()) << "clip '" << name << "' has length " << length.dump();
    }
}

class ListedClip : public testing::TestWithParam<std::string> {};

TEST_P(ListedClip, DecodesToItsListedLength) {
    const std::string& name = GetParam();
    // The names come from the same listedLengths, so at() finds each of them as long as the list
    // does not change during the run.
    const double listed = listedLengths().at(name);
    const DecodedClip clip = decodeClip(name);
    // Ends the test here, as the defaults of an unopened clip would only add misleading failures.
    ASSERT_TRUE(clip.opened) << name << ".ogg is missing or is not Ogg Vorbis";
    EXPECT_FALSE(clip.damaged) << name << ".ogg has a hole or a broken link in its stream";
    EXPECT_EQ(clip.decodedFrames, clip.streamFrames) << "decoding ended before the end the stream declares";
    EXPECT_GT(clip.seconds(), SHORTEST_CLIP_SECONDS);
    EXPECT_NEAR(clip.seconds(), listed, listed * LENGTH_TOLERANCE) << "the engine times the clip by clips.json";
    EXPECT_GT(clip.peak, SILENT_PEAK) << "the clip decodes to silence";
}

// Test names may hold only letters, digits and underscores. Two clips that differ only in other
// characters would clash: a-b and a_b both become a_b. The lambda takes unsigned char because
// isalnum is undefined for negative values.
std::string testNameOf(const testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    std::replace_if(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) == 0; }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(AudioContent, ListedClip, testing::ValuesIn(listedNames()), testNameOf);

struct MinimumLength {
    std::string clip;
    double seconds;
    std::string why;
};

// The last row adds the shortest audible length to the skipped second, which makes 1.1 s.
const std::vector<MinimumLength> MINIMUM_LENGTHS = {
    {"giris", 60.0, "the lobby's music loops, and a short loop is soon heard as one"},
    {"track1", 60.0, "a level's music loops, and a short loop is soon heard as one"},
    {"track2", 60.0, "a level's music loops, and a short loop is soon heard as one"},
    {"track3", 60.0, "a level's music loops, and a short loop is soon heard as one"},
    {"olumYukari", 1.0 + SHORTEST_CLIP_SECONDS, "the game starts it 1 s in, and what is left must still be heard"},
};

TEST(AudioContent, ClipsPlayedLongOrFromTheMiddleAreLongEnough) {
    const auto lengths = listedLengths();
    for (const auto& row : MINIMUM_LENGTHS) {
        SCOPED_TRACE(row.clip);
        // Ends the whole test at a missing clip, since at() below would throw.
        ASSERT_TRUE(lengths.contains(row.clip)) << "clips.json does not list it";
        EXPECT_GE(lengths.at(row.clip), row.seconds) << row.why;
        // Checked apart from the listed length, because the tolerance would let a clip listed at
        // 60 s decode to 58.8 s.
        EXPECT_GE(decodeClip(row.clip).seconds(), row.seconds) << row.why;
    }
}

}  // namespace
