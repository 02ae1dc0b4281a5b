#pragma once
// How many frames the game's own components take for a step and for a countdown: a scratch copy
// of the character and of the timer cube is run frame by frame, so the solver keeps the game's time.

#include "check/direction.h"
#include "engine/handle.h"
#include "engine/math.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine
namespace board {
class Cube;
}
namespace player {
class Player;
}

namespace check {

class GameTiming final {
public:
    static constexpr float FRAME_TIME = 1.0f / 60.0f;

    // Fails (std::runtime_error) when the content has no character or timer cube template.
    GameTiming(const std::filesystem::path& contentRoot, const std::optional<std::filesystem::path>& levelPack,
               float dt = FRAME_TIME);
    ~GameTiming();
    GameTiming(const GameTiming&) = delete;
    GameTiming& operator=(const GameTiming&) = delete;

    float dt() const { return dt_; }
    // The frames in which a character moves during one step; the step is resolved in the last.
    // The frame in which the step starts comes before them, so a step takes this + 1 frames.
    int movingFrames();
    struct StepProfile {
        // Bit k (k from 1) is set when, after moving frame k, the character's grid position
        // already names the cell it walks to.
        std::uint64_t atDestination = 0;
        // The grid position named only the cell left and the cell walked to, and ends on the latter.
        bool landsOnNeighbour = true;
    };
    // A step from (row, column) on a platform at `platformPosition`.
    StepProfile walk(engine::Vec3 platformPosition, int row, int column, Direction direction);
    // A shown and released timer cube of `seconds` runs out in its update of this index, 0 being
    // its first.
    int countdownFrames(float seconds);

private:
    float dt_;
    std::unique_ptr<engine::Engine> engine_;
    engine::Handle<engine::SceneObject> platform_;
    engine::Handle<player::Player> walker_;
    engine::Handle<board::Cube> timer_;
    std::map<float, int> countdowns_;
    std::optional<int> movingFrames_;
};

}  // namespace check
