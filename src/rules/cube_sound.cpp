#include "rules/cube_sound.h"

#include "audio/sound_controller.h"
#include "board/cube.h"
#include "engine/audio_source.h"

namespace rules {

void playCubeSound(board::Cube& cube) {
    if (!audio::SoundController::audioSoundOpen) {
        return;
    }
    if (auto* sound = cube.cubeAudio.get()) {
        sound->play();
    }
}

}  // namespace rules
