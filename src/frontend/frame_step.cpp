/*
 * Runs one frame in a fixed order: canvas size and scale, scripted input, pointer, engine,
 * devices, drawing. The pointer's state lives on between frames, and the button it holds pressed
 * is handed to the renderer. Hooks left empty are skipped.
 */
#include "frontend/frame_step.h"

#include "frontend/display_density.h"
#include "frontend/gl/draw_list.h"
#include "frontend/gl/renderer.h"
#include "frontend/ui_scale.h"

#include "engine/engine.h"

namespace frontend {

FrameStep::FrameStep(engine::Engine& engine, gl::Renderer& renderer, FrameHooks hooks)
    : engine_(engine), renderer_(renderer), hooks_(std::move(hooks)) {
    const glm::vec2 designed = engine.canvasSize();
    // A size with a zero or negative side gives way to the default. Read once, before run begins
    // to set the engine's canvas size.
    reference_ = designed.x > 0.0f && designed.y > 0.0f ? designed : DEFAULT_REFERENCE_SIZE;
}

gl::DrawStats FrameStep::run(const FrameScreen& screen, engine::InputSnapshot input, const PointerState& pointer,
                             std::uint64_t frame, float dt) {
    const float uiScale = uiScaleFor(screen.pixels, reference_);
    if (engine_.canvas() != nullptr) {
        // Pixels become interface units: 1920 pixels at a scale of 1.5 make 1280 units.
        engine_.setCanvasSize(screen.pixels / uiScale);
        engine_.setUiScale(uiScale);
    }
    engine_.setDisplayDensity(displayDensityFor(screen.diagonalDpi, screen.windowSize, screen.pixels));
    if (hooks_.scriptedInput) {
        hooks_.scriptedInput(input, frame);
    }
    // After the scripted hook, so scripted presses are in the input passed here.
    pointer_.update(gl::findCanvases(engine_.scene()), pointer, input, uiScale);
    engine_.setInput(input);
    engine_.frame(dt);
    if (hooks_.devicesUpdate) {
        hooks_.devicesUpdate(frame);
    }
    // Looked up by name after the engine's frame, which may have changed the scene.
    const engine::SceneObject* framed =
        hooks_.framedObject.empty() ? nullptr : engine_.scene().find(hooks_.framedObject);
    const gl::DrawStats stats =
        renderer_.draw(engine_.scene(), {screen.pixels, uiScale, dt, framed, pointer_.pressedButton(), onDemand_});
    if (hooks_.onFrameDrawn) {
        hooks_.onFrameDrawn(stats, frame);
    }
    return stats;
}

}  // namespace frontend
