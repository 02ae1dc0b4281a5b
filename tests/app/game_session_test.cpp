// What the window asks of the game session besides input: a gamepad's Start presses the sound
// control by its name, where that control shows.
#include "screens/flow_stage.h"

#include <gtest/gtest.h>

namespace {

TEST(GameSessionClick, PressesTheNamedControlOnlyWhereItShows) {
    test::FlowStage s;
    s.h.frames(2);
    EXPECT_FALSE(s.h.session().clickButton("no.such.control"));
    s.enterLevelSelect();
    engine::SceneObject* panel = s.h.engine().scene().find("audio.panel");
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->activeInHierarchy());
    EXPECT_TRUE(s.h.session().clickButton("audio.button"));
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_TRUE(s.h.session().clickButton("audio.button"));
    EXPECT_FALSE(panel->activeInHierarchy()) << "Start again closes it, as the control does";
}

}  // namespace
