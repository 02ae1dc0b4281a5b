#include "frontend/window_place.h"

#include "support/test_engine.h"

#include <gtest/gtest.h>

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
const WindowPlace ASKED{0, 0, 1280, 720, false};

struct OpenCase {
    std::string name;
    StoredWindowPlace stored;
    std::vector<DisplayArea> displays;
    WindowPlace opened;
};

class WindowPlaceToOpen : public ::testing::TestWithParam<OpenCase> {};

TEST_P(WindowPlaceToOpen, IsTheStoredOneOnADisplayThereIsNow) {
    EXPECT_EQ(frontend::placeToOpen(GetParam().stored, ASKED, GetParam().displays), GetParam().opened);
}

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
    test::TestEngine engine;
    engine::PrefsStore& prefs = engine->prefs();
    prefs.setInt(frontend::WINDOW_X_KEY, 40);
    prefs.setInt(frontend::WINDOW_Y_KEY, 30);
    prefs.setInt(frontend::WINDOW_WIDTH_KEY, -5);
    prefs.setInt(frontend::WINDOW_HEIGHT_KEY, 700);
    prefs.setInt(frontend::WINDOW_FULLSCREEN_KEY, 7);
    const StoredWindowPlace stored = frontend::readWindowPlace(prefs, engine->log());
    EXPECT_EQ(stored.x, 40);
    EXPECT_EQ(stored.y, 30);
    EXPECT_EQ(stored.width, std::nullopt);
    EXPECT_EQ(stored.height, 700);
    EXPECT_EQ(stored.fullscreen, std::nullopt);
    EXPECT_TRUE(engine.logContains("\"window.width\" holds -5"));
    EXPECT_TRUE(engine.logContains("\"window.fullscreen\" holds 7"));
    const WindowPlace opened = frontend::placeToOpen(stored, ASKED, {LAPTOP});
    EXPECT_EQ(opened, (WindowPlace{40, 30, 1280, 700, false})) << "the asked width stands in for the damaged one";
}

// Full screen keeps the place and size the window goes back to, and is read back as it was kept.
TEST(WindowPlaceStored, KeptAndReadBackAndFullScreenKeepsTheWindowedPlace) {
    test::TestEngine engine;
    engine::PrefsStore& prefs = engine->prefs();
    frontend::keepWindowPlace(prefs, {200, 100, 1100, 640, false});
    frontend::keepWindowPlace(prefs, {0, 0, 1920, 1080, true});
    const StoredWindowPlace stored = frontend::readWindowPlace(prefs, engine->log());
    EXPECT_EQ(stored.x, 200);
    EXPECT_EQ(stored.y, 100);
    EXPECT_EQ(stored.width, 1100);
    EXPECT_EQ(stored.height, 640);
    EXPECT_EQ(stored.fullscreen, true);
    EXPECT_TRUE(engine.log().empty());
}

}  // namespace
