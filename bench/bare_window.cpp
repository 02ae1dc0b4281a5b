// The lower bound the window benchmark measures the game against: an SDL window with an OpenGL ES
// 3.0 context, made as the game makes its own, that only clears and swaps. Prints the time from its
// start to its first frame on screen and what a frame costs (wall and processor time of every
// thread), then exits.
//
// With --shader it also draws one small quad with one trivial shader program each frame: the least
// any program that draws with a shader pays. On a software rasteriser the first program wakes the
// driver's compiler, which a window that only clears never does, so this second lower bound shows
// how much of the game's start and memory goes to having shaders at all.
//
//   bare_window [--offscreen] [--shader] [--frames N] [--warm-up N]
#include <GLES3/gl3.h>
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

constexpr const char* VERTEX_SHADER = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
void main() { gl_Position = vec4(aPosition * 0.25, 0.0, 1.0); }
)";
constexpr const char* FRAGMENT_SHADER = R"(#version 300 es
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(0.9, 0.6, 0.2, 0.8); }
)";

GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// The one program and its quad, bound for drawing; false when the driver refused the program.
bool prepareQuad() {
    const GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, VERTEX_SHADER));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, FRAGMENT_SHADER));
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        return false;
    }
    glUseProgram(program);
    GLuint vertexArray = 0;
    GLuint buffer = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const float corners[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // Blended as the game's interface is.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    return true;
}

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
    bool shader = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--offscreen") == 0) {
            offscreen = true;
        } else if (std::strcmp(argv[i], "--shader") == 0) {
            shader = true;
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
    if (shader && !prepareQuad()) {
        std::fprintf(stderr, "bare_window: the driver did not link the trivial program\n");
        return 1;
    }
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
        glClearColor(0.1f, 0.1f, 0.2f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (shader) {
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
        SDL_GL_SwapWindow(window);
        if (frame == 0) {
            const auto elapsed = std::chrono::steady_clock::now() - started;
            std::printf("window: first frame on screen after %lld ms\n",
                        static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
            std::fflush(stdout);
        }
        // As the game does offscreen: nothing else paces the surface.
        glFinish();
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
