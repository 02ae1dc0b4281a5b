#include "scene/sound_panel.h"

#include "audio/sound_controller.h"
#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/ui.h"
#include "scene/control_wiring.h"
#include "scene/night_palette.h"
#include "scene/scene_parts.h"

#include <array>
#include <string_view>

namespace scene {

namespace {

// The name is a view into a string literal, so it stays valid for the whole run. It is resolved to
// a clip when the sources are built.
struct SourceClip {
    std::string_view clip;
    bool loop;
};

// The controller takes the main object's sources in this order: the four effects, then the
// entrance music and the three game tracks, which loop.
constexpr std::array<SourceClip, audio::SoundController::AUDIO_SOURCE_COUNT> MAIN_SOURCES = {{
    {"olumYukari", false},
    {"olumAsagi", false},
    {"bolumGecme", false},
    {"buttonClick", false},
    {"giris", true},
    {"track1", true},
    {"track2", true},
    {"track3", true},
}};

constexpr const char* MUSIC_ON_OBJECT = "audio.music.on";
constexpr const char* MUSIC_OFF_OBJECT = "audio.music.off";
constexpr const char* SOUND_ON_OBJECT = "audio.sound.on";
constexpr const char* SOUND_OFF_OBJECT = "audio.sound.off";
constexpr const char* SPEAKER_ON_OBJECT = "audio.button.on";
constexpr const char* SPEAKER_OFF_OBJECT = "audio.button.off";
constexpr engine::Picture AUDIO_PANEL_PICTURE = engine::Picture::AudioPanel;
constexpr engine::Picture MUSIC_ON_PICTURE = engine::Picture::MusicOn;
constexpr engine::Picture MUSIC_OFF_PICTURE = engine::Picture::MusicOff;
constexpr engine::Picture SOUND_ON_PICTURE = engine::Picture::SoundOn;
constexpr engine::Picture SOUND_OFF_PICTURE = engine::Picture::SoundOff;

constexpr engine::Vec2 PANEL_ANCHOR{0.5f, 0.8f};
constexpr float PANEL_TOP = -96.0f;
constexpr engine::Vec2 PANEL_SIZE{520.0f, 300.0f};
// A round control's symbol spans about three fifths of it.
constexpr engine::Vec2 SPEAKER_SIZE{58.0f, 58.0f};

// Dark on a pale control, as the other controls draw their symbols; the controller shows one of
// each pair.
engine::Handle<engine::SceneObject> makeIcon(engine::SceneObject& icon, engine::Picture picture) {
    auto& image = icon.addComponent<engine::UiImage>();
    image.picture = picture;
    image.color = NIGHT_SKY;
    return icon.handle();
}

// Filling its switch.
engine::Handle<engine::SceneObject> makeSwitchIcon(engine::SceneObject& toggle, const char* name, engine::Picture picture) {
    return makeIcon(makeScreen(toggle, name), picture);
}

// The symbol on the round control.
engine::Handle<engine::SceneObject> makeSpeakerIcon(engine::SceneObject& button, const char* name, engine::Picture picture) {
    return makeIcon(makeUiObject(button, name, {0.5f, 0.5f}, {0.0f, 0.0f}, SPEAKER_SIZE), picture);
}

void buildSources(engine::SceneObject& main) {
    // The order in which the components are added is the order the controller relies on, so an
    // audio source put on the main object before these would shift them all. A table longer than
    // the controller's count does not compile, but a shorter one does, and leaves entries with an
    // empty clip name.
    for (const SourceClip& entry : MAIN_SOURCES) {
        auto& source = main.addComponent<engine::AudioSource>();
        source.clip = main.engine().audioClips().clip(entry.clip);
        source.loop = entry.loop;
    }
}

void buildControls(engine::SceneObject& canvas, engine::SceneObject& buttonLayer, audio::SoundController& controller,
                   SceneParts& parts) {
    makeControls(buttonLayer, SOUND_CONTROL_CONTROLS, parts);
    engine::SceneObject& button = *buttonLayer.findChild(AUDIO_BUTTON_OBJECT);
    controller.audioButton = button.handle();
    controller.speakerOn = makeSpeakerIcon(button, SPEAKER_ON_OBJECT, SOUND_ON_PICTURE);
    controller.speakerOff = makeSpeakerIcon(button, SPEAKER_OFF_OBJECT, SOUND_OFF_PICTURE);

    // Its top just below the lobby's title, which a wide screen, short in interface units, would
    // otherwise see covered.
    engine::SceneObject& panel = makeUiObject(canvas, AUDIO_PANEL_OBJECT, PANEL_ANCHOR, {0.0f, PANEL_TOP}, PANEL_SIZE);
    panel.getComponent<engine::UiRect>()->pivot = {0.5f, 1.0f};
    auto& panelImage = panel.addComponent<engine::UiImage>();
    panelImage.picture = AUDIO_PANEL_PICTURE;
    panelImage.color = DUSK_VIOLET;
    // A tap on the panel stops at it: the lobby's play control and the level buttons lie under it.
    panel.addComponent<engine::Button>();
    panel.setActive(false);
    controller.audioPanel = panel.handle();

    makeControls(panel, SOUND_PANEL_CONTROLS, parts);
    engine::SceneObject& music = *panel.findChild(AUDIO_MUSIC_OBJECT);
    controller.musicOn = makeSwitchIcon(music, MUSIC_ON_OBJECT, MUSIC_ON_PICTURE);
    controller.musicOff = makeSwitchIcon(music, MUSIC_OFF_OBJECT, MUSIC_OFF_PICTURE);
    engine::SceneObject& sound = *panel.findChild(AUDIO_SOUND_OBJECT);
    controller.soundOn = makeSwitchIcon(sound, SOUND_ON_OBJECT, SOUND_ON_PICTURE);
    controller.soundOff = makeSwitchIcon(sound, SOUND_OFF_OBJECT, SOUND_OFF_PICTURE);
}

}  // namespace

void buildSoundPanel(SceneParts& parts) {
    engine::SceneObject& main = *parts.main;
    buildSources(main);
    auto& controller = main.addComponent<audio::SoundController>();
    engine::SceneObject* buttonLayer = parts.soundControlLayer.get();
    buildControls(*parts.canvas, buttonLayer != nullptr ? *buttonLayer : *parts.canvas, controller, parts);
    controller.gameIntroPanel = parts.gameIntroPanel;
    controller.gamePanel = parts.gamePanel;
    controller.platform = parts.platform;
    if (auto* text = parts.tutorialText.get()) {
        controller.tutorialText = text->object().handle();
    }
    controller.tutorialHand = parts.tutorialHand;
    controller.tutorialArrow = parts.tutorialArrow;
}

}  // namespace scene
