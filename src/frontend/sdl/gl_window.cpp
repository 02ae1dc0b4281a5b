/*
 * Opens a window with a GL context and answers for its sizes, place, refresh rate, full screen and
 * icon. open() tries the profiles in turn, each plain first and then with smooth edges unless the
 * processor draws; openWith() makes each attempt as a hidden window. The window kept is shown with
 * its context current. SDL's GL attributes and the current context are shared state, so the order
 * of these calls matters.
 */
#include "frontend/sdl/gl_window.h"

#include "frontend/gl/gl_api.h"
#include "frontend/sdl/canvas_pixels.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace frontend::sdl {

namespace {

// ES before desktop GL; smooth edges where the driver draws on a graphics card.
constexpr std::array<gl::GlProfile, 2> PROFILES = {gl::GlProfile::Es30, gl::GlProfile::Core33};
constexpr int SMOOTH_SAMPLES = 4;

// SDL keeps these attributes between windows and reads them when a window and its context are
// made. They are reset first so nothing of an earlier attempt stays, and must be set before
// SDL_CreateWindow.
void requestContext(const ContextRequest& request) {
    SDL_GL_ResetAttributes();
    const bool es = request.profile == gl::GlProfile::Es30;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, request.samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, request.samples);
}

std::string_view profileName(gl::GlProfile profile) {
    return profile == gl::GlProfile::Es30 ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
}

std::string nameOf(const ContextRequest& request) {
    return std::string(profileName(request.profile)) + " with " + std::to_string(request.samples) + "x multisampling";
}

// Needs a current context. The text belongs to GL, and an empty view stands for a null answer.
std::string_view rendererName() {
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer != nullptr ? renderer : "";
}

std::string describe(gl::GlProfile profile) {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int samples = 0;
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
    const std::string_view renderer = rendererName();
    return "window: " + std::string(profileName(profile)) + " context on " + SDL_GetCurrentVideoDriver() + " (" +
           (version != nullptr ? version : "?") + ", " + std::string(renderer.empty() ? "?" : renderer) + ", " +
           std::to_string(samples) + "x multisampling)";
}

}  // namespace

// Looks for a known name anywhere in the lowered text: "SwiftShader Device" becomes "swiftshader
// device" and matches. Names added to the list must be lower case too.
bool drawsInSoftware(std::string_view renderer) {
    constexpr std::array<std::string_view, 5> SOFTWARE = {"llvmpipe", "softpipe", "swiftshader", "swrast",
                                                          "software rasterizer"};
    std::string lowered(renderer);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(SOFTWARE.begin(), SOFTWARE.end(),
                       [&lowered](std::string_view name) { return lowered.find(name) != std::string::npos; });
}

std::unique_ptr<GlWindow> GlWindow::open(const WindowSpec& spec, engine::Log& log, std::string& error) {
    // Cleared once for the whole search, so it can hold a failed attempt's message even when a
    // window is returned; the pointer tells success, not this text.
    error.clear();
    for (const gl::GlProfile profile : PROFILES) {
        // The plain context comes first because the renderer's name can be read only once a
        // context is current; it is also the fallback if multisampling fails.
        std::unique_ptr<GlWindow> plain = openWith({profile, 0}, spec, log, error);
        if (!plain) {
            continue;
        }
        std::unique_ptr<GlWindow> chosen = std::move(plain);
        // A processor-drawn context keeps its plain edges: a second context would cost a tenth of
        // a second at start, and multisampling half the frame rate.
        if (drawsInSoftware(rendererName())) {
            log.write("window: " + std::string(rendererName()) + " draws on the processor; no multisampling");
        } else if (auto smooth = openWith({profile, SMOOTH_SAMPLES}, spec, log, error)) {
            // This destroys the plain window and its context; the smooth one was made later and
            // stays current.
            chosen = std::move(smooth);
        } else {
            // The failed attempt may have changed the current context, so the kept one is made
            // current again before the calls below use it.
            SDL_GL_MakeCurrent(chosen->window_, chosen->context_);
        }
        SDL_ShowWindow(chosen->window_);
        // Adaptive sync where offered, plain vertical sync otherwise.
        if (SDL_GL_SetSwapInterval(-1) != 0) {
            SDL_GL_SetSwapInterval(1);
        }
        log.write(describe(profile));
        return chosen;
    }
    return nullptr;
}

std::unique_ptr<GlWindow> GlWindow::openWith(const ContextRequest& request, const WindowSpec& spec,
                                             engine::Log& log, std::string& error) {
    // Hidden until its context is settled, so that a window given up on never flashes on screen.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (spec.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    requestContext(request);
    const int x = spec.position ? spec.position->x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = spec.position ? spec.position->y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    SDL_Window* window = SDL_CreateWindow(spec.title.c_str(), x, y, spec.width, spec.height, flags);
    if (window == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        log.write("window: no window for " + nameOf(request) + " (" + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        // The message is taken before SDL_DestroyWindow, which could replace it.
        error = std::string("no OpenGL ES 3.0 or OpenGL 3.3 context: ") + SDL_GetError();
        log.write("window: no " + nameOf(request) + " context (" + SDL_GetError() + ")");
        SDL_DestroyWindow(window);
        return nullptr;
    }
    return std::make_unique<GlWindow>(window, context, request.profile, request.samples);
}

GlWindow::GlWindow(SDL_Window* window, SDL_GLContext context, gl::GlProfile profile, int samples)
    : window_(window), context_(context), profile_(profile), samples_(samples) {}

GlWindow::~GlWindow() {
    // The context goes first, while the window it was made for still exists.
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
}

// In the window system's units, which on a high-density display can be fewer than pixelSize()'s:
// 1280 x 720 here may be 2560 x 1440 there.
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

std::optional<float> GlWindow::diagonalDpi() const {
    const int display = SDL_GetWindowDisplayIndex(window_);
    float dpi = 0.0f;
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) {
        return std::nullopt;
    }
    return dpi;
}

// 0 stands for a rate SDL does not know or could not tell.
int GlWindow::refreshRate() const {
    SDL_DisplayMode mode{};
    return SDL_GetWindowDisplayMode(window_, &mode) == 0 ? mode.refresh_rate : 0;
}

void GlWindow::toggleFullscreen() {
    // The desktop full-screen constant has more than one bit, one of them shared with plain full
    // screen, so the whole mask is compared.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

WindowPlace GlWindow::place() const {
    WindowPlace place;
    SDL_GetWindowPosition(window_, &place.x, &place.y);
    SDL_GetWindowSize(window_, &place.width, &place.height);
    place.fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    return place;
}

std::vector<DisplayArea> displayAreas() {
    std::vector<DisplayArea> areas;
    const int count = SDL_GetNumVideoDisplays();
    for (int display = 0; display < count; ++display) {
        SDL_Rect bounds{};
        // Usable bounds leave out what the desktop reserves, such as a taskbar. A display that
        // fails or has no area is skipped, and a negative count gives an empty list.
        if (SDL_GetDisplayUsableBounds(display, &bounds) == 0 && bounds.w > 0 && bounds.h > 0) {
            areas.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
        }
    }
    return areas;
}

void GlWindow::swap() { SDL_GL_SwapWindow(window_); }

void GlWindow::showIcon(engine::SceneObject& canvas, float canvasUnits, int pixels, engine::Log& log) {
    // The picture gets a context of its own, made current by its creation, so its GL state and
    // objects stay out of the one that draws the screen.
    SDL_GLContext own = SDL_GL_CreateContext(window_);
    if (own == nullptr) {
        log.write(std::string("window: no context to draw the icon in (") + SDL_GetError() + ")");
        SDL_GL_MakeCurrent(window_, context_);
        return;
    }
    std::optional<std::vector<std::uint8_t>> picture = drawCanvasPixels(canvas, canvasUnits, pixels, profile_, log);
    // Done whether or not the picture succeeded: the window's own context must be current again
    // for the next frame.
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_DeleteContext(own);
    if (!picture) {
        return;
    }
    // The surface borrows the vector's memory, so `picture` must outlive it. The pitch is 4 bytes
    // a pixel: 64 pixels make rows of 256 bytes.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(picture->data(), pixels, pixels, 32, pixels * 4,
                                                           SDL_PIXELFORMAT_RGBA32);
    if (icon == nullptr) {
        log.write(std::string("window: the icon did not become a picture (") + SDL_GetError() + ")");
        return;
    }
    // SDL keeps its own copy of the icon, so the surface can be freed right after.
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

}  // namespace frontend::sdl
