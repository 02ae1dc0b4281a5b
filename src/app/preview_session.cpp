/*
 * Creates the engine, lets prepare attach to it while it has no preview scene yet, then builds the
 * scene and runs its pending starts, keeping a handle to the preview component.
 */
#include "app/preview_session.h"

#include "preview/level_create.h"
#include "scene/preview_scene.h"

namespace app {

PreviewSession::PreviewSession(engine::EngineConfig config, std::int32_t levelNumber, bool createPlayer,
                               const std::function<void(engine::Engine&)>& prepare)
    : engine_(std::make_unique<engine::Engine>(std::move(config))) {
    if (prepare) {
        prepare(*engine_);
    }
    levelCreate_ = engine::handleOf(scene::buildPreviewScene(*engine_, levelNumber, createPlayer));
    engine_->scene().runPendingStarts();
}

}  // namespace app
