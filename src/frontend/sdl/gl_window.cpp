#include "frontend/sdl/gl_window.h"

#include "frontend/gl/gl_api.h"

#include <SDL.h>

#include <array>

namespace frontend::sdl {

namespace {

struct ContextAttempt {
    gl::GlProfile profile;
    int samples;
};

// Smooth edges where the driver allows, ES before desktop GL.
constexpr std::array<ContextAttempt, 4> ATTEMPTS = {{
    {gl::GlProfile::Es30, 4},
    {gl::GlProfile::Es30, 0},
    {gl::GlProfile::Core33, 4},
    {gl::GlProfile::Core33, 0},
}};

void requestContext(const ContextAttempt& attempt) {
    SDL_GL_ResetAttributes();
    const bool es = attempt.profile == gl::GlProfile::Es30;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, attempt.samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, attempt.samples);
}

std::string nameOf(const ContextAttempt& attempt) {
    return std::string(attempt.profile == gl::GlProfile::Es30 ? "OpenGL ES 3.0" : "OpenGL 3.3 core") + " with " +
           std::to_string(attempt.samples) + "x multisampling";
}

std::string describe(const ContextAttempt& attempt) {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    int samples = 0;
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
    return std::string("window: ") + (attempt.profile == gl::GlProfile::Es30 ? "OpenGL ES 3.0" : "OpenGL 3.3 core") +
           " context on " + SDL_GetCurrentVideoDriver() + " (" + (version != nullptr ? version : "?") + ", " +
           (renderer != nullptr ? renderer : "?") + ", " + std::to_string(samples) + "x multisampling)";
}

}  // namespace

std::unique_ptr<GlWindow> GlWindow::open(const WindowSpec& spec, engine::Log& log, std::string& error) {
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (spec.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    error.clear();
    for (const ContextAttempt& attempt : ATTEMPTS) {
        requestContext(attempt);
        SDL_Window* window = SDL_CreateWindow(spec.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                              spec.width, spec.height, flags);
        if (window == nullptr) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            log.write("window: no window for " + nameOf(attempt) + " (" + SDL_GetError() + ")");
            continue;
        }
        SDL_GLContext context = SDL_GL_CreateContext(window);
        if (context == nullptr) {
            error = std::string("no OpenGL ES 3.0 or OpenGL 3.3 context: ") + SDL_GetError();
            log.write("window: no " + nameOf(attempt) + " context (" + SDL_GetError() + ")");
            SDL_DestroyWindow(window);
            continue;
        }
        // Adaptive sync where offered, plain vertical sync otherwise.
        if (SDL_GL_SetSwapInterval(-1) != 0) {
            SDL_GL_SetSwapInterval(1);
        }
        log.write(describe(attempt));
        return std::make_unique<GlWindow>(window, context, attempt.profile);
    }
    return nullptr;
}

GlWindow::GlWindow(SDL_Window* window, SDL_GLContext context, gl::GlProfile profile)
    : window_(window), context_(context), profile_(profile) {}

GlWindow::~GlWindow() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
}

glm::vec2 GlWindow::windowSize() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

glm::vec2 GlWindow::pixelSize() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

void GlWindow::toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void GlWindow::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace frontend::sdl
