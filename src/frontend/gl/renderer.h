#pragma once
// Draws a frame of the scene graph: the 3D world seen from the board camera, its particles and
// standing texts, then the cover sprites and the interface on top. Reads the scene; changes only
// the interface's laid-out rectangles, as layout must.

#include "frontend/gl/board_view.h"
#include "frontend/gl/draw_list.h"
#include "frontend/gl/draw_stats.h"
#include "frontend/gl/frame_fingerprint.h"
#include "frontend/gl/gl_profile.h"
#include "frontend/gl/held_frame.h"
#include "frontend/gl/mesh_pass.h"
#include "frontend/gl/particle_pass.h"
#include "frontend/gl/scene_look.h"
#include "frontend/gl/text_cache.h"
#include "frontend/gl/text_mesh_pass.h"
#include "frontend/gl/text_raster.h"
#include "frontend/gl/ui_pass.h"

#include "engine/log.h"

#include <glm/vec2.hpp>

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace frontend::gl {

struct RenderFrame {
    // The framebuffer's size in pixels.
    glm::vec2 viewport{0.0f};
    // Screen pixels per user-interface unit.
    float uiScale = 1.0f;
    // Seconds since the last frame, for the camera's easing.
    float dt = 0.0f;
    // The camera frames the meshes under this object (all meshes when null). Valid for this frame.
    const engine::SceneObject* framedRoot = nullptr;
    // Drawn pressed. Valid for this frame.
    const engine::SceneObject* pressedButton = nullptr;
    // Drawn only when it would show other pixels than the last frame drawn, which the platform
    // keeps on screen meanwhile (a browser's canvas does); what moves in ambient motion alone is
    // drawn at most AMBIENT_FRAMES_A_SECOND times a second.
    bool onlyWhenChanged = false;
};

inline constexpr float AMBIENT_FRAMES_A_SECOND = 30.0f;

// What the first frames of a renderer show.
enum class FirstFrames {
    // The whole screen from the first frame on.
    Whole,
    // The backdrop alone until every program the screen draws with has been drawn with once,
    // two a frame behind it over no pixel, and then the whole screen at once: the first frame
    // pays for one program, not for all of them.
    BackdropUntilReady,
};

class Renderer final {
public:
    // Nothing, with `error` set, when the interface's texts and shapes do not build on this context
    // (the other programs are built when first drawn with; one that fails is said in the log).
    static std::unique_ptr<Renderer> create(GlProfile profile, std::unique_ptr<TextRasterizer> texts, engine::Log& log,
                                            std::string& error, FirstFrames first = FirstFrames::Whole);
    Renderer(engine::Log& log, std::unique_ptr<TextRasterizer> texts);

    DrawStats draw(engine::Scene& scene, const RenderFrame& frame);

private:
    bool build(GlProfile profile, std::string& error);
    // Whether a frame of that fingerprint would show what is on screen already (see
    // RenderFrame::onlyWhenChanged).
    bool showsAlready(const FrameFingerprint& print) const;
    // The screen from its sky up, over what is already drawn.
    void drawScreen(const DrawList& list, const BoardView& view, const SceneLook& look, const RenderFrame& frame,
                    bool warmBoard, DrawStats& stats);
    // The opaque pictures behind the world that cover the screen, or else the sky.
    void drawBackdrop(const DrawList& list, const SceneLook& look, const RenderFrame& frame, DrawStats& stats);
    // The screen drawn over no pixel, with a few programs at most drawn with for the first time;
    // the whole screen shows from then on once none was left out.
    void warmBehindBackdrop(const DrawList& list, const BoardView& view, const SceneLook& look,
                            const RenderFrame& frame, DrawStats& stats);

    engine::Log& log_;
    std::unique_ptr<TextRasterizer> rasterizer_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<MeshPass> meshes_;
    std::unique_ptr<ParticlePass> particles_;
    std::unique_ptr<TextMeshPass> textMeshes_;
    std::unique_ptr<UiPass> ui_;
    HeldFrame heldFrame_;
    // Whether the whole screen is drawn; until then its backdrop (see FirstFrames).
    bool whole_ = true;
    // Whether a frame of the backdrop has been drawn.
    bool backdropShown_ = false;
    // Until the programs of a board are made ready (see MeshPass::warmUp).
    bool warming_ = true;
    // Frames the board has waited to be shown, up to this one.
    int boardWaited_ = 0;
    // Where the camera is, easing toward each frame's fit; none before the first frame.
    std::optional<ViewFit> fit_;
    // What the last frame drawn showed, and the seconds since it was drawn.
    std::optional<FrameFingerprint> shown_;
    float sinceShown_ = 0.0f;
};

}  // namespace frontend::gl
