#pragma once
// What holds for the whole run of the game, across every screen: the level being played and the
// mirrors of the two sound switches. The engine owns it for the run, so a new engine starts afresh.

#include "engine/engine.h"

#include <cstdint>

namespace data {

struct RunState {
    // The level being played, from 1; 0 until a level is first picked. Set by a level's pick,
    // raised by one on the move to the next level, read by the rules and the sound panel.
    std::int32_t selectedLevel = 0;
    // Mirrors of the two switches, read by every component before it plays a sound of its own.
    bool musicSoundOpen = true;
    bool audioSoundOpen = true;
};

inline RunState& runState(engine::Engine& engine) { return engine.runServices().get<RunState>(); }

}  // namespace data
