/*
 * Checks how frontend::gl::pictureStyle turns a picture's name into the base, icon and flags it is
 * drawn with. A table of rows drives one parameterized test that compares base, icon and
 * crossedOut for each name. The plain tests after it cover the remaining fields, shading, pose,
 * wordMark and starry, on a few names each. Every check calls the function afresh with a literal
 * name and shares no state, so the tests can run in any order.
 */
#include "frontend/gl/picture_library.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using frontend::gl::PictureBase;
using frontend::gl::PictureIcon;

// One row: a picture name and the three style fields expected for it. The fields are filled by
// position in the table, so a new one belongs at the end or every row has to change.
struct PictureCase {
    // Becomes the suffix of the test's name, so it must be non-empty, unique and made of letters,
    // digits or underscores. It is kept apart from the picture because a picture name may be
    // empty, as in the row "none".
    std::string name;
    std::string picture;
    PictureBase base;
    PictureIcon icon;
    bool crossedOut;
};

class PictureStyleTest : public ::testing::TestWithParam<PictureCase> {};

// Uses EXPECT rather than ASSERT, so one run reports every field that differs for a row.
TEST_P(PictureStyleTest, NamesGetTheirShapes) {
    const frontend::gl::PictureStyle style = frontend::gl::pictureStyle(GetParam().picture);
    EXPECT_EQ(style.base, GetParam().base);
    EXPECT_EQ(style.icon, GetParam().icon);
    EXPECT_EQ(style.crossedOut, GetParam().crossedOut);
}

// Similar names can differ in shape: "audioButton" is a circle while "levelButton" is a rounded
// rectangle, so the ending alone does not settle the base. "musicOn" and "musicOff" share the note
// and differ in crossedOut alone. The closing lambda names each test after its row, giving for
// example Pictures/PictureStyleTest.NamesGetTheirShapes/panel.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureStyleTest,
    ::testing::Values(PictureCase{"soundButton", "audioButton", PictureBase::Circle, PictureIcon::None, false},
                      PictureCase{"panel", "audioPanel", PictureBase::RoundedRectangle, PictureIcon::None, false},
                      PictureCase{"switch", "audioSwitch", PictureBase::RoundedRectangle, PictureIcon::None, false},
                      PictureCase{"musicOn", "musicOn", PictureBase::None, PictureIcon::Note, false},
                      PictureCase{"musicOff", "musicOff", PictureBase::None, PictureIcon::Note, true},
                      PictureCase{"soundOff", "soundOff", PictureBase::None, PictureIcon::Speaker, true},
                      PictureCase{"hand", "hand", PictureBase::None, PictureIcon::Hand, false},
                      PictureCase{"arrow", "arrow", PictureBase::None, PictureIcon::Arrow, false},
                      PictureCase{"background", "levelBackground", PictureBase::Rectangle, PictureIcon::None, false},
                      PictureCase{"playButton", "playButton", PictureBase::Circle, PictureIcon::Play, false},
                      PictureCase{"storeButton", "storeButton", PictureBase::Circle, PictureIcon::Bag, false},
                      PictureCase{"goLevelButton", "goLevelButton", PictureBase::RoundedRectangle, PictureIcon::Play, false},
                      PictureCase{"introMoon", "introMoon", PictureBase::None, PictureIcon::Moon, false},
                      PictureCase{"introStars", "introStars", PictureBase::None, PictureIcon::Stars, false},
                      PictureCase{"logo", "logo", PictureBase::None, PictureIcon::None, false},
                      PictureCase{"moon", "moon", PictureBase::None, PictureIcon::Moon, false},
                      PictureCase{"sleeper", "kiraWake3", PictureBase::None, PictureIcon::Sleeper, false},
                      PictureCase{"bear", "bear", PictureBase::None, PictureIcon::Bear, false},
                      PictureCase{"bearEye", "bearEye", PictureBase::Circle, PictureIcon::None, false},
                      PictureCase{"shade", "gameOverShade", PictureBase::Rectangle, PictureIcon::None, false},
                      PictureCase{"restart", "restartButton", PictureBase::RoundedRectangle, PictureIcon::Restart, false},
                      PictureCase{"levels", "levelsButton", PictureBase::RoundedRectangle, PictureIcon::Grid, false},
                      PictureCase{"back", "backButton", PictureBase::RoundedRectangle, PictureIcon::Back, false},
                      PictureCase{"undo", "undoButton", PictureBase::RoundedRectangle, PictureIcon::Undo, false},
                      PictureCase{"soundOn", "soundOn", PictureBase::None, PictureIcon::Speaker, false},
                      PictureCase{"none", "", PictureBase::Rectangle, PictureIcon::None, false},
                      PictureCase{"circle", "dotSmall", PictureBase::Circle, PictureIcon::None, false},
                      PictureCase{"unknown", "levelButton", PictureBase::RoundedRectangle, PictureIcon::None, false}),
    [](const auto& row) { return row.param.name; });

// Plain TESTs can share the fixture's name because the parameterized ones are registered under the
// prefix "Pictures/".
TEST(PictureStyleTest, AnUnnamedPictureIsAFlatFill) {
    EXPECT_EQ(frontend::gl::pictureStyle("").shading, 0.0f);
}

TEST(PictureStyleTest, TheSleeperWakesUpPictureByPicture) {
    EXPECT_EQ(frontend::gl::pictureStyle("kiraWake0").pose, 0.0f);
    // Compares two neighbours in the middle of the run, so a pose that merely jumped from 0 to 1
    // at one end would fail.
    EXPECT_GT(frontend::gl::pictureStyle("kiraWake4").pose, frontend::gl::pictureStyle("kiraWake3").pose);
    EXPECT_EQ(frontend::gl::pictureStyle("kiraWake7").pose, 1.0f);
    // A number past the last step stays at 1: 99 gives the same pose as 7.
    EXPECT_EQ(frontend::gl::pictureStyle("kiraWake99").pose, 1.0f);
}

TEST(PictureStyleTest, OnlyTheLogoWritesTheName) {
    EXPECT_TRUE(frontend::gl::pictureStyle("logo").wordMark);
    EXPECT_FALSE(frontend::gl::pictureStyle("moon").wordMark);
}

TEST(PictureStyleTest, OnlyTheNightBehindIsStarry) {
    EXPECT_TRUE(frontend::gl::pictureStyle("nightSky").starry);
    EXPECT_TRUE(frontend::gl::pictureStyle("creditsBackground").starry);
    // A rectangle in the table above, yet without stars: the base shape does not decide this flag.
    EXPECT_FALSE(frontend::gl::pictureStyle("gameOverShade").starry);
    EXPECT_FALSE(frontend::gl::pictureStyle("cover").starry);
    EXPECT_FALSE(frontend::gl::pictureStyle("levelButton").starry);
}

}  // namespace
