/*
 * Plays the ending on a scripted game, frame by frame, and checks which screens, pictures and
 * covers show at each stage. Most of the tests win the last level of the full-run pack, then run
 * frames until a flag, a state or an active object tells them that the finish transition, the
 * wake-up, the credits or the level list has been reached. What was sent is read from the
 * harness's message trace, and what shows is read from the scene by object name. The lobby's
 * credits card, the drifting stars and the card's layout on several screen sizes are checked apart
 * from that path. Sixty frames count as one second throughout.
 */
#include "animation/credits_animation.h"
#include "animation/credits_animation_up.h"
#include "animation/ending_skip.h"
#include "animation/fade_in_out_animation.h"
#include "animation/star_move_animation_builder.h"
#include "audio/audio_messages.h"
#include "engine/animator.h"
#include "engine/clip_player.h"
#include "engine/mesh_renderer.h"
#include "game/game_script.h"
#include "rules/rules_messages.h"
#include "scene/control_lists.h"
#include "scene/ending_scene.h"
#include "scene/game_scene.h"
#include "scene/screen_flow.h"
#include "scene/sound_panel.h"
#include "scene/screen_sizes.h"
#include "screens/kira_wake_up.h"
#include "screens/panel_transition.h"
#include "screens/screens_messages.h"
#include "screens/wake_up_stage.h"
#include "support/game_harness.h"
#include "support/message_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using app::ScriptKey;

// A wrong or changed name throws here, so the test fails with that name in its message instead of
// going on with a null pointer. The reference is to the live object, so tests can take it once and
// watch it change over later frames.
engine::SceneObject& named(test::GameHarness& h, const std::string& name) {
    engine::SceneObject* object = h.engine().scene().find(name);
    if (object == nullptr) {
        throw std::runtime_error("the scene has no object named " + name);
    }
    return *object;
}

// The cover is found by name, the screen's own name with ".cover" added, and its sprite's alpha
// tells how far it hides the screen: 0 leaves the screen clear, 1 hides it.
float coverAlpha(test::GameHarness& h, const std::string& screen) {
    return named(h, screen + ".cover").getComponent<engine::Sprite>()->alpha();
}

// The pictures of the sleeper that show, by index.
std::vector<int> kiraShown(test::GameHarness& h) {
    // The indices come out in rising order, so comparing the result with {0} demands that the
    // first picture shows and that no other does. It reads each picture's own flag, which can be
    // set even while a parent is hidden.
    std::vector<int> shown;
    for (int i = 0; i < scene::KIRA_PICTURE_COUNT; ++i) {
        if (named(h, scene::KIRA_PICTURE_PREFIX + std::to_string(i)).activeSelf()) {
            shown.push_back(i);
        }
    }
    return shown;
}

// The traced messages of these names, in order.
std::vector<std::string> traced(const test::GameHarness& h, const std::vector<std::string>& names) {
    // Repeats are kept and the order is that of the trace, not that of `names`. Comparing the
    // result with a list therefore checks the order and that each message came exactly once, while
    // an empty result means that none was sent since the harness started.
    std::vector<std::string> out;
    for (const std::string& name : h.traceNames()) {
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            out.push_back(name);
        }
    }
    return out;
}

// Once its buttons have faded in, the level-select screen leads into a level as it always does.
void expectALevelCanBePicked(test::GameHarness& h) {
    // Two seconds, enough for the buttons to take a press.
    h.frames(120);
    // The search starts at this mark. Tests that have already played a level may hold the same
    // message earlier in the trace, and that one must not count as the answer to this click.
    const std::size_t before = h.trace().size();
    h.click("1");
    h.frames(70);
    const std::vector<std::string> after = h.traceNames(before);
    EXPECT_NE(std::find(after.begin(), after.end(), rules::HIDE_GAME_OVER_TEXT_MESSAGE), after.end())
        << "level 1 is on its way in";
}

// The last level of the full-run pack won: the finish transition starts.
void winTheLastLevel(test::GameHarness& h) {
    // Needs a harness built on the "full_run" fixture. The second of frames between the keys lets
    // the first move finish before the next one. The function returns straight after the winning
    // key, so callers still see the board and must wait for each later stage themselves.
    h.startLevel(3);
    h.key(ScriptKey::Right);
    h.frames(60);
    h.key(ScriptKey::Down);
}

TEST(EndingScene, TheSceneStartsAsTheTransitionsAssume) {
    test::GameHarness h(test::fixtures("full_run"));
    EXPECT_TRUE(named(h, scene::LOBBY_OBJECT).activeSelf());
    EXPECT_EQ(coverAlpha(h, scene::LOBBY_OBJECT), 0.0f);
    for (const char* hidden : {scene::LEVEL_SELECT_OBJECT, scene::GAME_PANEL_OBJECT, scene::GAME_OVER_OBJECT,
                               scene::PLATFORM_OBJECT, scene::CREDITS_PANEL_OBJECT, scene::SCROLLING_CREDITS_OBJECT}) {
        EXPECT_FALSE(named(h, hidden).activeSelf()) << hidden;
    }
    // Pictures use their own flags here, but the next check asks for the whole chain of parents.
    // As the game panel was just found hidden, the sleeper can only pass if she does not hang
    // below it.
    EXPECT_EQ(kiraShown(h), std::vector<int>{0});
    EXPECT_TRUE(named(h, scene::DREAM_OBJECT).activeInHierarchy());

    engine::SceneObject& main = named(h, scene::MAIN_OBJECT);
    const auto* kira = main.getComponent<screens::KiraWakeUp>();
    // An ASSERT, because the lines below read through the pointer; the EXPECTs after it can fail
    // one by one without ending the test.
    ASSERT_NE(kira, nullptr);
    EXPECT_EQ(kira->kiraSprites.size(), static_cast<std::size_t>(scene::KIRA_PICTURE_COUNT));
    EXPECT_NE(kira->bear->getComponent<engine::Animator>(), nullptr);
    EXPECT_NE(kira->bearEye->getComponent<engine::Animator>(), nullptr);

    ASSERT_NE(h.game().credits.creditsBgImage.get(), nullptr);
    const auto* scrolling = h.game().credits.creditsBgImage->object().getComponent<animation::CreditsAnimationUp>();
    ASSERT_NE(scrolling, nullptr);
    EXPECT_FALSE(scrolling->texts.empty());
    // Compares addresses: the scroll must hold the very cover sprites of the two screens, since it
    // is through these that the game screen ends covered and the level list ends clear.
    EXPECT_EQ(scrolling->gameBlock.get(), named(h, "game.cover").getComponent<engine::Sprite>());
    EXPECT_EQ(scrolling->levelBlock.get(), named(h, "levelSelect.cover").getComponent<engine::Sprite>());
    const auto* card = named(h, scene::CREDITS_PANEL_OBJECT).getComponent<animation::CreditsAnimation>();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->texts.empty());
}

TEST(EndingScene, TheCreditsNameTheGameItsMakersAndEveryLibraryWithItsLicence) {
    test::GameHarness h;
    std::string shown;
    // The newline after each text keeps a wanted word from being found across the end of one line
    // and the start of the next.
    for (const auto& text :
         h.game().credits.creditsBgImage->object().getComponent<animation::CreditsAnimationUp>()->texts) {
        shown += text->getComponent<engine::UiText>()->text + "\n";
    }
    // The comma in "SDL2," matters: without it the search would also succeed on "SDL2_ttf" or
    // "SDL2_mixer", and a missing entry for SDL2 itself would go unnoticed.
    for (const char* wanted : {"Stepfall", "the Stepfall team", "SDL2,", "SDL2_ttf", "SDL2_mixer", "zlib", "FreeType",
                               "HarfBuzz", "FriBidi", "LGPL", "fontconfig", "nlohmann/json", "GLM", "MIT", "Noto",
                               "SIL Open Font"}) {
        EXPECT_NE(shown.find(wanted), std::string::npos) << wanted;
    }
}

TEST(EndingScene, AfterTheLastLevelSheWakesUpTheCreditsScrollAndTheLevelSelectScreenReturns) {
    test::GameHarness h(test::fixtures("full_run"));
    winTheLastLevel(h);
    engine::SceneObject& levelSelect = named(h, scene::LEVEL_SELECT_OBJECT);
    engine::SceneObject& game = named(h, scene::GAME_PANEL_OBJECT);
    // The message in the trace marks the start of the wake-up; up to ten seconds are allowed for
    // the finish transition before it.
    ASSERT_TRUE(h.framesUntil(
        [&] { return !traced(h, test::messageNames({screens::START_KIRA_WAKEUP_ANIMATION_MESSAGE})).empty(); }, 600));
    EXPECT_TRUE(h.logContains("oyun bitti"));
    EXPECT_TRUE(game.activeSelf()) << "she wakes up over the game screen";
    EXPECT_FALSE(named(h, scene::PLATFORM_OBJECT).activeSelf());
    EXPECT_TRUE(named(h, scene::KIRA_PICTURE_PREFIX + std::string("0")).activeInHierarchy());
    // Exactly the last picture must show, so each earlier one has to be hidden as the next takes
    // its place.
    ASSERT_TRUE(h.framesUntil([&] { return kiraShown(h) == std::vector<int>{scene::KIRA_PICTURE_COUNT - 1}; }, 60));
    ASSERT_TRUE(h.framesUntil([&] { return named(h, scene::SCROLLING_CREDITS_OBJECT).activeSelf(); }, 200));
    EXPECT_TRUE(game.activeSelf());
    // 2400 frames are 40 seconds, room for the 28 seconds of scrolling and the fades around it.
    ASSERT_TRUE(h.framesUntil([&] { return levelSelect.activeSelf(); }, 2400));
    EXPECT_FALSE(game.activeSelf());
    EXPECT_EQ(kiraShown(h), std::vector<int>{0}) << "asleep again for the next time";
    EXPECT_EQ(coverAlpha(h, scene::LEVEL_SELECT_OBJECT), 0.0f);
    EXPECT_EQ(coverAlpha(h, scene::GAME_PANEL_OBJECT), 1.0f);
    // The credits may outlast the arrival of the level list, because their own cover still has to
    // fade away above it. Only when they are hidden can the list take presses.
    ASSERT_TRUE(h.framesUntil([&] { return !named(h, scene::SCROLLING_CREDITS_OBJECT).activeSelf(); }, 120));
    // The whole trace is compared, so the three messages must come in this order and once each.
    // The last one puts the sleeper back to her first picture.
    EXPECT_EQ(traced(h, test::messageNames({screens::START_KIRA_WAKEUP_ANIMATION_MESSAGE,
                                            screens::START_CREDITS_ANIMATION_MESSAGE,
                                            screens::SET_KIRA_WAKEUP_FIRST_MESSAGE})),
              test::messageNames({screens::START_KIRA_WAKEUP_ANIMATION_MESSAGE,
                                  screens::START_CREDITS_ANIMATION_MESSAGE, screens::SET_KIRA_WAKEUP_FIRST_MESSAGE}));
    expectALevelCanBePicked(h);
}

TEST(EndingScene, TheWakeUpTakesTheMiddleOfTheScreenWithoutTheGamesControls) {
    test::GameHarness h(test::fixtures("full_run"));
    // `dream` is a reference and follows the rectangle through the whole test, while `corner` is a
    // copy of the size it has now, kept to compare with later.
    const engine::UiRect& dream = test::rectOf(h, scene::DREAM_OBJECT);
    const engine::Vec2 corner = dream.sizeDelta;
    // Every control of the game screen, each shown or hidden as the others are.
    const auto controlsShown = [&] {
        // Two separate questions, since "not all shown" would already hold with a single control
        // hidden. Using all_of and none_of, a mix of shown and hidden controls fails both.
        return std::all_of(scene::GAME_CONTROLS.begin(), scene::GAME_CONTROLS.end(),
                           [&](const scene::ControlSpec& spec) { return named(h, std::string(spec.name)).activeSelf(); });
    };
    const auto controlsHidden = [&] {
        return std::none_of(scene::GAME_CONTROLS.begin(), scene::GAME_CONTROLS.end(),
                            [&](const scene::ControlSpec& spec) { return named(h, std::string(spec.name)).activeSelf(); });
    };
    winTheLastLevel(h);
    EXPECT_TRUE(controlsShown()) << "the board goes first";
    ASSERT_TRUE(h.framesUntil([&] { return h.game().navigation.panelTransition->gameFinishReverse; }, 600));
    // One more frame gives the rest of the scene its turn to act on the flag before the controls
    // are checked.
    h.frames(1);
    EXPECT_TRUE(controlsHidden());
    // Lays the interface out for a 1280 by 720 window and gives back its size in interface units,
    // the same units the rectangles use. The positions below are only meaningful after this call.
    const engine::Vec2 canvas = test::layOutFor(h, {1280.0f, 720.0f});
    EXPECT_NEAR(dream.centre().x, canvas.x / 2.0f, 1.0f);
    EXPECT_NEAR(dream.centre().y, canvas.y / 2.0f, 1.0f);
    EXPECT_GT(dream.laidOutSize.x, 2.0f * corner.x) << "larger than in her corner";
    const engine::UiRect& picture = test::rectOf(h, scene::KIRA_PICTURE_PREFIX + std::string("0"));
    // Being larger must not push her off the screen: the whole picture has to lie between the
    // origin and the far corner of the canvas.
    EXPECT_TRUE(test::within(picture, engine::Vec2(0.0f), canvas));

    ASSERT_TRUE(h.framesUntil([&] { return named(h, scene::SCROLLING_CREDITS_OBJECT).activeSelf(); }, 600));
    h.frames(60);
    EXPECT_TRUE(controlsHidden()) << "the credits roll over her, still in the middle";
    // Laid out again, so that the size read next belongs to this moment and not to the wake-up.
    test::layOutFor(h, {1280.0f, 720.0f});
    EXPECT_GT(dream.laidOutSize.x, 2.0f * corner.x);

    ASSERT_TRUE(h.framesUntil([&] { return named(h, scene::LEVEL_SELECT_OBJECT).activeSelf(); }, 2400));
    h.frames(1);
    EXPECT_TRUE(controlsShown()) << "back for the next level";
    // Her size must return exactly, not just nearly, or each ending would leave her a little
    // different for the next.
    EXPECT_EQ(dream.sizeDelta, corner);
    EXPECT_EQ(dream.anchorMin, engine::Vec2(0.0f)) << "asleep in her corner again";
}

// The ending is no screen to leave: Escape (or a pad's B) during the wake-up or the credits would
// show the level list under credits that scroll on and a sleeper left in the middle.
TEST(EndingScene, TheWayBackWaitsUntilTheEndingHasGivenTheScreenBack) {
    test::GameHarness h(test::fixtures("full_run"));
    engine::SceneObject& levelSelect = named(h, scene::LEVEL_SELECT_OBJECT);
    engine::SceneObject& credits = named(h, scene::SCROLLING_CREDITS_OBJECT);
    winTheLastLevel(h);
    ASSERT_TRUE(h.framesUntil([&] { return h.game().navigation.panelTransition->gameFinishReverse; }, 600));
    h.frames(1);
    // Calls the step that Escape leads to directly, then runs a frame so that a screen change, had
    // one been started, could show.
    h.game().goBackOneScreen();
    h.frames(1);
    EXPECT_FALSE(levelSelect.activeSelf()) << "during the wake-up";
    ASSERT_TRUE(h.framesUntil([&] { return credits.activeSelf(); }, 600));
    h.frames(60);
    h.game().goBackOneScreen();
    h.frames(1);
    EXPECT_FALSE(levelSelect.activeSelf()) << "during the credits";
    // The game screen has to stay as well: the ending plays over it, so hiding it would be as
    // wrong as showing the level list.
    EXPECT_TRUE(h.game().navigation.gamePanel->activeSelf());

    const auto* stage = h.game().object().getComponent<screens::WakeUpStage>();
    ASSERT_NE(stage, nullptr);
    // Both conditions are needed. The level list can become active while the stage still holds the
    // screen, and going back is only expected to work once the stage has let go.
    ASSERT_TRUE(h.framesUntil([&] { return levelSelect.activeSelf() && !stage->staged(); }, 2400))
        << "the ending still ends by itself";
    // The same call now leads from the level list to the lobby, which shows that the earlier ones
    // were held back by the ending and not ignored for some other reason.
    h.game().goBackOneScreen();
    h.frames(1);
    EXPECT_TRUE(h.game().navigation.lobbyObject->activeSelf()) << "and the way back works again";
}

// The first ending plays out whole whatever the player does, and is then kept as seen.
TEST(EndingScene, TheFirstEndingIsNotSkippedAndIsKeptAsSeen) {
    test::GameHarness h(test::fixtures("full_run"));
    engine::SceneObject& levelSelect = named(h, scene::LEVEL_SELECT_OBJECT);
    winTheLastLevel(h);
    ASSERT_TRUE(h.framesUntil([&] { return named(h, scene::SCROLLING_CREDITS_OBJECT).activeSelf(); }, 600));
    h.key(ScriptKey::Select);
    // A swipe that ends where it began is a tap.
    h.swipe({640.0f, 360.0f}, {640.0f, 360.0f});
    // Five seconds. A skip would bring the level list within 150 frames, as the skip tests below
    // demand, so a list still hidden after 300 means that neither press was taken as one.
    h.frames(300);
    EXPECT_FALSE(levelSelect.activeSelf()) << "the credits scroll on";
    EXPECT_FALSE(h.engine().prefs().hasKey(animation::ENDING_SEEN_KEY)) << "not seen until it is over";
    ASSERT_TRUE(h.framesUntil([&] { return levelSelect.activeSelf(); }, 2400));
    // The list shows before the credits are quite gone, so the mark is only looked for two seconds
    // later.
    h.frames(120);
    EXPECT_EQ(h.engine().prefs().getInt(animation::ENDING_SEEN_KEY), 1);
}

// When the skip comes, and how: it shortens the wake-up or the credits to the fade back to the
// level list, which then works as after an ending played out.
struct SkipCase {
    // Becomes part of the test's name, so it may hold only letters and digits.
    std::string name;
    // Chooses the moment of the skip: true waits for the credits, false skips while she is still
    // waking.
    bool duringTheCredits;
    // "escape" and "select" are matched by their text; any other value is played as a tap.
    std::string how;
};

class EndingSkipped : public ::testing::TestWithParam<SkipCase> {};

TEST_P(EndingSkipped, ASeenEndingSkipsToTheLevelList) {
    test::GameHarness h(test::fixtures("full_run"));
    // Set before the level is won, so this ending counts as one the player has seen. The
    // first-ending test leaves the key out and expects the same presses to do nothing.
    h.engine().prefs().setInt(animation::ENDING_SEEN_KEY, 1);
    engine::SceneObject& levelSelect = named(h, scene::LEVEL_SELECT_OBJECT);
    engine::SceneObject& credits = named(h, scene::SCROLLING_CREDITS_OBJECT);
    winTheLastLevel(h);
    ASSERT_TRUE(h.framesUntil([&] { return h.game().navigation.panelTransition->gameFinishReverse; }, 600));
    h.frames(1);
    const auto* kira = h.game().object().getComponent<screens::KiraWakeUp>();
    // Waiting for the wake-up to be running keeps the skip from landing in the finish transition
    // before it.
    ASSERT_TRUE(h.framesUntil([&] { return kira->isAnimating; }, 600));
    if (GetParam().duringTheCredits) {
        ASSERT_TRUE(h.framesUntil([&] { return credits.activeSelf(); }, 600));
        h.frames(120);
    }
    if (GetParam().how == "escape") {
        h.game().goBackOneScreen();
    } else if (GetParam().how == "select") {
        h.key(ScriptKey::Select);
    } else {
        h.swipe({640.0f, 360.0f}, {640.0f, 360.0f});
    }
    // Two fades of a second each: the credits' cover comes, the level list takes its place.
    ASSERT_TRUE(h.framesUntil([&] { return levelSelect.activeSelf(); }, 150));
    EXPECT_FALSE(h.game().navigation.gamePanel->activeSelf());
    // The list is already there, but the credits' cover still has to fade off it.
    ASSERT_TRUE(h.framesUntil([&] { return !credits.activeSelf(); }, 120));
    EXPECT_EQ(kiraShown(h), std::vector<int>{0}) << "asleep again for the next time";
    const auto* scrolling = h.game().credits.creditsBgImage->object().getComponent<animation::CreditsAnimationUp>();
    // A skip can come while some lines have left the screen and others have not yet entered, so
    // each one is checked.
    for (const auto& line : scrolling->texts) {
        EXPECT_TRUE(line->activeSelf()) << "every line ready for the next ending";
    }
    expectALevelCanBePicked(h);
}

// Escape is tried in both halves of the ending, Select only in the wake-up and the tap only in the
// credits. A new way to skip needs its own branch in the test above, or it will run as a tap.
INSTANTIATE_TEST_SUITE_P(Cases, EndingSkipped,
                         ::testing::Values(SkipCase{"EscapeDuringTheWakeUp", false, "escape"},
                                           SkipCase{"SelectDuringTheWakeUp", false, "select"},
                                           SkipCase{"TapDuringTheCredits", true, "tap"},
                                           SkipCase{"EscapeDuringTheCredits", true, "escape"}),
                         [](const auto& row) { return row.param.name; });

// A skip leaves the texts where a whole scroll would: the next ending scrolls them the same way.
TEST(EndingScene, ASkippedScrollPutsTheLinesBackWhereTheyRest) {
    test::GameHarness h(test::fixtures("full_run"));
    auto& credits = *h.game().credits.creditsBgImage->object().getComponent<animation::CreditsAnimationUp>();
    // Kept in the order of `texts`, so entry i belongs to line i when the heights are compared at
    // the end.
    std::vector<float> resting;
    for (const auto& line : credits.texts) {
        resting.push_back(line->worldPosition().y);
    }
    // Starts the scroll directly, with no level played, as only the lines' positions matter here.
    credits.startAnimation();
    h.frames(200);
    // After 200 frames, a little over three seconds, the lines must really be moving; otherwise
    // they would still be at rest and the comparison below would prove nothing.
    ASSERT_EQ(credits.state, animation::CreditsAnimationUp::AnimationState::TEXT_UP);
    credits.skipToEnd();
    // No frame runs between the skip and these checks, so the call itself must both change the
    // state and put the lines back.
    EXPECT_EQ(credits.state, animation::CreditsAnimationUp::AnimationState::BACKGROUND_FADE_IN);
    for (std::size_t i = 0; i < credits.texts.size(); ++i) {
        EXPECT_NEAR(credits.texts[i]->worldPosition().y, resting[i], 1e-3f) << "line " << i;
    }
}

TEST(EndingScene, TheScrollingCreditsKeepALineInViewUntilTheScrollEnds) {
    test::GameHarness h(test::fixtures("full_run"));
    winTheLastLevel(h);
    auto& credits = *h.game().credits.creditsBgImage->object().getComponent<animation::CreditsAnimationUp>();
    using State = animation::CreditsAnimationUp::AnimationState;
    // Twenty seconds are allowed for the finish transition, the wake-up and the credits' fade
    // before the lines begin to move.
    ASSERT_TRUE(h.framesUntil([&] { return credits.state == State::TEXT_UP; }, 1200));
    int samples = 0;
    // Takes a sample every 30 frames, half a second apart, for as long as the lines move.
    while (credits.state == State::TEXT_UP) {
        // The lines have moved since the last sample, so their rectangles must be laid out anew
        // before they are read.
        const engine::Vec2 canvas = test::layOutFor(h, {1280.0f, 720.0f});
        int inView = 0;
        for (const auto& line : credits.texts) {
            const auto& rect = *line->getComponent<engine::UiRect>();
            inView += rect.laidOutOrigin.y < canvas.y && rect.laidOutOrigin.y + rect.laidOutSize.y > 0.0f ? 1 : 0;
        }
        // The title enters within the first half second, the thanks leave within the last.
        if (samples > 0 && credits.TEXT_UP_DISTANCE_CALC > 0.5f) {
            // Two samples make a second, so sample 25 is reported as 12 s into the scroll.
            EXPECT_GT(inView, 0) << "nothing to read " << samples / 2 << " s into the scroll";
        }
        ++samples;
        h.frames(30);
    }
    // 28 seconds at two samples each make about 56, so more than 50 leaves some slack and still
    // catches a scroll that ends early, where too few samples would have been checked.
    EXPECT_GT(samples, 50) << "the scroll lasts its 28 s";
}

TEST(EndingScene, TheLobbysCreditsCardKeepsPressesFromTheLobbyAndLeadsToTheLevelSelectScreen) {
    test::GameHarness h(test::fixtures("full_run"));
    h.click(scene::LOBBY_CREDITS_OBJECT);
    engine::SceneObject& card = named(h, scene::CREDITS_PANEL_OBJECT);
    EXPECT_TRUE(card.activeSelf());
    EXPECT_EQ(
        traced(h, test::messageNames({audio::PLAY_PRESS_BUTTON_SOUND_MESSAGE, audio::AUDIO_BUTTON_ACTIVATE_MESSAGE,
                                      screens::LEVEL_SCROLL_RIGHT_MESSAGE})),
        test::messageNames({audio::PLAY_PRESS_BUTTON_SOUND_MESSAGE, audio::AUDIO_BUTTON_ACTIVATE_MESSAGE,
                            screens::LEVEL_SCROLL_RIGHT_MESSAGE}));
    h.frames(30);
    h.click(scene::LOBBY_PLAY_OBJECT);
    // The whole trace is searched, so an empty result means that no press so far has started the
    // way from the lobby to the levels, although the play button was clicked at its own place.
    EXPECT_TRUE(traced(h, test::messageNames({screens::GO_LOBBY_TO_LEVEL_MESSAGE})).empty())
        << "the card takes the press";
    h.click(scene::CREDITS_GO_LEVEL_OBJECT);
    ASSERT_TRUE(h.framesUntil([&] { return !card.activeSelf(); }, 600));
    EXPECT_FALSE(named(h, scene::LOBBY_OBJECT).activeSelf());
    EXPECT_TRUE(named(h, scene::LEVEL_SELECT_OBJECT).activeSelf());
    EXPECT_TRUE(named(h, scene::AUDIO_BUTTON_OBJECT).activeSelf());
    // Leaving through the card sends the sleeper's reset once, the same message that closes the
    // ending.
    EXPECT_EQ(traced(h, test::messageNames({screens::SET_KIRA_WAKEUP_FIRST_MESSAGE})).size(), 1u);
    expectALevelCanBePicked(h);
}

TEST(EndingScene, TheCreditsControlWaitsWhileTheLobbyFadesOut) {
    test::GameHarness h(test::fixtures("full_run"));
    h.click(scene::LOBBY_PLAY_OBJECT);
    // Follows the play click with no frames asked for in between, so the press arrives while the
    // lobby is on its way out and must not open the card over it.
    h.click(scene::LOBBY_CREDITS_OBJECT);
    EXPECT_FALSE(named(h, scene::CREDITS_PANEL_OBJECT).activeSelf());
}

TEST(EndingScene, StarsDriftBehindTheScreensAndTheLightsTwinkleOnTheirOwnMaterials) {
    test::GameHarness h(test::fixtures("full_run"));
    engine::SceneObject& stars = named(h, scene::STARS_OBJECT);
    std::vector<engine::Vec3> before;
    // Positions are copied by child index, so the comparison after ten seconds relies on the
    // children keeping their order.
    for (std::size_t i = 0; i < stars.childCount(); ++i) {
        before.push_back(stars.child(i).localPosition);
    }
    h.frames(600);
    int drifting = 0;
    int twinkling = 0;
    for (std::size_t i = 0; i < stars.childCount(); ++i) {
        engine::SceneObject& light = stars.child(i);
        ASSERT_NE(light.getComponent<engine::MeshRenderer>(), nullptr);
        // Drifting may change x and y only; a change in z would move a light nearer or farther
        // than the screens it belongs behind.
        EXPECT_FLOAT_EQ(light.localPosition.z, before[i].z) << light.name();
        if (light.getComponent<animation::StarMoveAnimationBuilder>() != nullptr) {
            EXPECT_TRUE(light.getComponent<engine::ClipPlayer>()->isPlaying());
            // Counts only the stars that have really moved, so a clip that plays without effect
            // makes the total fall short of 12.
            drifting += light.localPosition != before[i] ? 1 : 0;
        }
        if (light.getComponent<animation::FadeInOutAnimation>() != nullptr) {
            // Reads the material this light is drawn with, whose alpha the fade must keep between
            // 0 and 1.
            const float alpha = light.getComponent<engine::MeshRenderer>()->drawnMaterial()->color.a;
            EXPECT_GE(alpha, 0.0f);
            EXPECT_LE(alpha, 1.0f);
            ++twinkling;
        }
    }
    EXPECT_EQ(drifting, 12);
    EXPECT_GE(twinkling, 3);
}

class CreditsCardLayout : public ::testing::TestWithParam<test::ScreenSize> {};

TEST_P(CreditsCardLayout, ACardBacksTheLogoAndEveryLineClearOfItsControl) {
    test::GameHarness h;
    const engine::Vec2 canvas = test::layOutFor(h, GetParam().pixels);
    const engine::UiRect& plate = test::rectOf(h, scene::CREDITS_PLATE_OBJECT);
    // The checks nest: the plate lies on the canvas, and the logo and lines lie on the plate, so
    // all of them are on the screen too. Touching an edge still counts as inside.
    EXPECT_TRUE(test::within(plate, engine::Vec2(0.0f), canvas));
    EXPECT_TRUE(test::within(test::rectOf(h, "credits.logo"), plate));
    const auto* card = named(h, scene::CREDITS_PANEL_OBJECT).getComponent<animation::CreditsAnimation>();
    for (const auto& line : card->texts) {
        EXPECT_TRUE(test::within(*line->object().getComponent<engine::UiRect>(), plate)) << line->object().name();
    }
    // A shared edge counts as apart: a plate that ends at x = 900 is clear of a control that
    // begins at 900.
    EXPECT_TRUE(test::apart(plate, test::rectOf(h, scene::CREDITS_GO_LEVEL_OBJECT)));
}

INSTANTIATE_TEST_SUITE_P(Screens, CreditsCardLayout, ::testing::ValuesIn(test::screenSizes()),
                         [](const auto& row) { return row.param.name; });

}  // namespace
