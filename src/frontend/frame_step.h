#pragma once
// One frame of a window run, the same on every platform: the interface's scale, the input, the
// engine's frame, the devices catching up, the drawing and the pressed looks. The platform layer
// around it brings the surface's size, the input and the time, and shows what was drawn.

#include "frontend/gl/draw_stats.h"
#include "frontend/ui_pointer.h"

#include "engine/input.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace frontend {

namespace gl {
class Renderer;
}

// A stall never makes a timed step skip its states.
inline constexpr float LONGEST_FRAME = 1.0f / 3.0f;

// What the platform knows of its drawing surface this frame.
struct FrameScreen {
    // The framebuffer's size in pixels.
    glm::vec2 pixels{0.0f};
    // Its size in the platform's own units (SDL's window units, the page's CSS pixels).
    glm::vec2 windowSize{0.0f};
    std::optional<float> diagonalDpi;
};

// What a run adds to each frame.
struct FrameHooks {
    // Called with each frame's input before the frame runs, to add scripted presses and keys.
    std::function<void(engine::InputSnapshot&, std::uint64_t frame)> scriptedInput;
    // The name of the object whose meshes the camera frames (the board); empty: every mesh.
    std::string framedObject;
    // Lets the platform's sound and links catch up with what the engine's frame asked of them.
    std::function<void(std::uint64_t frame)> devicesUpdate;
    // Told what each frame cost to draw, after it is drawn.
    std::function<void(const gl::DrawStats&, std::uint64_t frame)> onFrameDrawn;
};

class FrameStep final {
public:
    FrameStep(engine::Engine& engine, gl::Renderer& renderer, FrameHooks hooks);

    // Runs and draws one frame; lets what the game throws pass.
    gl::DrawStats run(const FrameScreen& screen, engine::InputSnapshot input, const PointerState& pointer,
                      std::uint64_t frame, float dt);
    // From then on a frame is drawn only when it shows something new (see
    // gl::RenderFrame::onlyWhenChanged); the platform keeps the last one on screen.
    void setDrawOnDemand(bool onDemand) { onDemand_ = onDemand; }

private:
    engine::Engine& engine_;
    gl::Renderer& renderer_;
    FrameHooks hooks_;
    UiPointer pointer_;
    glm::vec2 reference_;
    bool onDemand_ = false;
};

}  // namespace frontend
