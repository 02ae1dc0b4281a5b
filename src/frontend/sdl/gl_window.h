#pragma once
// An SDL window with an OpenGL ES 3.0 context (desktop OpenGL 3.3 core where ES is not offered):
// resizable, high-density aware, synchronised to the display.

#include "frontend/gl/gl_profile.h"
#include "frontend/window_place.h"

#include "engine/log.h"

#include <SDL_video.h>

#include <glm/vec2.hpp>
#include <glm/ext/vector_int2.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
}

namespace frontend::sdl {

struct WindowSpec {
    std::string title;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // The window's top left corner on the desktop; nothing: centred.
    std::optional<glm::ivec2> position{};
};

// The areas of the displays attached now that windows may use (without docks and panels).
std::vector<DisplayArea> displayAreas();

struct ContextRequest {
    gl::GlProfile profile = gl::GlProfile::Es30;
    int samples = 0;
};

// Whether a GL_RENDERER string names a rasteriser that runs on the processor (Mesa's llvmpipe and
// softpipe, SwiftShader). Multisampling there costs half the frame rate.
bool drawsInSoftware(std::string_view renderer);

class GlWindow final {
public:
    // Nothing, with `error` set, when no kind of context could be made. Says in the log which one was.
    static std::unique_ptr<GlWindow> open(const WindowSpec& spec, engine::Log& log, std::string& error);
    GlWindow(SDL_Window* window, SDL_GLContext context, gl::GlProfile profile, int samples);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    gl::GlProfile profile() const { return profile_; }
    // In SDL's window units (for pointer positions) and in framebuffer pixels (for drawing).
    glm::vec2 windowSize() const;
    glm::vec2 pixelSize() const;
    // The dots per inch of the display the window is on, along its diagonal; none where the
    // platform cannot say.
    std::optional<float> diagonalDpi() const;
    // Frames a second of the display the window is on; 0 when the system does not say.
    int refreshRate() const;
    void toggleFullscreen();
    // Where it stands now, to open there next time.
    WindowPlace place() const;
    void swap();
    // Draws the canvas (the game's icon, `pixels` square) in a context of its own, so that the
    // renderer's context keeps every state it set, and makes it the window's icon; a picture that
    // could not be drawn leaves the system's icon (said in the log).
    void showIcon(engine::SceneObject& canvas, float canvasUnits, int pixels, engine::Log& log);

private:
    static std::unique_ptr<GlWindow> openWith(const ContextRequest& request, const WindowSpec& spec,
                                              engine::Log& log, std::string& error);

    SDL_Window* window_;
    SDL_GLContext context_;
    gl::GlProfile profile_;
    int samples_;
};

}  // namespace frontend::sdl
