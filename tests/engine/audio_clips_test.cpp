/*
 * Checks the lookup of audio clips by name against a clip list written to a temporary content
 * folder. Each test builds a ClipLibrary with some list text, asks for clips, and compares their
 * lengths and the log lines gathered by a sink. One group covers a good list and names it lacks,
 * and a table of bad lists covers a missing file, broken JSON, a wrong top-level type and bad
 * lengths. Both the clips and the complaints are kept between requests, so asking twice must not
 * log twice.
 */
#include "engine/audio_clips.h"

#include "engine/log.h"
#include "engine/resources.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// A content folder holding only Audio/clips.json with the given text (or no file at all).
struct ClipLibrary {
    // The members are built before this body runs, so AudioClips already exists when the list is
    // written and the sink is added. The tests therefore hold only if the list is read on a later
    // request, not in the AudioClips constructor.
    explicit ClipLibrary(std::optional<std::string> clipsText) {
        if (clipsText) {
            std::filesystem::create_directories(content.path() / "Audio");
            std::ofstream(content.path() / "Audio/clips.json") << *clipsText;
        }
        // The sink keeps this object's address, so a ClipLibrary must stay where it was built
        // while its log is in use.
        log.addSink([this](std::string_view line) { lines.emplace_back(line); });
    }

    test::TempDir content;
    engine::Resources resources{content.path()};
    engine::Log log;
    std::vector<std::string> lines;
    engine::AudioClips clips{resources, log};
};

TEST(AudioClips, ListedClipsGetTheirLengthsAndEveryRequestTheSameClip) {
    ClipLibrary library(R"({"tap": 0.25, "music": 96})");
    const auto tap = library.clips.clip("tap");
    EXPECT_EQ(tap->name, "tap");
    EXPECT_EQ(tap->length, 0.25f);
    EXPECT_FALSE(tap->loaded);
    EXPECT_EQ(library.clips.clip("music")->length, 96.0f);
    tap->loaded = true;
    EXPECT_EQ(library.clips.clip("tap"), tap) << "the loaded state is shared by every source of the clip";
    EXPECT_TRUE(library.lines.empty());
}

TEST(AudioClips, AnUnlistedNameGivesASilentClipAndOneLogLine) {
    ClipLibrary library(R"({"tap": 0.25})");
    EXPECT_EQ(library.clips.clip("thunder")->length, 0.0f);
    // The second request for the same unknown name must add no line, so the count below stays at
    // 1.
    library.clips.clip("thunder");
    ASSERT_EQ(library.lines.size(), 1u);
    EXPECT_EQ(library.lines[0], "Audio/clips: no clip named 'thunder'; it has length 0");
}

struct BadListCase {
    std::string name;
    std::optional<std::string> text;
    // How each log line begins, in order.
    std::vector<std::string> expectedLines;
    float tapLength;
};

class AudioClipsBadList : public ::testing::TestWithParam<BadListCase> {};

TEST_P(AudioClipsBadList, SaysWhatIsWrongOnceAndKeepsTheGoodEntries) {
    const BadListCase& row = GetParam();
    ClipLibrary library(row.text);
    EXPECT_EQ(library.clips.clip("tap")->length, row.tapLength);
    // Together with the request above, this asks for "tap" twice, so a complaint repeated on each
    // request would make the line count too high.
    library.clips.clip("tap");
    library.clips.clip("music");
    ASSERT_EQ(library.lines.size(), row.expectedLines.size());
    for (std::size_t i = 0; i < row.expectedLines.size(); ++i) {
        // Only the beginning is compared, which lets the NotJson row stop at "column " and leave
        // the parser's own wording open.
        EXPECT_TRUE(library.lines[i].starts_with(row.expectedLines[i])) << library.lines[i];
    }
}

constexpr const char* NO_TAP = "Audio/clips: no clip named 'tap'; it has length 0";
constexpr const char* NO_MUSIC = "Audio/clips: no clip named 'music'; it has length 0";

INSTANTIATE_TEST_SUITE_P(
    Rows, AudioClipsBadList,
    ::testing::Values(
        BadListCase{"Missing", std::nullopt, {"Audio/clips: missing; every clip has length 0", NO_TAP, NO_MUSIC}, 0.0f},
        BadListCase{"NotJson", "{\"tap\": 0.25,\n  \"music\" 96}",
                    {"Audio/clips: not valid JSON at line 2, column ", NO_TAP, NO_MUSIC}, 0.0f},
        BadListCase{"NotAnObject", "[0.25]",
                    {"Audio/clips: expected an object of clip name -> length in seconds, found an array", NO_TAP,
                     NO_MUSIC},
                    0.0f},
        BadListCase{"LengthNotANumber", R"({"music": "long", "tap": 0.25})",
                    {"Audio/clips: key \"music\": the length must be a number of seconds, 0 or more (found a text); "
                     "the clip has length 0"},
                    0.25f},
        BadListCase{"NegativeLength", R"({"music": -1, "tap": 0.25})",
                    {"Audio/clips: key \"music\": the length must be a number of seconds, 0 or more (found a number); "
                     "the clip has length 0"},
                    0.25f}),
    [](const auto& row) { return row.param.name; });

}  // namespace
