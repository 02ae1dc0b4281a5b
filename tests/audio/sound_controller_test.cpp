/*
 * Drives the game's sound controller through messages, panel clicks and stored switches, then
 * checks which sources play, whether they are muted and what lands in the prefs. SoundScene starts
 * the whole game over a temporary data folder, seeded with a prefs file first when a test needs
 * one, and then installs a backend that counts plays per source. A test sends a message or clicks,
 * runs frames if time matters, and reads the controller's handles, the run state and the scene
 * objects. Time in these tests moves only with harness frames, so positions read in the same frame
 * as a request can be compared exactly. The last test does without the game and wakes a controller
 * on a bare object with a single source.
 */
#include "audio/audio_messages.h"
#include "audio/sound_controller.h"

#include "data/run_state.h"
#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/ui.h"
#include "game/game_script.h"
#include "screens/panel_transition.h"
#include "scene/screen_flow.h"
#include "scene/sound_panel.h"
#include "support/game_harness.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace {

// Counts the plays the engine hands to the backend, per source.
class PlayCounter final : public engine::AudioBackend {
public:
    // The engine takes ownership of the backend, so the counts live in a map shared with the test,
    // which can still read them afterwards.
    explicit PlayCounter(std::shared_ptr<std::map<std::uint64_t, int>> plays) : plays_(std::move(plays)) {}
    // A source id seen for the first time starts from the map's default of 0, so its first play
    // makes it 1.
    void play(const engine::AudioSource& source) override { ++(*plays_)[source.id()]; }
    void stop(const engine::AudioSource&) override {}
    void setPosition(const engine::AudioSource&, float) override {}
    void setMute(const engine::AudioSource&, bool) override {}
    void load(engine::AudioClip& clip) override { clip.loaded = true; }

private:
    std::shared_ptr<std::map<std::uint64_t, int>> plays_;
};

// The real game scene over a data folder that may hold stored switches from an earlier run.
struct SoundScene {
    // Without an argument no prefs file is written, which stands for a first launch. The file has
    // to exist before the harness is built, because the tests expect the stored values to shape
    // the start-up.
    explicit SoundScene(std::optional<std::string> storedPrefs = {}) {
        if (storedPrefs) {
            // The temporary stream closes at the end of this statement, so the text is on disk
            // before the game starts.
            std::ofstream(data.path() / "prefs.json") << *storedPrefs;
        }
        harness = std::make_unique<test::GameHarness>(std::nullopt, "English", data.path());
        // The backend goes in after the harness is built, so anything handed to an earlier backend
        // during construction is not in the counts.
        harness->engine().setAudioBackend(std::make_unique<PlayCounter>(playCounts));
    }

    audio::SoundController& controller() {
        return *harness->engine().scene().mainObject()->getComponent<audio::SoundController>();
    }
    engine::SceneObject& object(const char* name) { return *harness->engine().scene().find(name); }
    bool shown(const char* name) { return object(name).activeInHierarchy(); }
    // The fallback of -1 tells a key that was never stored apart from a stored 0 or 1.
    std::int32_t stored(std::string_view key) { return harness->engine().prefs().getInt(key, -1); }
    void send(std::string_view message) { harness->engine().messages().send(message); }
    // A source that has not played yet gets an entry of 0 here, so asking early is harmless.
    int plays(const engine::Handle<engine::AudioSource>& source) { return (*playCounts)[source->id()]; }
    // Sends the activate message before clicking, so the control can be used whatever screen a
    // test has set up. The lobby tests click without it, since the control already shows there.
    void openPanelControl() {
        send(audio::AUDIO_BUTTON_ACTIVATE_MESSAGE);
        harness->click(scene::AUDIO_BUTTON_OBJECT);
    }
    // The one game track playing, or -1.
    int playingTrack() {
        // The entrance music is not in sources, so -1 is also the answer while giris plays. The
        // loop does not stop at the first hit: with tracks 0 and 2 playing, index 2 finds playing
        // at 0 and fails the expectation.
        int playing = -1;
        for (std::size_t i = 0; i < controller().sources.size(); ++i) {
            if (controller().sources[i]->isPlaying()) {
                EXPECT_EQ(playing, -1) << "a second track plays";
                playing = static_cast<int>(i);
            }
        }
        return playing;
    }

    // The folder and the counts are declared before the harness, so they are destroyed after it
    // and outlive the game that uses them.
    test::TempDir data;
    std::shared_ptr<std::map<std::uint64_t, int>> playCounts = std::make_shared<std::map<std::uint64_t, int>>();
    std::unique_ptr<test::GameHarness> harness;
};

TEST(SoundController, FirstStartStoresBothSwitchesOnAndPlaysTheEntranceMusicAudibly) {
    SoundScene scene;
    // A result of 1 rather than the -1 fallback shows that start-up wrote the defaults itself; no
    // prefs file was there.
    EXPECT_EQ(scene.stored(audio::SoundController::SOUND_KEY), 1);
    EXPECT_EQ(scene.stored(audio::SoundController::MUSIC_KEY), 1);
    EXPECT_TRUE(scene.object("audio.sound.on").activeSelf());
    EXPECT_FALSE(scene.object("audio.sound.off").activeSelf());
    EXPECT_TRUE(scene.object("audio.music.on").activeSelf());
    EXPECT_FALSE(scene.object("audio.music.off").activeSelf());
    EXPECT_TRUE(data::runState(scene.harness->engine()).audioSoundOpen);
    EXPECT_TRUE(data::runState(scene.harness->engine()).musicSoundOpen);
    ASSERT_NE(scene.controller().giris.get(), nullptr);
    EXPECT_TRUE(scene.controller().giris->isPlaying());
    EXPECT_FALSE(scene.controller().giris->mute());
    EXPECT_EQ(scene.playingTrack(), -1);
}

TEST(SoundController, TakesTheMainObjectsSourcesInTheirOrder) {
    SoundScene scene;
    audio::SoundController& c = scene.controller();
    // Ties each handle to the name of the clip it must carry. Two sources taken in swapped order
    // would still be non-null, so only the clip names can show the mistake.
    const std::vector<std::pair<engine::Handle<engine::AudioSource>, std::string>> expected = {
        {c.olumYukari, "olumYukari"}, {c.olumAsagi, "olumAsagi"}, {c.bolumGecme, "bolumGecme"},
        {c.buttonClick, "buttonClick"}, {c.giris, "giris"}, {c.sources.at(0), "track1"},
        {c.sources.at(1), "track2"}, {c.sources.at(2), "track3"}};
    for (const auto& [source, clip] : expected) {
        // Stops before the next line dereferences an empty handle.
        ASSERT_NE(source.get(), nullptr) << clip;
        EXPECT_EQ(source->clip->name, clip);
    }
    EXPECT_TRUE(c.giris->loop);
    EXPECT_FALSE(c.olumYukari->loop);
}

TEST(SoundController, AStoredValueAboveOneCountsAsOnAndTogglingStoresZero) {
    // The value 5 is neither of the values a toggle stores, so it shows that start-up tests for on
    // or off rather than for exactly 1.
    SoundScene scene(R"({"MORVEK_SOUND": 5, "MORVEK_MUSIC": 5})");
    EXPECT_TRUE(scene.object("audio.sound.on").activeSelf());
    EXPECT_TRUE(data::runState(scene.harness->engine()).audioSoundOpen);
    scene.openPanelControl();
    ASSERT_TRUE(scene.shown(scene::AUDIO_PANEL_OBJECT));
    // The stored value goes from 5 to 0 here and to 1 on the second click; the old 5 does not come
    // back.
    scene.harness->click(scene::AUDIO_SOUND_OBJECT);
    EXPECT_EQ(scene.stored(audio::SoundController::SOUND_KEY), 0);
    EXPECT_FALSE(data::runState(scene.harness->engine()).audioSoundOpen);
    EXPECT_FALSE(scene.object("audio.sound.on").activeSelf());
    EXPECT_TRUE(scene.object("audio.sound.off").activeSelf());
    scene.harness->click(scene::AUDIO_SOUND_OBJECT);
    EXPECT_EQ(scene.stored(audio::SoundController::SOUND_KEY), 1);
    EXPECT_TRUE(data::runState(scene.harness->engine()).audioSoundOpen);
    // Still 5, so start-up did not rewrite it as 1 and the sound toggle wrote its own key alone.
    EXPECT_EQ(scene.stored(audio::SoundController::MUSIC_KEY), 5) << "the other switch is left alone";
}

TEST(SoundController, SwitchesStoredOffStartOffAndTheEntranceMusicPlaysMuted) {
    // A stored 0 must survive start-up as off, unlike a missing key, which becomes 1.
    SoundScene scene(R"({"MORVEK_SOUND": 0, "MORVEK_MUSIC": 0})");
    EXPECT_FALSE(data::runState(scene.harness->engine()).audioSoundOpen);
    EXPECT_FALSE(data::runState(scene.harness->engine()).musicSoundOpen);
    EXPECT_TRUE(scene.object("audio.music.off").activeSelf());
    EXPECT_FALSE(scene.object("audio.music.on").activeSelf());
    // Playing and muted at once: the switch governs what is heard, not whether the music runs.
    EXPECT_TRUE(scene.controller().giris->isPlaying());
    EXPECT_TRUE(scene.controller().giris->mute());
}

TEST(SoundController, MusicOffMutesWithoutStoppingAndANewTrackStartsMuted) {
    SoundScene scene;
    scene.openPanelControl();
    scene.harness->click(scene::AUDIO_MUSIC_OBJECT);
    EXPECT_EQ(scene.stored(audio::SoundController::MUSIC_KEY), 0);
    EXPECT_TRUE(scene.controller().giris->isPlaying());
    EXPECT_TRUE(scene.controller().giris->mute());
    // Replaces the entrance music with one of the tracks. That is a different source, so the mute
    // has to be applied to it as well and cannot simply be inherited from giris.
    scene.send(audio::PLAY_RANDOM_MUSIC_MESSAGE);
    EXPECT_FALSE(scene.controller().giris->isPlaying());
    const int track = scene.playingTrack();
    ASSERT_GE(track, 0);
    const auto& playing = scene.controller().sources[static_cast<std::size_t>(track)];
    EXPECT_TRUE(playing->mute());
    // Sixty frames, about one second, move the track away from 0, so a restart on unmuting would
    // show as a smaller time below.
    scene.harness->frames(60);
    const float position = playing->time();
    scene.harness->click(scene::AUDIO_MUSIC_OBJECT);
    EXPECT_FALSE(playing->mute());
    EXPECT_TRUE(playing->isPlaying());
    EXPECT_GE(playing->time(), position) << "heard from where it had got to";
}

TEST(SoundController, EveryScreenChangeStartsOneTrackAndAllThreeComeUp) {
    SoundScene scene;
    std::set<int> heard;
    // If the three tracks are equally likely, the chance that one is missing after 60 draws is
    // about 3 * (2/3)^60, below one in a billion, so the random choice does not make this test
    // flaky.
    for (int i = 0; i < 60; ++i) {
        scene.send(audio::PLAY_RANDOM_MUSIC_MESSAGE);
        const int track = scene.playingTrack();
        ASSERT_GE(track, 0);
        // No frames run between the message and this check, so the time must be exactly 0, even
        // when the same track is drawn twice in a row.
        EXPECT_EQ(scene.controller().sources[static_cast<std::size_t>(track)]->time(), 0.0f) << "from its start";
        heard.insert(track);
    }
    EXPECT_EQ(heard, (std::set<int>{0, 1, 2}));
    // The entrance music and the tracks exclude each other in this direction too: asking for giris
    // stops the running track.
    scene.send(audio::PLAY_GIRIS_MUSIC_MESSAGE);
    EXPECT_EQ(scene.playingTrack(), -1);
    EXPECT_TRUE(scene.controller().giris->isPlaying());
}

TEST(SoundController, DeathUpStartsOneSecondInAndOnlyWhenNotPlaying) {
    SoundScene scene;
    const auto& source = scene.controller().olumYukari;
    // Three requests without a frame between them: the first starts the source, the other two find
    // it playing and are ignored.
    scene.send(audio::PLAY_OLUM_YUKARI_SOUND_MESSAGE);
    scene.send(audio::PLAY_OLUM_YUKARI_SOUND_MESSAGE);
    scene.send(audio::PLAY_OLUM_YUKARI_SOUND_MESSAGE);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 1.0f);
    EXPECT_EQ(scene.plays(source), 1) << "several cubes rising in one frame make one playback";
    scene.harness->frames(30);
    scene.send(audio::PLAY_OLUM_YUKARI_SOUND_MESSAGE);
    // Thirty frames at 60 a second add 0.5 to the starting 1.0. A restart would have put the time
    // back to 1.0; the tolerance of 0.02 is just over one frame.
    EXPECT_NEAR(source->time(), 1.5f, 0.02f);
    EXPECT_EQ(scene.plays(source), 1);
    // Once the clip has run out, the same request is honoured again, giving a second play that
    // also begins one second in.
    scene.harness->framesUntil([&] { return !source->isPlaying(); });
    scene.send(audio::PLAY_OLUM_YUKARI_SOUND_MESSAGE);
    EXPECT_EQ(scene.plays(source), 2);
    EXPECT_EQ(source->time(), 1.0f);
}

TEST(SoundController, DeathDownStartsHalfASecondAfterTheRequest) {
    SoundScene scene;
    const auto& source = scene.controller().olumAsagi;
    scene.send(audio::PLAY_OLUM_ASAGI_SOUND_MESSAGE);
    EXPECT_FALSE(source->isPlaying());
    // The delay is bracketed rather than pinned to a frame: 29 frames are about 0.483 seconds,
    // still silent, and 31 are about 0.517, playing.
    scene.harness->frames(29);
    EXPECT_FALSE(source->isPlaying());
    scene.harness->frames(2);
    EXPECT_TRUE(source->isPlaying());
    // Moves the position off the start, so that a restart would be visible in the comparison
    // below.
    scene.harness->frames(10);
    const float position = source->time();
    scene.send(audio::PLAY_OLUM_ASAGI_SOUND_MESSAGE);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), position) << "a request while it plays does nothing";
}

TEST(SoundController, WithSoundOffNoSharedEffectStartsButAPlayingOneFinishes) {
    SoundScene scene;
    scene.send(audio::PLAY_BOLUM_GECME_SOUND_MESSAGE);
    ASSERT_TRUE(scene.controller().bolumGecme->isPlaying());
    // Calls the controller directly instead of clicking through the panel. Sound off blocks new
    // starts but, unlike the music switch, neither mutes nor stops what this test checks: the
    // effect already playing carries on.
    scene.controller().setSoundOff();
    EXPECT_TRUE(scene.controller().bolumGecme->isPlaying());
    for (std::string_view message : {audio::PLAY_OLUM_YUKARI_SOUND_MESSAGE, audio::PLAY_OLUM_ASAGI_SOUND_MESSAGE,
                                     audio::PLAY_PRESS_BUTTON_SOUND_MESSAGE}) {
        scene.send(message);
    }
    // Sixty frames outlast the half-second delay of olumAsagi, so a start that was merely
    // postponed would have happened by now.
    scene.harness->frames(60);
    EXPECT_FALSE(scene.controller().olumYukari->isPlaying());
    EXPECT_FALSE(scene.controller().olumAsagi->isPlaying());
    EXPECT_FALSE(scene.controller().buttonClick->isPlaying());
    EXPECT_EQ(scene.plays(scene.controller().bolumGecme), 1);
}

TEST(SoundController, LevelPassedAndButtonClickStartOverWhenAskedAgain) {
    SoundScene scene;
    // Takes the addresses of the controller's own handles, so comparing pointers is enough to pick
    // the message that belongs to each source.
    for (const auto* source : {&scene.controller().bolumGecme, &scene.controller().buttonClick}) {
        const std::string_view message = source == &scene.controller().bolumGecme
                                             ? audio::PLAY_BOLUM_GECME_SOUND_MESSAGE
                                             : audio::PLAY_PRESS_BUTTON_SOUND_MESSAGE;
        scene.send(message);
        // Five frames bring the time above 0; without them a restart could not be told from an
        // ignored request.
        scene.harness->frames(5);
        ASSERT_TRUE((*source)->isPlaying());
        ASSERT_GT((*source)->time(), 0.0f);
        scene.send(message);
        EXPECT_EQ((*source)->time(), 0.0f) << message;
        // Two plays for two requests, in contrast to olumYukari, where a request during playback
        // adds none.
        EXPECT_EQ(scene.plays(*source), 2) << message;
    }
}

TEST(SoundController, TheSoundPanelControlShowsOnTheLobbyAtFirstLaunchAndOpensThePanelThere) {
    SoundScene scene;
    ASSERT_TRUE(scene.shown("lobby"));
    EXPECT_TRUE(scene.shown(scene::AUDIO_BUTTON_OBJECT));
    EXPECT_FALSE(scene.shown(scene::AUDIO_PANEL_OBJECT));
    // Clicked directly, without the activate message, because the control must already work on a
    // first launch. The same control opens the panel and closes it again.
    scene.harness->click(scene::AUDIO_BUTTON_OBJECT);
    EXPECT_TRUE(scene.shown(scene::AUDIO_PANEL_OBJECT));
    scene.harness->click(scene::AUDIO_BUTTON_OBJECT);
    EXPECT_FALSE(scene.shown(scene::AUDIO_PANEL_OBJECT));
}

TEST(SoundController, ATapOnTheOpenPanelDoesNotReachTheLobbysPlayControlUnderIt) {
    SoundScene scene;
    test::GameHarness& h = *scene.harness;
    h.click(scene::AUDIO_BUTTON_OBJECT);
    const auto* play = scene.object("lobby.play").getComponent<engine::UiRect>();
    // Confirms that the open panel really covers the centre of the play control; otherwise the tap
    // would prove nothing about what lies underneath.
    ASSERT_TRUE(scene.object(scene::AUDIO_PANEL_OBJECT).getComponent<engine::UiRect>()->contains(play->centre()));
    // The rectangle is in interface units, while the swipe takes a point scaled by the current
    // interface scale.
    const engine::Vec2 tap = play->centre() * h.engine().uiScale();
    // A swipe that ends where it starts is a tap. It gives a point instead of an object's name, so
    // whatever lies on top there decides who receives it.
    h.swipe(tap, tap);
    // This flag would be set if the play control had received the tap and begun leaving the lobby.
    EXPECT_FALSE(h.game().navigation.panelTransition->lobbyToLevel);
    EXPECT_TRUE(scene.shown(scene::AUDIO_PANEL_OBJECT));
}

// One row gives the prefs text and whether the speaker should look audible. Audible means that at
// least one of the two switches is on.
struct SpeakerCase {
    const char* name;
    const char* stored;
    bool heard;
};

class Speaker : public ::testing::TestWithParam<SpeakerCase> {};

TEST_P(Speaker, IsCrossedOutOnlyWhileMusicAndSoundAreBothOff) {
    SoundScene scene(GetParam().stored);
    EXPECT_EQ(scene.shown("audio.button.on"), GetParam().heard);
    EXPECT_EQ(scene.shown("audio.button.off"), !GetParam().heard);
}

// The "bothOn" row has a prefs file without either key, so missing keys count as on even when the
// file exists. The row names become test names, which is why they have no spaces.
INSTANTIATE_TEST_SUITE_P(StoredSwitches, Speaker,
                         ::testing::Values(SpeakerCase{"bothOn", "{}", true},
                                           SpeakerCase{"musicOff", R"({"MORVEK_MUSIC": 0})", true},
                                           SpeakerCase{"soundOff", R"({"MORVEK_SOUND": 0})", true},
                                           SpeakerCase{"bothOff", R"({"MORVEK_SOUND": 0, "MORVEK_MUSIC": 0})", false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(SoundController, TheSpeakerFollowsTheSwitchesAsThePlayerTogglesThem) {
    SoundScene scene;
    scene.openPanelControl();
    // Music goes off while sound stays on, so the speaker is not crossed out yet. The second click
    // turns sound off too and crosses it, and turning music back on clears it.
    scene.harness->click(scene::AUDIO_MUSIC_OBJECT);
    EXPECT_TRUE(scene.shown("audio.button.on"));
    scene.harness->click(scene::AUDIO_SOUND_OBJECT);
    EXPECT_FALSE(scene.shown("audio.button.on"));
    EXPECT_TRUE(scene.shown("audio.button.off"));
    scene.harness->click(scene::AUDIO_MUSIC_OBJECT);
    EXPECT_TRUE(scene.shown("audio.button.on"));
    EXPECT_FALSE(scene.shown("audio.button.off"));
}

// The level with an intro card picked, the card left by the level-list control while it waits.
TEST(SoundController, ThePanelOpensOnTheLevelListAfterAnIntroCardWasLeftThere) {
    SoundScene scene;
    test::GameHarness& h = *scene.harness;
    h.click("lobby.play");
    // Gives the change from the lobby to the level list time to finish before a level is clicked.
    h.frames(240);
    h.click("1");
    ASSERT_TRUE(scene.shown(scene::INTRO_PANEL_OBJECT));
    h.frames(150);
    // Leaves with the intro card still waiting. The card must not count as showing on the level
    // list, or the next press would be taken as a close and the panel would stay shut.
    h.click(scene::GAME_LEVELS_OBJECT);
    ASSERT_TRUE(scene.shown("levelSelect"));
    h.click(scene::AUDIO_BUTTON_OBJECT);
    EXPECT_TRUE(scene.shown(scene::AUDIO_PANEL_OBJECT));
}

// One starting situation and what the press must do to it. onGameScreen shows either the game
// panel or the level list, and introShowing sets the intro card's own flag whichever of them is
// up.
struct PanelCase {
    const char* name;
    bool onGameScreen;
    std::int32_t level;
    bool introShowing;
    // Whether the board and the tutorial show while the panel is open.
    bool boardWhileOpen;
    bool tutorialWhileOpen;
    // Whether the press opens the panel at all.
    bool opens;
};

class SoundPanel : public ::testing::TestWithParam<PanelCase> {};

TEST_P(SoundPanel, OpeningOnTheGameScreenHidesTheBoardAndOnLevelOneTheTutorial) {
    const PanelCase& row = GetParam();
    SoundScene scene;
    audio::SoundController& c = scene.controller();
    // Looked up once, so the same three objects are switched on, checked while the panel is open
    // and checked again after it closes.
    const std::vector<engine::SceneObject*> tutorial = {c.tutorialText.get(), c.tutorialHand.get(), c.tutorialArrow.get()};
    scene.object("levelSelect").setActive(!row.onGameScreen);
    scene.object("lobby").setActive(false);
    c.gamePanel->setActive(row.onGameScreen);
    // The board and the hints are forced on first, so finding one off later can be put down to the
    // press.
    c.platform->setActive(true);
    for (auto* hint : tutorial) {
        ASSERT_NE(hint, nullptr);
        hint->setActive(true);
    }
    // Only the selected level number is set and no level is loaded; the number alone decides
    // whether the tutorial is hidden.
    data::runState(scene.harness->engine()).selectedLevel = row.level;
    ASSERT_NE(c.gameIntroPanel.get(), nullptr);
    c.gameIntroPanel->setActive(row.introShowing);

    scene.openPanelControl();
    EXPECT_EQ(scene.shown(scene::AUDIO_PANEL_OBJECT), row.opens);
    // Reads the board's own flag, not its visibility, because on the level-list rows visibility
    // could also depend on the screens around it.
    EXPECT_EQ(c.platform->activeSelf(), row.boardWhileOpen);
    for (auto* hint : tutorial) {
        EXPECT_EQ(hint->activeSelf(), row.tutorialWhileOpen) << hint->name();
    }
    // With the card gone, the second press is an ordinary toggle. A panel that opened now closes,
    // and one held shut by the card now opens, hence the negated expectation.
    c.gameIntroPanel->setActive(false);
    scene.harness->click(scene::AUDIO_BUTTON_OBJECT);
    EXPECT_EQ(scene.shown(scene::AUDIO_PANEL_OBJECT), !row.opens);
    // Closing must bring back whatever opening hid. The intro row is left out, because its panel
    // has only just opened at this point.
    if (row.opens) {
        EXPECT_TRUE(c.platform->activeSelf());
        for (auto* hint : tutorial) {
            EXPECT_TRUE(hint->activeSelf()) << hint->name();
        }
    }
}

// Level one on the game screen hides both board and tutorial, and level two hides the board alone.
// The last two rows share the intro flag and differ in the screen, so the card blocks opening only
// while the game screen is up.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundPanel,
    ::testing::Values(PanelCase{"gameScreenLevelOne", true, 1, false, false, false, true},
                      PanelCase{"gameScreenLevelTwo", true, 2, false, false, true, true},
                      PanelCase{"levelSelect", false, 1, false, true, true, true},
                      PanelCase{"introShowingOnTheGameScreenActsAsAClose", true, 1, true, true, true, false},
                      PanelCase{"introLeftUnderTheHiddenGameScreenDoesNotCount", false, 1, true, true, true, true}),
    [](const ::testing::TestParamInfo<PanelCase>& row) { return std::string(row.param.name); });

TEST(SoundController, FewerThanEightSourcesIsOneLogLineAndNothingBreaks) {
    test::TestEngine e;
    engine::SceneObject& main = e->scene().createObject("main");
    e->scene().setMainObject(main);
    // One source where the controller expects eight. It is added before the controller wakes, so
    // the log line reports 1 found.
    main.addComponent<engine::AudioSource>();
    auto& controller = main.addComponent<audio::SoundController>();
    e->scene().wake(main);
    e.runFrames(1);
    EXPECT_TRUE(e.logContains("main: the sound controller needs 8 audio sources on its object, found 1"));
    for (std::string_view message :
         {audio::PLAY_GIRIS_MUSIC_MESSAGE, audio::PLAY_RANDOM_MUSIC_MESSAGE, audio::PLAY_OLUM_YUKARI_SOUND_MESSAGE,
          audio::PLAY_OLUM_ASAGI_SOUND_MESSAGE, audio::PLAY_BOLUM_GECME_SOUND_MESSAGE,
          audio::PLAY_PRESS_BUTTON_SOUND_MESSAGE, audio::AUDIO_BUTTON_ACTIVATE_MESSAGE}) {
        // None of these has the source or object it wants. The test passes by getting through them
        // without a crash, so each handler must cope with empty handles.
        e->messages().send(message);
    }
    controller.audioPanelOnOff();
    controller.musicOnOff();
    controller.soundOnOff();
    e.runFrames(1);
    // The single musicOnOff call above flipped the switch to off, which shows that the state still
    // follows the toggles when there is nothing to mute.
    EXPECT_FALSE(data::runState(*e).musicSoundOpen);
    controller.setSoundOn();
    controller.setMusicOn();
}

}  // namespace
