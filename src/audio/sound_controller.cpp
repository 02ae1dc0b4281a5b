/*
 * Plays the music and shared effects on request and applies the two stored switches to them. A
 * switch change goes to the persistent store first, then a check method reads it back and updates
 * the icons, the run state and the speaker symbol. Music obeys its switch by muting, while effects
 * look at the run state's flag as they are about to start. start() has to take the audio sources
 * before any of this can reach them.
 */
#include "audio/sound_controller.h"

#include "audio/audio_messages.h"
#include "data/run_state.h"
#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/object_handles.h"
#include "engine/scene_object.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace audio {

namespace {

// The death-up clip opens with a second of silence before the rumble of the rising cube.
constexpr float OLUM_YUKARI_START = 1.0f;
// The death-down thud lands as the cube hits, half a second after its rise ends.
constexpr float OLUM_ASAGI_DELAY = 0.5f;
// Written to the store as they stand; reading counts every value above SWITCH_OFF as on.
constexpr std::int32_t SWITCH_ON = 1;
constexpr std::int32_t SWITCH_OFF = 0;
// The tutorial hints belong to the first level only.
constexpr std::int32_t TUTORIAL_LEVEL = 1;

// The intro panel lies inside the game screen: a card left when the game screen was hidden does
// not show, and must not turn the control into a close on the level list.
bool isShown(const engine::Handle<engine::SceneObject>& object) {
    // An empty handle counts as not shown. The hierarchy check also takes hidden parents into
    // account.
    const auto* target = object.get();
    return target != nullptr && target->activeInHierarchy();
}

// An empty handle is passed over, so a source missing from the scene costs only its own sound.
void play(const engine::Handle<engine::AudioSource>& source) {
    if (auto* playing = source.get()) {
        playing->play();
    }
}

void stop(const engine::Handle<engine::AudioSource>& source) {
    if (auto* playing = source.get()) {
        playing->stop();
    }
}

void setMute(const engine::Handle<engine::AudioSource>& source, bool mute) {
    if (auto* playing = source.get()) {
        playing->setMute(mute);
    }
}

}  // namespace

SoundController::SoundController(engine::SceneObject& owner) : MessageReceiver(owner) {}

const engine::MessageTable<SoundController>& SoundController::messageTable() {
    // Built once, on the first call, and shared by every controller; a new message needs an entry
    // here to reach its method.
    static const engine::MessageTable<SoundController> table = [] {
        engine::MessageTable<SoundController> t;
        t.on(PLAY_GIRIS_MUSIC_MESSAGE, &SoundController::playGirisMusic)
            .on(PLAY_RANDOM_MUSIC_MESSAGE, &SoundController::playRandomMusic)
            .on(PLAY_OLUM_YUKARI_SOUND_MESSAGE, &SoundController::playOlumYukariSound)
            .on(PLAY_OLUM_ASAGI_SOUND_MESSAGE, &SoundController::playOlumAsagiSound)
            .on(PLAY_BOLUM_GECME_SOUND_MESSAGE, &SoundController::playBolumGecmeSound)
            .on(PLAY_PRESS_BUTTON_SOUND_MESSAGE, &SoundController::playPressButtonSound)
            .on(AUDIO_BUTTON_ACTIVATE_MESSAGE, &SoundController::audioButtonActivate);
        return t;
    }();
    return table;
}

void SoundController::start() {
    // First, because checkMusic() mutes through these handles. The entrance music comes last, so
    // it starts already muted when the music switch is off.
    takeAudioSources();
    // The speaker symbol set here still uses the run state's earlier music flag; checkMusic() then
    // settles it with both flags read from the store.
    checkSound();
    checkMusic();
    playGirisMusic();
}

void SoundController::takeAudioSources() {
    // Sources are told apart only by their position among the object's components, so reordering
    // them in the scene swaps the sounds.
    const std::vector<engine::AudioSource*> found = object().getComponents<engine::AudioSource>();
    // Too few sources is logged but not fatal: take() gives an empty handle for each missing
    // position.
    if (found.size() < AUDIO_SOURCE_COUNT) {
        engine().log().write(object().name() + ": the sound controller needs " + std::to_string(AUDIO_SOURCE_COUNT) +
                             " audio sources on its object, found " + std::to_string(found.size()));
    }
    const auto take = [&found](std::size_t position) {
        return position < found.size() ? engine::handleOf(*found[position]) : engine::Handle<engine::AudioSource>{};
    };
    olumYukari = take(0);
    olumAsagi = take(1);
    bolumGecme = take(2);
    buttonClick = take(3);
    giris = take(4);
    // Emptied first, so taking the sources again does not double the tracks.
    sources.clear();
    for (std::size_t track = 0; track < GAME_TRACK_COUNT; ++track) {
        // With 8 sources and 3 tracks this takes positions 5, 6 and 7, right after the entrance
        // music at 4.
        sources.push_back(take(AUDIO_SOURCE_COUNT - GAME_TRACK_COUNT + track));
    }
}

void SoundController::playGirisMusic() {
    // The entrance music and the game tracks share this stop, so starting one piece silences the
    // others.
    stopAllMusics();
    play(giris);
}

void SoundController::playRandomMusic() {
    stopAllMusics();
    // The whole part of the draw picks the track: 0.4 gives index 0 and 2.7 gives index 2. Earlier
    // draws are not remembered, so the same track may come twice running.
    const float draw = engine().random().range(0.0f, static_cast<float>(GAME_TRACK_COUNT));
    // A draw of exactly the upper bound wraps round to the first track.
    const auto track = static_cast<std::size_t>(std::floor(draw)) % GAME_TRACK_COUNT;
    // The list is empty until start() has run; then nothing plays.
    if (track < sources.size()) {
        play(sources[track]);
    }
}

void SoundController::stopAllMusics() {
    stop(giris);
    for (const auto& track : sources) {
        stop(track);
    }
}

// True means silent: checkMusic() passes the opposite of the switch. Since tracks are muted and
// not stopped here, switching music back on does not have to choose and start one.
void SoundController::volumeOnOff(bool val) {
    setMute(giris, val);
    for (const auto& track : sources) {
        setMute(track, val);
    }
}

void SoundController::playOlumYukariSound() {
    auto* source = olumYukari.get();
    // A repeated message while the clip is sounding is ignored, so the clip does not start over.
    if (source == nullptr || source->isPlaying() || !data::runState(engine()).audioSoundOpen) {
        return;
    }
    source->setTime(OLUM_YUKARI_START);
    source->play();
}

void SoundController::playOlumAsagiSound() {
    auto* source = olumAsagi.get();
    if (source == nullptr || source->isPlaying() || !data::runState(engine()).audioSoundOpen) {
        return;
    }
    source->playDelayed(OLUM_ASAGI_DELAY);
}

void SoundController::playBolumGecmeSound() {
    // Unlike the two death sounds, this one has no check for a clip already playing; each message
    // asks for a new start.
    if (data::runState(engine()).audioSoundOpen) {
        play(bolumGecme);
    }
}

void SoundController::playPressButtonSound() {
    if (data::runState(engine()).audioSoundOpen) {
        play(buttonClick);
    }
}

void SoundController::audioButtonActivate() { setActive(audioButton, true); }

void SoundController::audioPanelOnOff() {
    // Whether the board is to be seen afterwards: false when the panel opens over it, true when
    // the panel or the intro card gives way.
    bool show = false;
    // With the intro card showing, the control counts as a close even if the sound panel itself is
    // not open, and so brings the board back.
    if (isActive(audioPanel) || isShown(gameIntroPanel)) {
        setActive(audioPanel, false);
        show = true;
    } else {
        setActive(audioPanel, true);
    }
    // Outside the game screen the platform and tutorial hints are left as they are.
    if (isActive(gamePanel)) {
        setActive(platform, show);
        if (data::runState(engine()).selectedLevel == TUTORIAL_LEVEL) {
            setActive(tutorialText, show);
            setActive(tutorialHand, show);
            setActive(tutorialArrow, show);
        }
    }
}

void SoundController::musicOnOff() {
    // Decides by the stored value, not the run state's copy.
    if (isMusicOpen()) {
        setMusicOff();
    } else {
        setMusicOn();
    }
}

void SoundController::soundOnOff() {
    if (isSoundOpen()) {
        setSoundOff();
    } else {
        setSoundOn();
    }
}

bool SoundController::isOpen(std::string_view key) {
    engine::PrefsStore& prefs = engine().prefs();
    if (!prefs.hasKey(key)) {
        // Storing the default makes the read below find a value for a player who has never touched
        // the switch.
        prefs.setInt(key, SWITCH_ON);
    }
    return prefs.getInt(key) > SWITCH_OFF;
}

bool SoundController::isMusicOpen() { return isOpen(MUSIC_KEY); }

bool SoundController::isSoundOpen() { return isOpen(SOUND_KEY); }

void SoundController::setMusicOn() {
    // The store has to change first, because checkMusic() takes the new state from there.
    engine().prefs().setInt(MUSIC_KEY, SWITCH_ON);
    checkMusic();
}

void SoundController::setMusicOff() {
    engine().prefs().setInt(MUSIC_KEY, SWITCH_OFF);
    checkMusic();
}

void SoundController::setSoundOn() {
    engine().prefs().setInt(SOUND_KEY, SWITCH_ON);
    checkSound();
}

void SoundController::setSoundOff() {
    engine().prefs().setInt(SOUND_KEY, SWITCH_OFF);
    checkSound();
}

void SoundController::checkMusic() {
    const bool open = isMusicOpen();
    setActive(musicOn, open);
    setActive(musicOff, !open);
    // Set before checkSpeaker(), which reads both flags from the run state.
    data::runState(engine()).musicSoundOpen = open;
    volumeOnOff(!open);
    checkSpeaker();
}

void SoundController::checkSound() {
    const bool open = isSoundOpen();
    setActive(soundOn, open);
    setActive(soundOff, !open);
    // Effects read this flag only as they start, so switching off does not cut short one already
    // sounding.
    data::runState(engine()).audioSoundOpen = open;
    checkSpeaker();
}

void SoundController::checkSpeaker() {
    const data::RunState& run = data::runState(engine());
    const bool heard = run.musicSoundOpen || run.audioSoundOpen;
    setActive(speakerOn, heard);
    setActive(speakerOff, !heard);
}

}  // namespace audio
