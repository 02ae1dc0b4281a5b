/*
 * Checks how a window's stored place becomes the place it opens at, and how that place survives
 * the preferences store. The table of cases calls placeToOpen alone, with displays given as plain
 * rectangles, so no real screen is needed. The two later tests go through a PrefsStore: one reads
 * a partly damaged file and passes the result on to placeToOpen, the other writes with
 * keepWindowPlace and reads back. Fields that are absent or unusable travel as empty optionals,
 * and placeToOpen fills the gaps.
 */
#include "frontend/window_place.h"

#include "engine/log.h"
#include "engine/prefs_store.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace frontend {

// Found by GoogleTest beside the type, for a failure that says which window it got.
void PrintTo(const WindowPlace& place, std::ostream* out);
void PrintTo(const WindowPlace& place, std::ostream* out) {
    *out << place.width << "x" << place.height << " at " << place.x << "," << place.y
         << (place.fullscreen ? ", full screen" : "");
}

}  // namespace frontend

namespace {

using frontend::DisplayArea;
using frontend::StoredWindowPlace;
using frontend::WindowPlace;

const DisplayArea LAPTOP{0, 0, 1920, 1050};
// A second screen to the laptop's right, taller, its top higher than the laptop's.
const DisplayArea MONITOR{1920, -200, 2560, 1400};
// Its 0,0 is not a wish for the corner: with no stored place the window is centred, and only the
// size is taken from here.
const WindowPlace ASKED{0, 0, 1280, 720, false};

struct OpenCase {
    std::string name;
    // Each field is optional on its own, so a row can hold a size with only half a position; {}
    // means nothing was stored.
    StoredWindowPlace stored;
    std::vector<DisplayArea> displays;
    WindowPlace opened;
};

class WindowPlaceToOpen : public ::testing::TestWithParam<OpenCase> {};

TEST_P(WindowPlaceToOpen, IsTheStoredOneOnADisplayThereIsNow) {
    EXPECT_EQ(frontend::placeToOpen(GetParam().stored, ASKED, GetParam().displays), GetParam().opened);
}

// Centring halves the space left over: (1920 - 1280) / 2 = 320 and (1050 - 720) / 2 = 165. The
// window across both screens spans x 1700 to 2900, 220 on the laptop and 980 on the monitor, so it
// moves to the monitor's left edge at 1920. One hanging off moves back just far enough: 1920 -
// 1000 = 920 and 1050 - 600 = 450.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPlaceToOpen,
    ::testing::Values(
        OpenCase{"NothingStoredOpensAsAskedCentred", {}, {LAPTOP}, {320, 165, 1280, 720, false}},
        OpenCase{"WhereItWasLeft", {100, 50, 1000, 600, false}, {LAPTOP}, {100, 50, 1000, 600, false}},
        OpenCase{"OnTheSecondScreen", {2500, 0, 1600, 900, false}, {LAPTOP, MONITOR}, {2500, 0, 1600, 900, false}},
        OpenCase{"AcrossBothOnTheOneItOverlapsMost", {1700, 100, 1200, 700, false}, {LAPTOP, MONITOR},
                 {1920, 100, 1200, 700, false}},
        OpenCase{"ItsScreenUnpluggedOntoTheFirstCentred", {2500, 0, 1600, 900, false}, {LAPTOP},
                 {160, 75, 1600, 900, false}},
        OpenCase{"HangingOffTheEdgeMovedOn", {1500, 800, 1000, 600, false}, {LAPTOP}, {920, 450, 1000, 600, false}},
        OpenCase{"LargerThanItsScreenShrunk", {0, 0, 3840, 2160, false}, {LAPTOP}, {0, 0, 1920, 1050, false}},
        OpenCase{"FullScreenKept", {100, 50, 1000, 600, true}, {LAPTOP}, {100, 50, 1000, 600, true}},
        OpenCase{"ASizeWithoutAPlaceCentred", {std::nullopt, 50, 1000, 600, std::nullopt}, {LAPTOP},
                 {460, 225, 1000, 600, false}},
        OpenCase{"NoDisplayToldAsStored", {100, 50, 1000, 600, false}, {}, {0, 0, 1000, 600, false}}),
    [](const auto& row) { return row.param.name; });

// A value no window can have is damage: that key is one log line and left out, the rest is used.
TEST(WindowPlaceStored, ADamagedKeyIsNamedOnceAndTheOthersKept) {
    test::TempDir data;
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the store opens the folder.
    std::ofstream(data.path() / "prefs.json") << R"({"player.last.level": 4, "window.x": 40, "window.y": 30,
        "window.width": -5, "window.height": 700, "window.fullscreen": 7})";
    engine::Log log;
    std::vector<std::string> lines;
    // Added before the store exists, so lines logged while it loads are caught too.
    log.addSink([&lines](std::string_view line) { lines.emplace_back(line); });
    engine::PrefsStore prefs(data.path(), log);
    const StoredWindowPlace stored = frontend::readWindowPlace(prefs);
    EXPECT_EQ(stored.x, 40);
    EXPECT_EQ(stored.y, 30);
    EXPECT_EQ(stored.width, std::nullopt);
    EXPECT_EQ(stored.height, 700);
    EXPECT_EQ(stored.fullscreen, std::nullopt);
    // Counts lines, not mentions: a line naming the key twice still counts once.
    const auto logged = [&lines](std::string_view key) {
        return std::count_if(lines.begin(), lines.end(),
                             [key](const std::string& line) { return line.find(key) != std::string::npos; });
    };
    EXPECT_EQ(logged("window.width"), 1);
    EXPECT_EQ(logged("window.fullscreen"), 1);
    EXPECT_EQ(logged("window.height"), 0);
    EXPECT_EQ(prefs.getInt("player.last.level"), 4) << "the progress beside it stays";
    const WindowPlace opened = frontend::placeToOpen(stored, ASKED, {LAPTOP});
    EXPECT_EQ(opened, (WindowPlace{40, 30, 1280, 700, false})) << "the asked width stands in for the damaged one";
}

// Full screen keeps the place and size the window goes back to, and is read back as it was kept.
TEST(WindowPlaceStored, KeptAndReadBackAndFullScreenKeepsTheWindowedPlace) {
    test::TestEngine engine;
    engine::PrefsStore& prefs = engine->prefs();
    frontend::keepWindowPlace(prefs, {200, 100, 1100, 640, false});
    // Only the full screen flag of this second call may reach the store; its 0,0 and 1920x1080
    // must not replace the windowed values.
    frontend::keepWindowPlace(prefs, {0, 0, 1920, 1080, true});
    const StoredWindowPlace stored = frontend::readWindowPlace(prefs);
    EXPECT_EQ(stored.x, 200);
    EXPECT_EQ(stored.y, 100);
    EXPECT_EQ(stored.width, 1100);
    EXPECT_EQ(stored.height, 640);
    EXPECT_EQ(stored.fullscreen, true);
    EXPECT_TRUE(engine.log().empty());
}

}  // namespace
