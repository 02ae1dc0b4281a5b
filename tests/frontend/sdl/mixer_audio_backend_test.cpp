/*
 * Drives the SDL_mixer backend on SDL's dummy driver and judges it by the mixer's own state rather
 * than by recorded sound. The fixture writes real WAV files into a temporary content folder, a
 * test starts a source on one, and playing() then tells which channels are busy, how long their
 * chunks are and how loud they are set. Where a sound began is read from the chunk's length, since
 * a later start leaves fewer bytes. The last tests cover a device opened on another thread and a
 * machine without one. The driver is chosen by an environment variable, so it must be set before a
 * device opens.
 */
#include "frontend/sdl/mixer_audio_backend.h"
#include "frontend/sdl/sound_device.h"

#include "engine/audio_source.h"
#include "engine/engine.h"
#include "support/test_engine.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

namespace {

constexpr int RATE = 48000;
// Long enough that no stall of a loaded machine lets a sound end between two checks.
constexpr float CLIP_SECONDS = 2.0f;
// Long enough to be music, which streams from its file.
constexpr float TRACK_SECONDS = 12.0f;

// Lowest byte first on every machine, because the shift works on the value and not on its memory:
// RATE, 48000 or 0xBB80, in four bytes goes out as 80 BB 00 00. Bytes above the given count are
// dropped.
void writeLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
}

// A quiet tone, 16-bit mono, at the mixer's own rate so its length stays exact.
void writeTone(const std::filesystem::path& file, float seconds = CLIP_SECONDS) {
    // The default two seconds give 96000 samples, which are 192000 bytes of data.
    const auto samples = static_cast<std::uint32_t>(RATE * seconds);
    std::ofstream out(file, std::ios::binary);
    out << "RIFF";
    // A RIFF size counts what follows it: 36 bytes of headers and two bytes a sample, 192036 for
    // the default clip.
    writeLittleEndian(out, 36 + samples * 2, 4);
    out << "WAVEfmt ";
    // The format block: its own length of 16, then PCM, one channel, samples a second, bytes a
    // second, bytes a sample and bits a sample. The rate and sizes must agree with the samples
    // written below, or the tone would last longer or shorter than asked.
    writeLittleEndian(out, 16, 4);
    writeLittleEndian(out, 1, 2);
    writeLittleEndian(out, 1, 2);
    writeLittleEndian(out, RATE, 4);
    writeLittleEndian(out, RATE * 2, 4);
    writeLittleEndian(out, 2, 2);
    writeLittleEndian(out, 16, 2);
    out << "data";
    writeLittleEndian(out, samples * 2, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // A ramp from 0 to 1980 that starts again every 100 samples, so 480 times a second, far
        // below the 32767 a sample can hold.
        writeLittleEndian(out, static_cast<std::uint32_t>(static_cast<std::int16_t>((i % 100) * 20)) & 0xFFFFu, 2);
    }
}

// The channels playing now, with their chunks' lengths in bytes and their volumes. The mixer plays
// on a thread of its own: a check reads one such list, never two that a sound may end between.
struct Playing {
    int channel;
    Uint32 length;
    int volume;
};

std::vector<Playing> playing() {
    std::vector<Playing> found;
    // Passing -1 asks for the number of channels, or below for the volume, without changing it.
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
        // A channel that has ended can still name its last chunk, so it must be known to play
        // before its chunk is read.
        if (Mix_Playing(channel) != 0) {
            found.push_back({channel, Mix_GetChunk(channel)->alen, Mix_Volume(channel, -1)});
        }
    }
    return found;
}

class MixerAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before the backend is built below, as SDL reads the driver's name when it
        // starts audio.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::filesystem::create_directories(content_.path() / "Audio");
        writeTone(content_.path() / "Audio" / "tone.wav");
        engine_ = std::make_unique<test::TestEngine>(content_.path());
        backend_ = std::make_unique<frontend::sdl::MixerAudioBackend>(content_.path(), (*engine_)->log());
        engine::SceneObject& object = (*engine_)->scene().createObject("speaker");
        source_ = &object.addComponent<engine::AudioSource>();
        source_->clip = (*engine_)->audioClips().clip("tone");
        // The length is set by hand to that of the file written above, so times set on the source
        // mean the same in both.
        source_->clip->length = CLIP_SECONDS;
    }

    void TearDown() override {
        // The backend goes while SDL is still up and while the engine, whose log it was given,
        // still lives.
        backend_.reset();
        SDL_Quit();
    }

    // Bytes of the whole clip as the mixer holds it (its own format, stereo).
    Uint32 wholeClip() const {
        int frequency = 0;
        Uint16 format = 0;
        int channels = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        // Whole frames times bytes a frame. A mixer at 48000 Hz in 16-bit stereo gives 96000 * 4 =
        // 384000 bytes.
        return static_cast<Uint32>(CLIP_SECONDS * static_cast<float>(frequency)) *
               static_cast<Uint32>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
    }

    // Declared first and so destroyed last: the folder outlasts the engine and the backend that
    // were given its path.
    test::TempDir content_;
    std::unique_ptr<test::TestEngine> engine_;
    std::unique_ptr<frontend::sdl::MixerAudioBackend> backend_;
    // Belongs to the scene object made in SetUp, so it is valid only as long as engine_ is.
    engine::AudioSource* source_ = nullptr;
};

TEST_F(MixerAudioBackendTest, PlaysStopsAndMutesASource) {
    source_->loop = true;
    backend_->play(*source_);
    const std::vector<Playing> started = playing();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].length, wholeClip());
    EXPECT_EQ(started[0].volume, MIX_MAX_VOLUME);
    backend_->setMute(*source_, true);
    const std::vector<Playing> muted = playing();
    // Muting takes the volume to 0 but keeps the channel playing, so the sound keeps its place.
    ASSERT_EQ(muted.size(), 1u);
    EXPECT_EQ(muted[0].volume, 0);
    backend_->stop(*source_);
    EXPECT_TRUE(playing().empty());
}

TEST_F(MixerAudioBackendTest, StartsWhereTheSourceIsAndMovesWhenTold) {
    source_->setTime(CLIP_SECONDS / 4.0f);
    backend_->play(*source_);
    const std::vector<Playing> started = playing();
    ASSERT_EQ(started.size(), 1u);
    // Begun 0.5 s into 2 s, the chunk holds only the remaining three quarters, 288000 of 384000
    // bytes in the example above.
    EXPECT_EQ(started[0].length, wholeClip() / 4 * 3);
    backend_->setPosition(*source_, CLIP_SECONDS / 2.0f);
    const std::vector<Playing> moved = playing();
    ASSERT_EQ(moved.size(), 1u);
    // The position counts from the clip's start, not from where the sound was: 1 s leaves half. A
    // single channel in the list shows that the old sound did not go on beside the new one.
    EXPECT_EQ(moved[0].length, wholeClip() / 2);
}

TEST_F(MixerAudioBackendTest, ALoopBegunPartwayGoesOnFromTheStart) {
    source_->loop = true;
    // Only 0.05 s is left, so the first chunk is a short tail and the whole clip has to follow it.
    source_->setTime(CLIP_SECONDS - 0.05f);
    backend_->play(*source_);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::vector<Playing> now = playing();
    // The tail ends on the mixer's thread, so the test polls, and an empty list in between is
    // allowed. After five seconds it gives up and the checks below fail.
    while (std::chrono::steady_clock::now() < deadline && (now.empty() || now[0].length != wholeClip())) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        backend_->update();
        now = playing();
    }
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(now[0].length, wholeClip());
}

TEST_F(MixerAudioBackendTest, AClipWithoutAFilePlaysSilentlyAfterOneLogLine) {
    source_->clip = (*engine_)->audioClips().clip("missing");
    backend_->play(*source_);
    backend_->play(*source_);
    // A second clip object of the same name: the two plays and this load together may log one
    // line.
    engine::AudioClip clip{"missing"};
    backend_->load(clip);
    // A load that finds no file still counts as finished, so whoever waits for the clip is not
    // held up.
    EXPECT_TRUE(clip.loaded);
    EXPECT_FALSE(clip.loading);
    EXPECT_TRUE(playing().empty());
    int lines = 0;
    for (const std::string& line : engine_->log()) {
        lines += line.find("audio: no file for clip \"missing\"") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
}

TEST_F(MixerAudioBackendTest, AClipNameCannotReachOutsideTheAudioFolder) {
    std::filesystem::create_directories(content_.path() / "secret");
    // A playable file stands exactly where the name leads from the Audio folder, so the silence is
    // not just that of a missing file.
    writeTone(content_.path() / "secret" / "tone.wav");
    source_->clip = (*engine_)->audioClips().clip("../secret/tone");
    backend_->play(*source_);
    EXPECT_TRUE(playing().empty());
}

// Music plays on the mixer's music channel, streamed, one track at a time.
TEST_F(MixerAudioBackendTest, ALongClipStreamsOnTheMusicChannel) {
    writeTone(content_.path() / "Audio" / "track.wav", TRACK_SECONDS);
    engine::SceneObject& other = (*engine_)->scene().createObject("radio");
    auto& second = other.addComponent<engine::AudioSource>();
    // Both sources play the same track, so the backend has to tell them apart by source and not by
    // clip.
    for (engine::AudioSource* track : {source_, &second}) {
        track->clip = (*engine_)->audioClips().clip("track");
        track->clip->length = TRACK_SECONDS;
        track->loop = true;
    }
    source_->setTime(TRACK_SECONDS / 2.0f);
    backend_->play(*source_);
    // Music has a channel outside the numbered ones that playing() walks through.
    EXPECT_TRUE(playing().empty());
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    backend_->setMute(*source_, true);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    // A second track takes the channel over; the first one's stop leaves it playing.
    backend_->play(second);
    backend_->update();
    // The mute belonged to the first source and must not stay on the channel it gave up.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    backend_->stop(*source_);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    backend_->stop(second);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

// The device opened on a thread of its own is handed over once, open.
TEST(SoundDeviceOpeningTest, HandsTheOpenDeviceOverOnce) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    test::TempDir content;
    test::TestEngine engine(content.path());
    {
        // The block ends the backend, the device and the opening, in that order, before SDL is
        // asked whether audio is still up.
        frontend::sdl::SoundDeviceOpening opening;
        std::optional<frontend::sdl::SoundDevice> device = opening.wait();
        ASSERT_TRUE(device.has_value());
        EXPECT_TRUE(device->open);
        EXPECT_TRUE(device->dummy);
        // Both ways of asking come back empty once the device has been handed over, and wait()
        // does not block for another.
        EXPECT_FALSE(opening.take().has_value());
        EXPECT_FALSE(opening.wait().has_value());
        frontend::sdl::MixerAudioBackend backend(content.path(), engine->log(), std::move(*device));
        EXPECT_TRUE(engine.logContains("audio: the dummy sound driver is in use"));
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    SDL_Quit();
}

// One the game ends before taking is closed again.
TEST(SoundDeviceOpeningTest, ClosesADeviceNeverTaken) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    { const frontend::sdl::SoundDeviceOpening opening; }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    SDL_Quit();
}

// A machine with no sound device: one line says so, and every source plays silently.
TEST(MixerAudioBackendWithoutDeviceTest, PlaysSilentlyAfterOneLogLine) {
    // SDL knows no driver of this name, so opening the device fails.
    setenv("SDL_AUDIODRIVER", "noSuchSoundDriver", 1);
    test::TestEngine engine;
    {
        frontend::sdl::MixerAudioBackend backend(engine->resources().contentRoot(), engine->log());
        engine::SceneObject& object = engine->scene().createObject("speaker");
        auto& source = object.addComponent<engine::AudioSource>();
        source.clip = engine->audioClips().clip("buttonClick");
        backend.play(source);
        backend.setMute(source, true);
        backend.setPosition(source, 0.5f);
        backend.update();
        backend.stop(source);
        engine::AudioClip clip{"buttonClick"};
        backend.load(clip);
        EXPECT_TRUE(clip.loaded);
    }
    SDL_Quit();
    // The variable holds for the whole process, so the dummy driver is put back for whatever runs
    // next.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    int lines = 0;
    for (const std::string& line : engine.log()) {
        // Counts audio lines of any wording, so a complaint from one of the calls above would show
        // as a second line.
        lines += line.starts_with("audio: ") ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(engine.logContains("audio: no sound device"));
}

}  // namespace
