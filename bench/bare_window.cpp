// The lower bound the window benchmark measures the game against: an SDL window with an OpenGL ES
// 3.0 context, made as the game makes its own, that only clears and swaps. Prints the time from its
// start to its first frame on screen and what a frame costs (wall and processor time of every
// thread), then exits.
//
//   bare_window [--offscreen] [--frames N] [--warm-up N]
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

using ClearColor = void (*)(float, float, float, float);
using Clear = void (*)(unsigned int);
using Finish = void (*)();
constexpr unsigned int COLOR_AND_DEPTH = 0x00004000u | 0x00000100u;

double seconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    long frames = 2;
    long warmUp = 0;
    bool offscreen = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--offscreen") == 0) {
            offscreen = true;
        } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::strtol(argv[++i], nullptr, 10);
        } else if (std::strcmp(argv[i], "--warm-up") == 0 && i + 1 < argc) {
            warmUp = std::strtol(argv[++i], nullptr, 10);
        }
    }
    if (offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(1);
    const auto clearColor = reinterpret_cast<ClearColor>(SDL_GL_GetProcAddress("glClearColor"));
    const auto clear = reinterpret_cast<Clear>(SDL_GL_GetProcAddress("glClear"));
    const auto finish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"));
    double wallStart = 0.0;
    double processorStart = 0.0;
    for (long frame = 0; frame < frames; ++frame) {
        if (frame == warmUp) {
            wallStart = seconds(CLOCK_MONOTONIC);
            processorStart = seconds(CLOCK_PROCESS_CPUTIME_ID);
        }
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
        }
        clearColor(0.1f, 0.1f, 0.2f, 1.0f);
        clear(COLOR_AND_DEPTH);
        SDL_GL_SwapWindow(window);
        if (frame == 0) {
            const auto elapsed = std::chrono::steady_clock::now() - started;
            std::printf("window: first frame on screen after %lld ms\n",
                        static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
            std::fflush(stdout);
        }
        // As the game does offscreen: nothing else paces the surface.
        finish();
    }
    const double measured = static_cast<double>(frames - warmUp);
    if (measured > 0) {
        std::printf("frame: %.3f ms wall, %.3f ms processor\n", (seconds(CLOCK_MONOTONIC) - wallStart) / measured * 1e3,
                    (seconds(CLOCK_PROCESS_CPUTIME_ID) - processorStart) / measured * 1e3);
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
