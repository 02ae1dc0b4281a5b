#pragma once
// The solver's frame timing measured with the game's own components: a scratch copy of the
// character and of the timer cube is run frame by frame in an engine of its own, so the solver
// keeps the game's time.

#include "engine/handle.h"
#include "engine/math.h"
#include "solver/timing.h"

#include <map>
#include <memory>
#include <optional>

namespace engine {
class Engine;
class SceneObject;
class Templates;
struct EngineConfig;
}  // namespace engine
namespace board {
class Cube;
}
namespace player {
class Player;
}

namespace game {

class MeasuredTiming final : public solver::Timing {
public:
    // `config` names the content whose templates `templates` builds (the scene registers them);
    // the scratch engine gets a copy of them. Fails (std::runtime_error) when there is no
    // character or timer cube template.
    MeasuredTiming(engine::EngineConfig config, const engine::Templates& templates, float dt = FRAME_TIME);
    ~MeasuredTiming() override;
    MeasuredTiming(const MeasuredTiming&) = delete;
    MeasuredTiming& operator=(const MeasuredTiming&) = delete;

    solver::StepTime stepTime() override;
    StepProfile walk(engine::Vec3 platformPosition, int row, int column, solver::Direction direction) override;
    int countdownFrames(float seconds) override;

private:
    float dt_;
    std::unique_ptr<engine::Engine> engine_;
    engine::Handle<engine::SceneObject> platform_;
    engine::Handle<player::Player> walker_;
    engine::Handle<board::Cube> timer_;
    std::map<float, int> countdowns_;
    std::optional<int> movingFrames_;
};

}  // namespace game
