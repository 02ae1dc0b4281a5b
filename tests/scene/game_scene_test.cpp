// The game screen's own parts laid out on every kind of screen.
#include "game/game_script.h"
#include "scene/screen_sizes.h"

#include <gtest/gtest.h>

namespace {

class GameOverTextLayout : public ::testing::TestWithParam<test::ScreenSize> {};

TEST_P(GameOverTextLayout, ThePlateAndItsWordsStayOnTheScreen) {
    test::GameHarness h;
    const engine::Vec2 canvas = test::layOutFor(h, GetParam().pixels);
    const engine::UiRect& plate = test::rectOf(h, "gameOver.text");
    EXPECT_TRUE(test::within(plate, engine::Vec2(0.0f), canvas));
    const engine::UiRect& words = test::rectOf(h, "gameOver.words");
    EXPECT_TRUE(test::within(words, plate));
    // within also accepts edges that touch, so this strict width check is what rules out words
    // exactly as wide as the plate.
    EXPECT_LT(words.laidOutSize.x, plate.laidOutSize.x) << "the words keep clear of the plate's edges";
    // Comparing addresses shows that the object found by name is the very one the rules hold as
    // their game-over text, not another with the same content.
    EXPECT_EQ(&words.object(), &h.game().rules.gameOverText->object()) << "the words of the loss";
}

INSTANTIATE_TEST_SUITE_P(Screens, GameOverTextLayout, ::testing::ValuesIn(test::screenSizes()),
                         [](const auto& row) { return row.param.name; });

}  // namespace
