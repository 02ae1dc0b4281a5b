/*
 * Draws one interface canvas and saves it as a picture file, with no display needed. SDL's video
 * starts on its offscreen driver, a small window lends its GL context, the canvas is drawn to
 * pixels in that context, and the pixels are written out. Each step relies on the one before, so
 * the first failure returns 1, and 0 means the file was saved.
 */
#include "frontend/canvas_picture.h"

#include "frontend/sdl/canvas_pixels.h"
#include "frontend/sdl/gl_window.h"
#include "frontend/sdl/screenshot.h"

#include "engine/log.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

}  // namespace

int saveCanvasPicture(engine::SceneObject& canvas, float canvasUnits, int pixels, const std::filesystem::path& file,
                      engine::Log& log) {
    // SDL reads the driver hint while it starts video, so it is set before SdlVideo is made.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, OFFSCREEN_DRIVER);
    const SdlVideo video;
    if (!video.started()) {
        log.write(std::string("picture: SDL did not start (") + SDL_GetError() + ")");
        return 1;
    }
    std::string error;
    // Declared after `video`, so it is destroyed first: the context and window go while SDL still
    // runs.
    const std::unique_ptr<sdl::GlWindow> window =
        sdl::GlWindow::open({"Stepfall", CONTEXT_WINDOW_SIDE, CONTEXT_WINDOW_SIDE, false}, log, error);
    if (!window) {
        log.write("picture: " + error);
        return 1;
    }
    const std::optional<std::vector<std::uint8_t>> picture =
        sdl::drawCanvasPixels(canvas, canvasUnits, pixels, window->profile(), log);
    if (!picture) {
        return 1;
    }
    if (!sdl::savePicturePixels(file, pixels, pixels, *picture, error)) {
        log.write("picture: cannot write " + file.string() + " (" + error + ")");
        return 1;
    }
    return 0;
}

}  // namespace frontend
