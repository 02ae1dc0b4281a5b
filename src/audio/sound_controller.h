#pragma once
// The game's music and shared sound effects, and the two switches (music, sound effects) the player
// keeps in the persistent store and sees as on and off icons in the sound panel.

#include "engine/component.h"
#include "engine/handle.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {
class AudioSource;
class SceneObject;
}  // namespace engine

namespace audio {

class SoundController final : public engine::MessageReceiver<SoundController> {
public:
    static constexpr std::string_view SOUND_KEY = "MORVEK_SOUND";
    static constexpr std::string_view MUSIC_KEY = "MORVEK_MUSIC";
    // The main object's audio sources, in this order: death-up, death-down, level passed, button
    // click, entrance music, then the game tracks.
    static constexpr std::size_t AUDIO_SOURCE_COUNT = 8;
    static constexpr std::size_t GAME_TRACK_COUNT = 3;

    explicit SoundController(engine::SceneObject& owner);

    static const engine::MessageTable<SoundController>& messageTable();

    void start() override;

    // Scene-set references.
    engine::Handle<engine::SceneObject> audioPanel;
    engine::Handle<engine::SceneObject> audioButton;
    engine::Handle<engine::SceneObject> gameIntroPanel;
    engine::Handle<engine::SceneObject> gamePanel;
    engine::Handle<engine::SceneObject> platform;
    engine::Handle<engine::SceneObject> tutorialText;
    engine::Handle<engine::SceneObject> tutorialHand;
    engine::Handle<engine::SceneObject> tutorialArrow;

    // Taken from the main object at scene start.
    engine::Handle<engine::AudioSource> olumYukari;
    engine::Handle<engine::AudioSource> olumAsagi;
    engine::Handle<engine::AudioSource> bolumGecme;
    engine::Handle<engine::AudioSource> buttonClick;
    engine::Handle<engine::AudioSource> giris;
    std::vector<engine::Handle<engine::AudioSource>> sources;

    engine::Handle<engine::SceneObject> soundOn;
    engine::Handle<engine::SceneObject> soundOff;
    engine::Handle<engine::SceneObject> musicOn;
    engine::Handle<engine::SceneObject> musicOff;
    // The sound panel control's symbol: a speaker, crossed out while both switches are off.
    engine::Handle<engine::SceneObject> speakerOn;
    engine::Handle<engine::SceneObject> speakerOff;

    // Music.
    void playGirisMusic();
    void playRandomMusic();
    void stopAllMusics();
    void volumeOnOff(bool val);

    // Shared effects.
    void playOlumYukariSound();
    void playOlumAsagiSound();
    void playBolumGecmeSound();
    void playPressButtonSound();

    // The sound panel and its switches.
    void audioButtonActivate();
    void audioPanelOnOff();
    void musicOnOff();
    void soundOnOff();
    bool isMusicOpen();
    bool isSoundOpen();
    void setMusicOn();
    void setMusicOff();
    void setSoundOn();
    void setSoundOff();
    void checkMusic();
    void checkSound();

private:
    void takeAudioSources();
    // Reads a switch, storing it as on the first time it is asked for.
    bool isOpen(std::string_view key);
    // The control's symbol after either switch changed: silent only when both are off.
    void checkSpeaker();
};

}  // namespace audio
