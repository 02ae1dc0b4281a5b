#pragma once
// The sound part of the game scene: the main object's eight audio sources and its sound controller,
// the control that opens the sound panel, and the panel with its music and sound switches.

namespace scene {

struct SceneParts;

// Object names the command line, the tests and the front end look the sound controls up by.
inline constexpr const char* AUDIO_BUTTON_OBJECT = "audio.button";
inline constexpr const char* AUDIO_PANEL_OBJECT = "audio.panel";
inline constexpr const char* AUDIO_MUSIC_OBJECT = "audio.music";
inline constexpr const char* AUDIO_SOUND_OBJECT = "audio.sound";

// Adds the sources and the controller to parts.main (after the components already on it) and the
// controls under parts.canvas, and wires the controller to the scene's other parts.
void buildSoundPanel(SceneParts& parts);

}  // namespace scene
