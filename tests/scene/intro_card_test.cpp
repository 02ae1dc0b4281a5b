// The intro card laid out on every kind of screen.
#include "scene/screen_sizes.h"

#include <gtest/gtest.h>

namespace {

class IntroCardLayout : public ::testing::TestWithParam<test::ScreenSize> {};

TEST_P(IntroCardLayout, TheMoonAndTheStarsKeepClearOfTheText) {
    test::GameHarness h;
    // The layout pass fills in the origins and sizes compared below, so it has to run before them.
    test::layOutFor(h, GetParam().pixels);
    const engine::UiRect& text = test::rectOf(h, "intro.text");
    EXPECT_TRUE(test::within(text, test::rectOf(h, "intro.card")));
    for (const char* decoration : {"intro.moon", "intro.stars"}) {
        // A gap or a shared edge on one axis is enough: a moon ending at x = 100 passes beside
        // text starting at x = 100.
        EXPECT_TRUE(test::apart(test::rectOf(h, decoration), text)) << decoration << " covers the text";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, IntroCardLayout, ::testing::ValuesIn(test::screenSizes()),
                         [](const auto& row) { return row.param.name; });

}  // namespace
