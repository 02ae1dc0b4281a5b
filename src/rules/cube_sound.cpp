/*
 * Plays a cube's own audio source if sound effects are on and the cube has one.
 */
#include "rules/cube_sound.h"

#include "data/run_state.h"
#include "board/cube.h"
#include "engine/audio_source.h"

namespace rules {

void playCubeSound(board::Cube& cube) {
    if (!data::runState(cube.engine()).audioSoundOpen) {
        return;
    }
    if (auto* sound = cube.cubeAudio.get()) {
        sound->play();
    }
}

}  // namespace rules
