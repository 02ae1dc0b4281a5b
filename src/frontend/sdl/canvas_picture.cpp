#include "frontend/canvas_picture.h"

#include "frontend/gl/draw_list.h"
#include "frontend/gl/gl_api.h"
#include "frontend/gl/text_cache.h"
#include "frontend/gl/ui_pass.h"
#include "frontend/sdl/gl_window.h"
#include "frontend/sdl/screenshot.h"
#include "frontend/sdl/ttf_text_rasterizer.h"

#include "engine/log.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace frontend {

namespace {

constexpr const char* OFFSCREEN_DRIVER = "offscreen";
// The context's own window is never shown or drawn to: the picture has a framebuffer of its size.
constexpr int CONTEXT_WINDOW_SIDE = 64;

class SdlVideo final {
public:
    SdlVideo() : started_(SDL_Init(SDL_INIT_VIDEO) == 0) {}
    ~SdlVideo() {
        if (started_) {
            SDL_Quit();
        }
    }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
    bool started() const { return started_; }

private:
    bool started_;
};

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
    bool complete() const { return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }
    gl::DrawTarget drawTarget(int pixels) const { return {framebuffer_, {0, 0, pixels, pixels}, false}; }

private:
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
};

}  // namespace

int saveCanvasPicture(engine::SceneObject& canvas, float canvasUnits, int pixels, const std::filesystem::path& file,
                      engine::Log& log) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, OFFSCREEN_DRIVER);
    const SdlVideo video;
    if (!video.started()) {
        log.write(std::string("picture: SDL did not start (") + SDL_GetError() + ")");
        return 1;
    }
    std::string error;
    const std::unique_ptr<sdl::GlWindow> window =
        sdl::GlWindow::open({"Stepfall", CONTEXT_WINDOW_SIDE, CONTEXT_WINDOW_SIDE, false}, log, error);
    if (!window) {
        log.write("picture: " + error);
        return 1;
    }
    sdl::TtfTextRasterizer rasterizer(log);
    gl::TextCache texts(rasterizer);
    const std::unique_ptr<gl::UiPass> ui = gl::UiPass::create(window->profile(), texts, log, error);
    if (!ui) {
        log.write("picture: " + error);
        return 1;
    }
    const PictureTarget target(pixels);
    if (!target.complete()) {
        log.write("picture: no framebuffer of " + std::to_string(pixels) + " pixels");
        return 1;
    }
    const auto side = static_cast<float>(pixels);
    glViewport(0, 0, pixels, pixels);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    gl::DrawList list;
    list.canvases.push_back(&canvas);
    gl::DrawStats stats;
    ui->drawCanvases(list, {side / canvasUnits, glm::vec2(side), nullptr, target.drawTarget(pixels)}, stats, false);
    if (!sdl::saveTransparentPicture(file, pixels, pixels, error)) {
        log.write("picture: cannot write " + file.string() + " (" + error + ")");
        return 1;
    }
    return 0;
}

}  // namespace frontend
