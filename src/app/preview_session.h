#pragma once
// One run of the level preview scene: `stepfall --preview N [--no-players]`.

#include "engine/engine.h"
#include "engine/handle.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace preview {
class LevelCreate;
}

namespace app {

class PreviewSession {
public:
    // Builds the preview of level `levelNumber` and runs its start-up, which builds the board.
    // `prepare` runs on the new engine first, to attach log sinks and the message trace.
    PreviewSession(engine::EngineConfig config, std::int32_t levelNumber, bool createPlayer,
                   const std::function<void(engine::Engine&)>& prepare = {});

    engine::Engine& engine() { return *engine_; }
    // The preview component; nullptr once the scene has lost it.
    preview::LevelCreate* levelCreate() const { return levelCreate_.get(); }

    void runFrame(float dt) { engine_->frame(dt); }

private:
    std::unique_ptr<engine::Engine> engine_;
    engine::Handle<preview::LevelCreate> levelCreate_;
};

}  // namespace app
