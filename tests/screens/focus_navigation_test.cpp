// The screens without a pointer: keys (and a gamepad, which comes as keys) walk a focus over the
// controls of the screen in front and the select button presses the focused one.
#include "animation/credits_animation.h"
#include "data/run_state.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "screens/flow_stage.h"
#include "screens/screens_messages.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using app::ScriptKey;
using test::FlowStage;

// Walks the whole tree depth first and, unlike collectPressable, does not stop at inactive
// objects, so a focus left behind on a hidden control is found too.
void collectFocused(const engine::SceneObject& object, std::vector<std::string>& names) {
    if (const auto* button = object.getComponent<engine::Button>(); button != nullptr && button->focused) {
        names.push_back(object.name());
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        collectFocused(object.child(i), names);
    }
}

// The focused controls' names, "" for none; never more than one.
std::string focused(FlowStage& s) {
    std::vector<std::string> names;
    collectFocused(*s.h.engine().canvas(), names);
    // This check does not end the test, so with two focused controls the failure is recorded and
    // the first one in tree order is still returned.
    EXPECT_LE(names.size(), 1u);
    return names.empty() ? "" : names.front();
}

// Each key in its own frame; the focus after each.
std::vector<std::string> walk(FlowStage& s, const std::vector<ScriptKey>& keys) {
    std::vector<std::string> seen;
    for (ScriptKey key : keys) {
        s.h.key(key);
        seen.push_back(focused(s));
    }
    return seen;
}

TEST(FocusNavigation, TheLobbyShowsNoFocusUntilAKeyThenWalksItsControlsInOrder) {
    FlowStage s;
    s.h.frames(2);
    EXPECT_EQ(focused(s), "");
    // Nine keys give nine entries. The first Right only shows the focus, the next two step to the
    // store and the editor, and Down steps on like Right. Up steps back like Left, so the order
    // proved is credits, play, store, editor, sound.
    const std::vector<std::string> expected = {"lobby.play",   "lobby.store", "lobby.editor",  "audio.button", "lobby.editor",
                                               "lobby.store",  "lobby.play",  "lobby.credits", "lobby.play"};
    EXPECT_EQ(walk(s, {ScriptKey::Right, ScriptKey::Right, ScriptKey::Right, ScriptKey::Down, ScriptKey::Left,
                       ScriptKey::Left, ScriptKey::Up, ScriptKey::Left, ScriptKey::Right}),
              expected)
        << "the first key shows the focus on the play control; the sound control comes last; the ends stop it";
}

TEST(FocusNavigation, SelectOnTheLobbyPressesThePlayControl) {
    FlowStage s;
    s.h.frames(2);
    // No focus is showing yet: Select as the very first key already presses the control the focus
    // would start on.
    s.h.key(ScriptKey::Select);
    EXPECT_EQ(s.count(screens::GO_LOBBY_TO_LEVEL_MESSAGE), 1);
    ASSERT_TRUE(
        s.h.framesUntil([&] { return s.game().navigation.levelObject->activeSelf() && !s.transition().lobbyToLevel; }));
}

TEST(FocusNavigation, TheLevelListStartsAtTheNewestOpenLevelAndPassesOverTheLockedOnesToItsOwnControls) {
    test::TempDir data;
    // Two completed levels open levels 1 to 3, so 3 is the newest open one and 4 to 6 are locked.
    test::storeProgress(data.path(), 2);
    FlowStage s("flow", data.path());
    s.enterLevelSelect();
    EXPECT_EQ(focused(s), "") << "the pointer brought the list";
    // The first Left only shows the focus on 3. Right then goes straight to the back control, the
    // next two Lefts give 3 and 2, Up gives 1, and the last Left finds the end and stays on 1.
    const std::vector<std::string> expected = {"3", "levels.back", "3", "2", "1", "1"};
    EXPECT_EQ(walk(s, {ScriptKey::Left, ScriptKey::Right, ScriptKey::Left, ScriptKey::Left, ScriptKey::Up,
                       ScriptKey::Left}),
              expected)
        << "right of the newest open level, past the closed ones, the list's own controls";
    // From 1 this moves to 2, so the level selected below is the focused one and not the newest,
    // 3.
    s.h.key(ScriptKey::Right);
    s.h.key(ScriptKey::Select);
    EXPECT_EQ(data::runState(s.h.engine()).selectedLevel, 2);
}

TEST(FocusNavigation, APressOfThePointerHidesTheFocus) {
    FlowStage s;
    s.h.frames(2);
    s.h.key(ScriptKey::Down);
    ASSERT_EQ(focused(s), "lobby.play");
    s.h.swipe({10.0f, 10.0f}, {12.0f, 12.0f});
    EXPECT_EQ(focused(s), "");
    s.h.key(ScriptKey::Right);
    EXPECT_EQ(focused(s), "lobby.play") << "shown again where it was, not moved";
}

TEST(FocusNavigation, KeysWaitWhileATransitionPlays) {
    FlowStage s;
    s.h.frames(2);
    s.h.click("lobby.play");
    // Guards the test: the keys below mean something only if they arrive while the transition is
    // still running.
    ASSERT_TRUE(s.transition().anyTransitionPlaying());
    s.h.key(ScriptKey::Left);
    s.h.key(ScriptKey::Select);
    EXPECT_EQ(focused(s), "");
    EXPECT_EQ(data::runState(s.h.engine()).selectedLevel, 0) << "no level was picked under the cover";
}

TEST(FocusNavigation, TheCreditsCardKeepsTheSelectButtonForItself) {
    FlowStage s;
    s.h.frames(2);
    s.h.click("lobby.credits");
    auto* card = s.h.engine().scene().find("credits")->getComponent<animation::CreditsAnimation>();
    ASSERT_NE(card, nullptr);
    // Select is pressed only once the card is waiting, since the state expected next is the one
    // that follows from there.
    ASSERT_TRUE(s.h.framesUntil([&] { return card->state == animation::CreditsAnimation::AnimationState::WAITING; }));
    s.h.key(ScriptKey::Select);
    EXPECT_EQ(card->state, animation::CreditsAnimation::AnimationState::BACKGROUND_FULL_FADE_IN);
    // On a lobby without the card a lone Select presses play even with no focus showing, so a
    // count of 0 means the card took the key.
    EXPECT_EQ(s.count(screens::GO_LOBBY_TO_LEVEL_MESSAGE), 0)
        << "the lobby's play control under the card was not pressed";
    EXPECT_EQ(focused(s), "");
}

TEST(FocusNavigation, TheSoundPanelTakesTheFocusWhileItIsOpen) {
    FlowStage s;
    s.enterLevelSelect();
    s.h.click("audio.button");
    ASSERT_TRUE(s.h.engine().scene().find("audio.panel")->activeInHierarchy());
    const std::vector<std::string> expected = {"audio.music", "audio.sound"};
    EXPECT_EQ(walk(s, {ScriptKey::Down, ScriptKey::Right}), expected);
    s.h.key(ScriptKey::Select);
    EXPECT_FALSE(data::runState(s.h.engine()).audioSoundOpen) << "select pressed the sound switch";
}

TEST(FocusNavigation, TheFocusedLevelIsScrolledIntoView) {
    test::TempDir data;
    // Five completed levels open all six, which puts the start of the focus on 6, the far end from
    // level 1.
    test::storeProgress(data.path(), 5);
    FlowStage s("flow", data.path());
    s.enterLevelSelect();
    engine::Engine& engine = s.h.engine();
    // Lays the interface out before reading, because the laid-out origins and sizes are those of
    // the last layout and would miss a scroll made since. Only the horizontal extent is compared.
    const auto visible = [&](const std::string& name) {
        engine::layoutUi(*engine.canvas(), engine.canvasSize());
        const auto* view = engine.scene().find("levels.list")->getComponent<engine::UiRect>();
        const auto* rect = engine.scene().find(name)->getComponent<engine::UiRect>();
        return rect->laidOutOrigin.x >= view->laidOutOrigin.x &&
               rect->laidOutOrigin.x + rect->laidOutSize.x <= view->laidOutOrigin.x + view->laidOutSize.x;
    };
    ASSERT_FALSE(visible("1")) << "the list is longer than the screen and shows its right end";
    // The first Left shows the focus on 6 and the other five step through 5, 4, 3 and 2 to 1.
    walk(s, {ScriptKey::Left, ScriptKey::Left, ScriptKey::Left, ScriptKey::Left, ScriptKey::Left, ScriptKey::Left});
    EXPECT_EQ(focused(s), "1");
    EXPECT_TRUE(visible("1"));
}

// Every pressable control showing on the screen, the sound control among them, by name.
void collectPressable(const engine::SceneObject& object, std::set<std::string>& names) {
    // An inactive object hides its whole subtree, so nothing below it is collected.
    if (!object.activeSelf()) {
        return;
    }
    // A button that shows but is disabled or not clickable is left out. The panel object is
    // skipped by name, yet its children are still walked, so its switches count while it is open.
    if (const auto* button = object.getComponent<engine::Button>();
        button != nullptr && button->enabled() && button->clickable && object.name() != "audio.panel") {
        names.insert(object.name());
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        collectPressable(object.child(i), names);
    }
}

// Walks the ring from its start to both ends, holding each key long enough for a list to scroll.
std::set<std::string> reached(FlowStage& s) {
    std::set<std::string> names;
    s.h.key(ScriptKey::Down);
    names.insert(focused(s));
    for (ScriptKey key : {ScriptKey::Right, ScriptKey::Left}) {
        // Eighty presses to the right reach one end, and eighty to the left cross the whole ring
        // to the other. The set swallows the repeats at the ends, while a focus lost on the way
        // would add an empty name and fail the comparison.
        for (int i = 0; i < 80; ++i) {
            s.h.key(key);
            names.insert(focused(s));
        }
    }
    return names;
}

// One row: `arrive` brings a fresh stage to the screen, and `screens` names the root objects whose
// pressable controls make up the expected ring.
struct RingCase {
    std::string name;
    std::function<void(FlowStage&)> arrive;
    std::vector<std::string> screens;
};

class FocusRing : public ::testing::TestWithParam<RingCase> {};

TEST_P(FocusRing, ReachesEveryControlTheScreenShows) {
    test::TempDir data;
    test::storeProgress(data.path(), 3);
    FlowStage s("flow", data.path());
    GetParam().arrive(s);
    std::set<std::string> shown;
    for (const std::string& screen : GetParam().screens) {
        collectPressable(*s.h.engine().scene().find(screen), shown);
    }
    // The sound control is gathered from its own root, as it belongs to the ring of both screens.
    collectPressable(*s.h.engine().scene().find("soundControl"), shown);
    ASSERT_FALSE(shown.empty());
    // Equality works both ways: a control the keys miss fails, and so does a focus landing on
    // something that is not pressable. Select is never pressed here, so the screen stays the same
    // throughout.
    EXPECT_EQ(reached(s), shown);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FocusRing,
    ::testing::Values(RingCase{"lobby", [](FlowStage& s) { s.h.frames(2); }, {"lobby"}},
                      RingCase{"levelList", [](FlowStage& s) { s.enterLevelSelect(); }, {"levelSelect"}}),
    [](const auto& row) { return row.param.name; });

// The level list is still showing behind the panel, and a single level button reached by the keys
// would break the equality.
TEST(FocusRing, TheSoundPanelsRingIsItsTwoSwitches) {
    FlowStage s;
    s.enterLevelSelect();
    s.h.click("audio.button");
    std::set<std::string> shown;
    collectPressable(*s.h.engine().scene().find("audio.panel"), shown);
    EXPECT_EQ(shown, (std::set<std::string>{"audio.music", "audio.sound"}));
    EXPECT_EQ(reached(s), shown);
}

// The questions over a screen hold the ring to their own answers while they show.
TEST(FocusRing, TheQuitQuestionsRingIsItsTwoAnswers) {
    FlowStage s;
    s.h.engine().setQuitOffered(true);
    s.h.frames(2);
    s.h.game().goBackOneScreen();
    s.h.frames(1);
    EXPECT_EQ(reached(s), (std::set<std::string>{"lobby.quit.yes", "lobby.quit.no"}));
}

TEST(FocusRing, ThePausesRingIsPlayingOnAndStartingAgain) {
    FlowStage s;
    s.h.startLevel(1);
    s.h.frames(2);
    // Pausing is done by key, so no pointer has touched the controls before the walk begins.
    s.h.key(ScriptKey::Pause);
    ASSERT_TRUE(s.h.game().board.paused());
    EXPECT_EQ(reached(s), (std::set<std::string>{"game.resume", "game.paused.restart"}));
}

}  // namespace
