/*
 * Draws a single canvas into a square framebuffer of its own and hands back the pixels. The text
 * rasterizer, the text cache and the interface pass are built for this one picture, in that order
 * because each is given the one before. The picture's target is then bound and cleared, the canvas
 * is drawn into it, and the pixels are read before the target is released.
 */
#include "frontend/sdl/canvas_pixels.h"

#include "frontend/gl/draw_list.h"
#include "frontend/gl/gl_api.h"
#include "frontend/gl/text_cache.h"
#include "frontend/gl/ui_pass.h"
#include "frontend/sdl/screenshot.h"
#include "frontend/sdl/ttf_text_rasterizer.h"

#include "engine/log.h"

#include <memory>
#include <string>

namespace frontend::sdl {

namespace {

// A colour target of the picture's size, bound for drawing while it lives.
class PictureTarget final {
public:
    explicit PictureTarget(int pixels) {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &colour_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, pixels, pixels);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    }
    ~PictureTarget() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteRenderbuffers(1, &colour_);
        glDeleteFramebuffers(1, &framebuffer_);
    }
    PictureTarget(const PictureTarget&) = delete;
    PictureTarget& operator=(const PictureTarget&) = delete;
    // Asks about whichever framebuffer is bound, so it answers for this target only while nothing
    // else has been bound.
    bool complete() const { return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }
    gl::DrawTarget drawTarget(int pixels) const { return {framebuffer_, {0, 0, pixels, pixels}, false}; }

private:
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
};

}  // namespace

std::optional<std::vector<std::uint8_t>> drawCanvasPixels(engine::SceneObject& canvas, float canvasUnits, int pixels,
                                                          gl::GlProfile profile, engine::Log& log) {
    TtfTextRasterizer rasterizer(log);
    gl::TextCache texts(rasterizer);
    std::string error;
    const std::unique_ptr<gl::UiPass> ui = gl::UiPass::create(profile, texts, log, error);
    if (!ui) {
        log.write("picture: " + error);
        return std::nullopt;
    }
    const PictureTarget target(pixels);
    if (!target.complete()) {
        log.write("picture: no framebuffer of " + std::to_string(pixels) + " pixels");
        return std::nullopt;
    }
    const auto side = static_cast<float>(pixels);
    glViewport(0, 0, pixels, pixels);
    // Zero alpha leaves the ground transparent where the canvas draws nothing.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    gl::DrawList list;
    list.canvases.push_back(&canvas);
    gl::DrawStats stats;
    // The scale is pixels per canvas unit, 256 pixels over 128 units giving 2, so `canvasUnits`
    // must not be zero.
    ui->drawCanvases(list, {side / canvasUnits, glm::vec2(side), nullptr, target.drawTarget(pixels)}, stats, false);
    // The pixels are read before `target`'s destructor unbinds and deletes the framebuffer.
    return readTransparentPixels(pixels, pixels);
}

}  // namespace frontend::sdl
