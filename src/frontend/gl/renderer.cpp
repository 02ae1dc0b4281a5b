#include "frontend/gl/renderer.h"

#include "frontend/gl/program_first_uses.h"

#include "engine/scene.h"

#include <algorithm>

namespace frontend::gl {

namespace {

// The night sky behind the board when the scene has no camera to say otherwise.
constexpr engine::Color NIGHT_SKY{0.1f, 0.12f, 0.26f, 1.0f};
// Frames a board waits before its programs are made ready.
constexpr int WARM_UP_DELAY = 8;
// Programs a frame behind the backdrop makes ready: on two cores of a software rasteriser a
// program's first draw takes 7 to 11 ms, so two keep such a frame near a display's frame, and a
// screen of seven or eight programs (the lobby) shows whole after four frames, when a display that
// waits for each frame would have shown it had it been drawn whole from the start.
constexpr int PROGRAMS_READIED_A_FRAME = 2;

void useScreen(glm::vec2 viewport) {
    glViewport(0, 0, static_cast<GLsizei>(viewport.x), static_cast<GLsizei>(viewport.y));
}

// The state every frame's screen starts from.
void clearScreen(const SceneLook& look, glm::vec2 viewport) {
    useScreen(viewport);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(look.skyBottom.r, look.skyBottom.g, look.skyBottom.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace

std::unique_ptr<Renderer> Renderer::create(GlProfile profile, std::unique_ptr<TextRasterizer> texts, engine::Log& log,
                                           std::string& error, FirstFrames first) {
    auto renderer = std::make_unique<Renderer>(log, std::move(texts));
    if (!renderer->build(profile, error)) {
        return nullptr;
    }
    renderer->whole_ = first == FirstFrames::Whole;
    return renderer;
}

Renderer::Renderer(engine::Log& log, std::unique_ptr<TextRasterizer> texts)
    : log_(log), rasterizer_(std::move(texts)), texts_(std::make_unique<TextCache>(*rasterizer_)) {}

bool Renderer::build(GlProfile profile, std::string& error) {
    // The interface's texts and shapes are on every screen and built now: a driver that cannot
    // build them fails here. Every other program waits until something is drawn with it.
    meshes_ = std::make_unique<MeshPass>(profile, log_);
    particles_ = std::make_unique<ParticlePass>(profile, log_);
    textMeshes_ = std::make_unique<TextMeshPass>(profile, *texts_, log_);
    ui_ = UiPass::create(profile, *texts_, log_, error);
    return ui_ != nullptr;
}

DrawStats Renderer::draw(engine::Scene& scene, const RenderFrame& frame) {
    DrawStats stats;
    const DrawList list = collectDrawList(scene, frame.framedRoot);
    const float aspect = frame.viewport.y > 0.0f ? frame.viewport.x / frame.viewport.y : 1.0f;
    const Bounds framed = heldFrame_.update(list.framed, list.framedRootShown ? frame.framedRoot : nullptr);
    const ViewFit goal = fitBox(framed, aspect);
    fit_ = fit_ ? approach(*fit_, goal, frame.dt) : goal;
    const BoardView view = makeBoardView(*fit_, list.lens, aspect, frame.viewport.y);
    const SceneLook look = sceneLookFor(list.hasCamera ? list.clearColor : NIGHT_SKY);
    boardWaited_ = list.framedRootWaiting ? std::min(boardWaited_ + 1, WARM_UP_DELAY + 1) : 0;
    if (frame.onlyWhenChanged) {
        const FrameFingerprint print = fingerprintOf(list, *fit_, frame.viewport, frame.uiScale, frame.pressedButton);
        sinceShown_ += frame.dt;
        if (showsAlready(print)) {
            stats.drawn = false;
            return stats;
        }
        shown_ = print;
        sinceShown_ = 0.0f;
    } else {
        // What a frame drawn regardless showed is not known.
        shown_.reset();
    }

    if (!whole_) {
        drawBackdrop(list, look, frame, stats);
        // The first frame draws the backdrop alone, as soon as it can; each after it makes a few more
        // programs ready behind it, and the one that leaves none out draws the whole screen over it.
        if (backdropShown_) {
            warmBehindBackdrop(list, view, look, frame, stats);
        }
        backdropShown_ = true;
    }
    if (whole_) {
        const ProgramFirstUses uses;
        meshes_->prepareShadows(list, view, look, frame.viewport, stats);
        clearScreen(look, frame.viewport);
        drawScreen(list, view, look, frame, true, stats);
        stats.programsFirstDrawn += uses.admitted();
        stats.wholeScreen = true;
        // A program still being compiled left out what it draws: the next frame is drawn again.
        if (uses.heldBack()) {
            shown_.reset();
        }
    }
    ui_->endFrame();
    stats.textTexturesMade = texts_->endFrame();
    return stats;
}

bool Renderer::showsAlready(const FrameFingerprint& print) const {
    // The first frames make programs ready, and a board's warm-up needs frames of its own.
    if (!whole_ || !shown_ || (boardWaited_ > WARM_UP_DELAY && warming_)) {
        return false;
    }
    // Half a frame of a 240 Hz display short of the ambient frame, so that at 60 Hz every second
    // frame shows the motion however the frame times wobble.
    constexpr float AMBIENT_FRAME = 1.0f / AMBIENT_FRAMES_A_SECOND - 1.0f / 480.0f;
    return print.steady == shown_->steady && (print.ambient == shown_->ambient || sinceShown_ < AMBIENT_FRAME);
}

void Renderer::drawBackdrop(const DrawList& list, const SceneLook& look, const RenderFrame& frame,
                            DrawStats& stats) {
    const ProgramFirstUses uses;
    clearScreen(look, frame.viewport);
    glDisable(GL_CULL_FACE);
    if (!ui_->drawBackdrop(list, {frame.uiScale, frame.viewport, frame.pressedButton, screenTarget(frame.viewport)},
                           stats)) {
        meshes_->drawSky(look, frame.viewport, stats);
    }
    stats.programsFirstDrawn += uses.admitted();
}

void Renderer::warmBehindBackdrop(const DrawList& list, const BoardView& view, const SceneLook& look,
                                  const RenderFrame& frame, DrawStats& stats) {
    // The whole screen in the state it is drawn in, but through a viewport of no pixel: every
    // shape falls on a point and nothing is filled.
    const ProgramFirstUses uses(PROGRAMS_READIED_A_FRAME);
    meshes_->prepareShadows(list, view, look, frame.viewport, stats);
    glViewport(0, 0, 0, 0);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    drawScreen(list, view, look, frame, false, stats);
    useScreen(frame.viewport);
    stats.programsWarmed += uses.admitted();
    stats.programsFirstDrawn += uses.admitted();
    // With none turned away, the screen has drawn with every program it needs.
    whole_ = !uses.heldBack();
}

void Renderer::drawScreen(const DrawList& list, const BoardView& view, const SceneLook& look,
                          const RenderFrame& frame, bool warmBoard, DrawStats& stats) {
    glDisable(GL_CULL_FACE);
    // Behind the backdrop the screen is drawn through a viewport of no pixel (see warmBehindBackdrop).
    const UiFrame ui{frame.uiScale, frame.viewport, frame.pressedButton,
                     whole_ ? screenTarget(frame.viewport) : DrawTarget{}};
    if (!ui_->backdropCoversScreen(list, ui)) {
        meshes_->drawSky(look, frame.viewport, stats);
    }
    ui_->drawCanvases(list, ui, stats, true);
    meshes_->draw(list, view, look, frame.viewport, stats);
    // While a board waits behind another screen, the programs it is drawn with are made ready, one
    // a frame, so that its first frame does not make them all; not in that screen's first frames,
    // which draw its own texts and pictures for the first time.
    if (warmBoard && boardWaited_ > WARM_UP_DELAY && warming_) {
        warming_ = meshes_->warmUp(frame.viewport, stats);
    }
    particles_->draw(list, view, stats);
    textMeshes_->draw(list, view, stats);
    ui_->drawSprites(list, ui, stats);
    ui_->drawCanvases(list, ui, stats, false);
}

}  // namespace frontend::gl
