#pragma once
// How many frames the game takes for a step and for a countdown, as the model of a level needs
// them. The game measures them with its own character and timer cube (game::MeasuredTiming), so
// the solver keeps the game's time without knowing its components.

#include "engine/math.h"
#include "solver/direction.h"

#include <cstdint>

namespace solver {

// How long a step takes: the next key may come `frames` frames after a step's key, and the step
// is resolved `resolvedAfter` frames after it, in the last frame in which the character moves.
struct StepTime {
    int frames = 0;
    int resolvedAfter = 0;

    friend bool operator==(const StepTime&, const StepTime&) = default;
};

class Timing {
public:
    // The frame time solution scripts count in.
    static constexpr float FRAME_TIME = 1.0f / 60.0f;

    virtual ~Timing() = default;

    // The frames of one step on flat ground.
    virtual StepTime stepTime() = 0;
    struct StepProfile {
        // Bit k (k from 1) is set when, after moving frame k, the character's grid position
        // already names the cell it walks to.
        std::uint64_t atDestination = 0;
        // The grid position named only the cell left and the cell walked to, and ends on the latter.
        bool landsOnNeighbour = true;
    };
    // A step from (row, column) on a platform at `platformPosition`.
    virtual StepProfile walk(engine::Vec3 platformPosition, int row, int column, Direction direction) = 0;
    // A shown and released timer cube of `seconds` runs out in its update of this index, 0 being
    // its first.
    virtual int countdownFrames(float seconds) = 0;
};

}  // namespace solver
