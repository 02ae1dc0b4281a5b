/*
 * Checks what pictureStyle gives back for a picture. Base, icon and crossing-out are compared from
 * one table, run as a parameterised suite so that each row passes or fails under its own name. The
 * plain tests after it take the fields the table leaves out: shading, pose, wordMark and starry.
 * Everything is a plain call on an engine::Picture value, so no window or GL context is opened
 * here.
 */
#include "frontend/gl/picture_library.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using frontend::gl::PictureBase;
using frontend::gl::PictureIcon;

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores. Two rows may share a picture, as introMoon and moon do.
struct PictureCase {
    std::string name;
    engine::Picture picture;
    PictureBase base;
    PictureIcon icon;
    bool crossedOut;
};

// The plain tests below use the same suite name without this fixture. GoogleTest accepts that
// because the rows run as Pictures/PictureStyleTest, which is a suite of its own.
class PictureStyleTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureStyleTest, NamesGetTheirShapes) {
    const frontend::gl::PictureStyle style = frontend::gl::pictureStyle(GetParam().picture);
    EXPECT_EQ(style.base, GetParam().base);
    EXPECT_EQ(style.icon, GetParam().icon);
    // musicOn and musicOff both expect the Note icon and no base, so of the three fields this flag
    // alone tells them apart.
    EXPECT_EQ(style.crossedOut, GetParam().crossedOut);
}

// The rows are written by hand, not drawn from the enum, so a new picture is covered only once it
// has a row here. The logo expects neither base nor icon; its mark is wordMark, checked further
// down.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureStyleTest,
    ::testing::Values(PictureCase{"soundButton", engine::Picture::AudioButton, PictureBase::Circle, PictureIcon::None, false},
                      PictureCase{"panel", engine::Picture::AudioPanel, PictureBase::RoundedRectangle, PictureIcon::None, false},
                      PictureCase{"switch", engine::Picture::AudioSwitch, PictureBase::RoundedRectangle, PictureIcon::None, false},
                      PictureCase{"musicOn", engine::Picture::MusicOn, PictureBase::None, PictureIcon::Note, false},
                      PictureCase{"musicOff", engine::Picture::MusicOff, PictureBase::None, PictureIcon::Note, true},
                      PictureCase{"soundOff", engine::Picture::SoundOff, PictureBase::None, PictureIcon::Speaker, true},
                      PictureCase{"hand", engine::Picture::Hand, PictureBase::None, PictureIcon::Hand, false},
                      PictureCase{"arrow", engine::Picture::Arrow, PictureBase::None, PictureIcon::Arrow, false},
                      PictureCase{"introBackground", engine::Picture::IntroBackground, PictureBase::Rectangle, PictureIcon::None, false},
                      PictureCase{"playButton", engine::Picture::PlayButton, PictureBase::Circle, PictureIcon::Play, false},
                      PictureCase{"storeButton", engine::Picture::StoreButton, PictureBase::Circle, PictureIcon::Bag, false},
                      PictureCase{"goLevelButton", engine::Picture::GoLevelButton, PictureBase::RoundedRectangle, PictureIcon::Play, false},
                      PictureCase{"introMoon", engine::Picture::Moon, PictureBase::None, PictureIcon::Moon, false},
                      PictureCase{"introStars", engine::Picture::Stars, PictureBase::None, PictureIcon::Stars, false},
                      PictureCase{"logo", engine::Picture::Logo, PictureBase::None, PictureIcon::None, false},
                      PictureCase{"moon", engine::Picture::Moon, PictureBase::None, PictureIcon::Moon, false},
                      PictureCase{"sleeper", engine::Picture::Sleeper3, PictureBase::None, PictureIcon::Sleeper, false},
                      PictureCase{"bear", engine::Picture::Bear, PictureBase::None, PictureIcon::Bear, false},
                      PictureCase{"bearEye", engine::Picture::BearEye, PictureBase::Circle, PictureIcon::None, false},
                      PictureCase{"shade", engine::Picture::GameOverShade, PictureBase::Rectangle, PictureIcon::None, false},
                      PictureCase{"restart", engine::Picture::RestartButton, PictureBase::RoundedRectangle, PictureIcon::Restart, false},
                      PictureCase{"levels", engine::Picture::LevelsButton, PictureBase::RoundedRectangle, PictureIcon::Grid, false},
                      PictureCase{"back", engine::Picture::BackButton, PictureBase::RoundedRectangle, PictureIcon::Back, false},
                      PictureCase{"undo", engine::Picture::UndoButton, PictureBase::RoundedRectangle, PictureIcon::Undo, false},
                      PictureCase{"soundOn", engine::Picture::SoundOn, PictureBase::None, PictureIcon::Speaker, false},
                      PictureCase{"none", engine::Picture::None, PictureBase::Rectangle, PictureIcon::None, false},
                      PictureCase{"levelButton", engine::Picture::LevelButton, PictureBase::RoundedRectangle, PictureIcon::None, false}),
    [](const auto& row) { return row.param.name; });

// The table's "none" row fixes the Rectangle base; this adds that its shading is exactly zero.
TEST(PictureStyleTest, AnUnnamedPictureIsAFlatFill) {
    EXPECT_EQ(frontend::gl::pictureStyle(engine::Picture::None).shading, 0.0f);
}

// The pose runs from 0 at the first picture to 1 at index 7. Both ends are compared exactly, so
// they must come out as 0.0f and 1.0f without rounding; in between, picture 4 must be further on
// than picture 3.
TEST(PictureStyleTest, TheSleeperWakesUpPictureByPicture) {
    EXPECT_EQ(frontend::gl::pictureStyle(engine::sleeperPicture(0)).pose, 0.0f);
    EXPECT_GT(frontend::gl::pictureStyle(engine::sleeperPicture(4)).pose, frontend::gl::pictureStyle(engine::sleeperPicture(3)).pose);
    EXPECT_EQ(frontend::gl::pictureStyle(engine::sleeperPicture(7)).pose, 1.0f);
    // An index far past the last picture gives the fully awake pose, the same as index 7.
    EXPECT_EQ(frontend::gl::pictureStyle(engine::sleeperPicture(99)).pose, 1.0f);
}

// Moon has no base either, so a missing base alone must not turn wordMark on.
TEST(PictureStyleTest, OnlyTheLogoWritesTheName) {
    EXPECT_TRUE(frontend::gl::pictureStyle(engine::Picture::Logo).wordMark);
    EXPECT_FALSE(frontend::gl::pictureStyle(engine::Picture::Moon).wordMark);
}

// GameOverShade has a Rectangle base in the table and still expects no stars, so that base alone
// must not switch them on.
TEST(PictureStyleTest, OnlyTheNightBehindIsStarry) {
    EXPECT_TRUE(frontend::gl::pictureStyle(engine::Picture::NightSky).starry);
    EXPECT_TRUE(frontend::gl::pictureStyle(engine::Picture::CreditsBackground).starry);
    EXPECT_FALSE(frontend::gl::pictureStyle(engine::Picture::GameOverShade).starry);
    EXPECT_FALSE(frontend::gl::pictureStyle(engine::Picture::Cover).starry);
    EXPECT_FALSE(frontend::gl::pictureStyle(engine::Picture::LevelButton).starry);
}

}  // namespace
