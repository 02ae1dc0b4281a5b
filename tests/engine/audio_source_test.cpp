/*
 * Checks how an audio source keeps its playing state and position, and which calls it makes on the
 * audio backend as a result. The fixture puts one source with a two-second clip on an awake object
 * and installs a backend that writes each call to a list. Tests call the source, step the engine
 * by fixed frames, then compare both the source's state and the exact order of backend calls. The
 * last tests swap backends while sources are playing and run without the fixture on the engine's
 * default backend.
 */
#include "engine/audio_source.h"

#include "engine/audio_backend.h"
#include "engine/engine.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A quarter and its multiples are exact in binary floating point, so positions can be compared
// with EXPECT_EQ. The clip below lasts 2.0 / 0.25 = 8 frames.
constexpr float DT = 0.25f;
constexpr float CLIP_LENGTH = 2.0f;

// Writes down every call as "<operation> <position>" (the source's position when it was called).
class RecordingBackend final : public engine::AudioBackend {
public:
    // The list is shared because the engine owns the backend and may drop it while the test still
    // reads what it wrote.
    explicit RecordingBackend(std::shared_ptr<std::vector<std::string>> calls) : calls_(std::move(calls)) {}
    void play(const engine::AudioSource& source) override { note("play", source.time()); }
    void stop(const engine::AudioSource& source) override { note("stop", source.time()); }
    // This notes the position passed in, whereas play and stop note what the source itself reports
    // at that moment.
    void setPosition(const engine::AudioSource&, float seconds) override { note("position", seconds); }
    void setMute(const engine::AudioSource&, bool mute) override { calls_->push_back(mute ? "mute" : "unmute"); }
    // Loading takes a while: it is left unfinished.
    void load(engine::AudioClip& clip) override { calls_->push_back("load " + clip.name); }

private:
    void note(const std::string& operation, float position) {
        // std::to_string rounds to six decimals before the cut to four characters, so 0.14999998
        // becomes "0.150000" and then "0.15". The cut leaves two decimals only for positions from
        // 0 to below 10.
        calls_->push_back(operation + " " + std::to_string(position).substr(0, 4));
    }
    std::shared_ptr<std::vector<std::string>> calls_;
};

using Calls = std::vector<std::string>;

struct AudioSourceTest : ::testing::Test {
    // The recording backend goes in before the object is woken, so nothing the source does once
    // awake can miss the list.
    AudioSourceTest() {
        engine->setAudioBackend(std::make_unique<RecordingBackend>(calls));
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = "music";
        clip->length = CLIP_LENGTH;
        source.clip = clip;
        engine->scene().wake(owner);
    }

    test::TestEngine engine;
    // Declared after the engine, this pointer is destroyed first. The backend's own share keeps
    // the list alive for calls made while the engine is torn down.
    std::shared_ptr<Calls> calls = std::make_shared<Calls>();
    engine::SceneObject& owner = engine->scene().createObject("speaker");
    engine::AudioSource& source = owner.addComponent<engine::AudioSource>();
};

TEST_F(AudioSourceTest, PlayingAdvancesThePositionInGameTime) {
    source.play();
    EXPECT_TRUE(source.isPlaying());
    engine.runFrames(3, DT);
    EXPECT_EQ(source.time(), 0.75f);
    EXPECT_EQ(*calls, (Calls{"play 0.00"}));
}

TEST_F(AudioSourceTest, AOneShotStopsAtTheClipsEndAndRewinds) {
    source.play();
    // Seven frames reach 1.75, still inside the clip, and the eighth reaches 2.00. The backend's
    // stop is noted at 2.00, so it must come before the rewind to 0.
    engine.runFrames(7, DT);
    EXPECT_TRUE(source.isPlaying());
    engine.runFrames(1, DT);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
    EXPECT_EQ(*calls, (Calls{"play 0.00", "stop 2.00"}));
}

TEST_F(AudioSourceTest, ALoopingSourceWrapsAndNeverStops) {
    source.loop = true;
    source.play();
    // Nine frames make 2.25 seconds, which wraps to 0.25. The backend hears nothing of the wrap
    // and has to loop the sound by itself.
    engine.runFrames(9, DT);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.25f);
    EXPECT_EQ(*calls, (Calls{"play 0.00"}));
}

TEST_F(AudioSourceTest, ADelayedPlayIsNotPlayingUntilItsDelayIsOver) {
    // Two frames use up 0.5 of the 0.6 seconds. The third brings the total to 0.75, so the play
    // begins 0.15 into the clip and not at 0.
    source.playDelayed(0.6f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isWaitingToPlay());
    engine.runFrames(2, DT);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(calls->empty()) << "nothing is heard during the delay";
    engine.runFrames(1, DT);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FALSE(source.isWaitingToPlay());
    EXPECT_NEAR(source.time(), 0.15f, 1e-5f) << "the sound began partway through the frame";
    EXPECT_EQ(*calls, (Calls{"play 0.15"}));
}

TEST_F(AudioSourceTest, StopDuringTheDelayCancelsThePlay) {
    source.playDelayed(0.5f);
    engine.runFrames(1, DT);
    source.stop();
    // These frames run well past the 0.5 second delay. No stop is recorded either, since no sound
    // had begun.
    engine.runFrames(4, DT);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(calls->empty());
}

TEST_F(AudioSourceTest, ADelayedPlayOfAPlayingSourceStopsItAndStartsOverAfterTheDelay) {
    source.play();
    engine.runFrames(2, DT);
    // The delay is exactly one frame long, so nothing is left over and the second play begins at
    // 0.00.
    source.playDelayed(0.25f);
    EXPECT_FALSE(source.isPlaying());
    engine.runFrames(1, DT);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(*calls, (Calls{"play 0.00", "stop 0.50", "play 0.00"}));
}

TEST_F(AudioSourceTest, PlayStartsFromAPositionSetWhileStopped) {
    // Moving a stopped source makes no backend call; the position reaches the backend with the
    // play that follows.
    source.setTime(1.5f);
    source.play();
    engine.runFrames(1, DT);
    EXPECT_EQ(source.time(), 1.75f);
    EXPECT_EQ(*calls, (Calls{"play 1.50"}));
}

TEST_F(AudioSourceTest, StopRewindsSoTheNextPlayStartsFromTheBeginning) {
    source.play();
    engine.runFrames(2, DT);
    source.stop();
    EXPECT_EQ(source.time(), 0.0f);
    source.play();
    EXPECT_EQ(*calls, (Calls{"play 0.00", "stop 0.50", "play 0.00"}));
}

TEST_F(AudioSourceTest, PlayOnAPlayingSourceStartsItOver) {
    source.play();
    engine.runFrames(2, DT);
    // A restart reaches the backend as a stop at the old position followed by a play at 0, not as
    // a position change.
    source.play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
    EXPECT_EQ(*calls, (Calls{"play 0.00", "stop 0.50", "play 0.00"}));
}

TEST_F(AudioSourceTest, SettingThePositionWhilePlayingMovesTheSoundAndStaysInsideTheClip) {
    source.play();
    source.setTime(1.0f);
    // 5.0 is clamped to the clip's length of 2.0, and -1.0 below to 0. The last position call
    // still reaches the backend, so landing on the end does not by itself stop the source.
    source.setTime(5.0f);
    EXPECT_EQ(source.time(), CLIP_LENGTH);
    source.setTime(-1.0f);
    EXPECT_EQ(source.time(), 0.0f);
    EXPECT_EQ(*calls, (Calls{"play 0.00", "position 1.00", "position 2.00", "position 0.00"}));
}

TEST_F(AudioSourceTest, AMutedSourceGoesOnPlaying) {
    source.play();
    engine.runFrames(1, DT);
    source.setMute(true);
    // The position goes on from 0.25 to 0.75 under mute, so unmuting needs no position call to
    // catch up.
    engine.runFrames(2, DT);
    EXPECT_TRUE(source.mute());
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.75f);
    source.setMute(false);
    EXPECT_EQ(*calls, (Calls{"play 0.00", "mute", "unmute"}));
}

TEST_F(AudioSourceTest, MuteSetWhileStoppedIsKeptForTheNextPlayWithoutABackendCall) {
    source.setMute(true);
    source.play();
    EXPECT_TRUE(source.mute());
    EXPECT_EQ(*calls, (Calls{"play 0.00"})) << "the backend reads mute() when it starts the sound";
}

TEST_F(AudioSourceTest, AnInactiveObjectKeepsItsSourcesStateAndCarriesOnWhenActiveAgain) {
    source.play();
    engine.runFrames(2, DT);
    // Going inactive stops the sound but not the playing state: the four frames leave the position
    // at 0.5, and activation plays from there.
    owner.setActive(false);
    engine.runFrames(4, DT);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.5f);
    owner.setActive(true);
    engine.runFrames(1, DT);
    EXPECT_EQ(source.time(), 0.75f);
    EXPECT_EQ(*calls, (Calls{"play 0.00", "stop 0.50", "play 0.50"}));
}

TEST_F(AudioSourceTest, CallsOnAnInactiveObjectChangeItsStateAndAreHeardOnActivation) {
    owner.setActive(false);
    source.setMute(true);
    source.setTime(1.0f);
    // The source counts as playing although nothing is heard, which is why activation gives a
    // single play at 1.00 with no separate position or mute call.
    source.play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(calls->empty());
    owner.setActive(true);
    EXPECT_EQ(*calls, (Calls{"play 1.00"}));
}

TEST_F(AudioSourceTest, WithoutAClipNothingPlays) {
    source.clip = nullptr;
    source.play();
    // The eight frames outlast this delay of 1.0, so a play that was wrongly left waiting would
    // show.
    source.playDelayed(1.0f);
    engine.runFrames(8, DT);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.clipLength(), 0.0f);
    EXPECT_TRUE(calls->empty());
}

TEST_F(AudioSourceTest, LoadingIsAskedForOnceAndShowsWhileUnfinished) {
    source.loadAudioData();
    source.loadAudioData();
    // The recording backend leaves the clip's flags alone, so the source itself must have set
    // loading. That flag marks the second request as already under way.
    EXPECT_TRUE(source.clip->loading);
    EXPECT_FALSE(source.clip->loaded);
    EXPECT_EQ(*calls, (Calls{"load music"}));
}

TEST_F(AudioSourceTest, DestroyingAPlayingSourceSilencesIt) {
    source.play();
    // The object goes on through the next frame: the stop is noted at 0.25, one frame after the
    // play.
    engine->scene().destroy(owner);
    engine.runFrames(1, DT);
    EXPECT_EQ(*calls, (Calls{"play 0.00", "stop 0.25"}));
}

// The front end's sound device arrives after the scene has started its music.
TEST_F(AudioSourceTest, ANewBackendTakesOverWhatSoundsFromWhereItIs) {
    source.loop = true;
    source.play();
    // Two more sources share the clip but make no sound: one is still in its 5 second delay, the
    // other plays on an inactive object. Neither may be started on the new backend.
    engine::SceneObject& waitingOwner = engine->scene().createObject("waiting");
    auto& waiting = waitingOwner.addComponent<engine::AudioSource>();
    waiting.clip = source.clip;
    engine::SceneObject& hiddenOwner = engine->scene().createObject("hidden");
    auto& hidden = hiddenOwner.addComponent<engine::AudioSource>();
    hidden.clip = source.clip;
    engine->scene().wake(waitingOwner);
    engine->scene().wake(hiddenOwner);
    waiting.playDelayed(5.0f);
    hiddenOwner.setActive(false);
    hidden.play();
    engine.runFrames(3, DT);
    source.setMute(true);

    auto arrived = std::make_shared<Calls>();
    engine->setAudioBackend(std::make_unique<RecordingBackend>(arrived));
    EXPECT_EQ(*calls, (Calls{"play 0.00", "mute", "stop 0.75"})) << "the old backend lets go of it";
    EXPECT_EQ(*arrived, (Calls{"play 0.75"})) << "only the source that sounds moves; the new one reads mute()";
    EXPECT_TRUE(source.isPlaying());

    // Passing null still has to stop the sound on the backend being replaced before that backend
    // goes.
    engine->setAudioBackend(nullptr);
    EXPECT_EQ(*arrived, (Calls{"play 0.75", "stop 0.75"}));
}

TEST(AudioSourceHeadless, TheNullBackendFinishesLoadingAtOnce) {
    test::TestEngine engine;
    engine::SceneObject& owner = engine->scene().createObject("speaker");
    auto& source = owner.addComponent<engine::AudioSource>();
    source.clip = std::make_shared<engine::AudioClip>();
    // No backend was set here, so the engine's default one handles the request and has finished by
    // the time the call returns.
    source.loadAudioData();
    EXPECT_TRUE(source.clip->loaded);
    EXPECT_FALSE(source.clip->loading);
}

TEST(AudioSourceHeadless, SourcesAreToldApart) {
    test::TestEngine engine;
    auto& a = engine->scene().createObject("a").addComponent<engine::AudioSource>();
    auto& b = engine->scene().createObject("b").addComponent<engine::AudioSource>();
    EXPECT_NE(a.id(), b.id());
}

}  // namespace
