#include "frontend/run_window.h"

#include "frontend/frame_step.h"
#include "frontend/gl/frame_side_limit.h"
#include "frontend/gl/gl_api.h"
#include "frontend/gl/renderer.h"
#include "frontend/window_place.h"
#include "frontend/sdl/frame_pacer.h"
#include "frontend/sdl/gl_window.h"
#include "frontend/sdl/input_translator.h"
#include "frontend/sdl/mixer_audio_backend.h"
#include "frontend/sdl/screenshot.h"
#include "frontend/sdl/sound_device.h"
#include "frontend/sdl/ttf_text_rasterizer.h"
#include "frontend/sdl/xdg_link_opener.h"

#include "engine/engine.h"

#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace frontend {

namespace {

constexpr const char* WINDOW_TITLE = "Stepfall";
constexpr const char* OFFSCREEN_DRIVER = "offscreen";

// SDL's video, events and game controllers for the length of a run.
class SdlSession final {
public:
    explicit SdlSession(engine::Log& log) : log_(log) {
        started_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        if (!started_) {
            log.write(std::string("window: SDL did not start (") + SDL_GetError() + ")");
        }
    }
    ~SdlSession() {
        controllers_.clear();
        if (started_) {
            SDL_Quit();
        }
    }
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    bool started() const { return started_; }

    // Looking for game controllers takes milliseconds, and no one has pressed one before the first
    // frame shows: the controllers already plugged in announce themselves as added once it has.
    void startControllers() {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            log_.write(std::string("input: no game controllers (") + SDL_GetError() + ")");
        }
    }

    void controllerAdded(int deviceIndex) {
        if (SDL_IsGameController(deviceIndex) == SDL_FALSE) {
            return;
        }
        if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex)) {
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            controllers_[id] = std::unique_ptr<SDL_GameController, ControllerCloser>(controller);
        }
    }
    void controllerRemoved(SDL_JoystickID id) { controllers_.erase(id); }

private:
    struct ControllerCloser {
        void operator()(SDL_GameController* controller) const { SDL_GameControllerClose(controller); }
    };
    engine::Log& log_;
    bool started_ = false;
    std::map<SDL_JoystickID, std::unique_ptr<SDL_GameController, ControllerCloser>> controllers_;
};

// Puts the engine's headless audio backend and link opener back however the run ends. The sound
// device opens beside the first frames: until it is open the game plays silently, and then what
// sounds moves to it. No frame waits for it until the first screen has been shown whole (where no
// device answers, SDL's probe takes a tenth of a second, longer than the backdrop's first frames);
// the frame after that does, if it must, so that what the screen starts with is heard from then on.
class DeviceInstallation final {
public:
    explicit DeviceInstallation(engine::Engine& engine) : engine_(engine) {
        auto links = std::make_unique<sdl::XdgLinkOpener>(engine.log());
        links_ = links.get();
        engine.setLinkOpener(std::move(links));
        // A window the player can close: the game may offer its own way out.
        engine.setQuitOffered(true);
    }
    ~DeviceInstallation() {
        engine_.setQuitOffered(false);
        // A run shorter than the opening still hands its sounds to the device, so that what a run
        // reports of them does not hang on how fast the device answered.
        installAudio(sound_.wait());
        engine_.setAudioBackend(nullptr);
        engine_.setLinkOpener(nullptr);
    }
    DeviceInstallation(const DeviceInstallation&) = delete;
    DeviceInstallation& operator=(const DeviceInstallation&) = delete;

    // Once a frame.
    void updateAudio() {
        if (audio_ == nullptr) {
            installAudio(screenShown_ ? sound_.wait() : sound_.take());
        }
        if (audio_ != nullptr) {
            audio_->update();
        }
    }
    // From the frame after this one on, a frame waits for the sound device if it must.
    void screenShown() { screenShown_ = true; }
    // Owned by the engine until this installation ends.
    sdl::XdgLinkOpener& links() { return *links_; }

private:
    void installAudio(std::optional<sdl::SoundDevice> device) {
        if (!device) {
            return;
        }
        auto audio = std::make_unique<sdl::MixerAudioBackend>(engine_.resources().contentRoot(), engine_.log(),
                                                              std::move(*device));
        audio_ = audio.get();
        engine_.setAudioBackend(std::move(audio));
    }

    engine::Engine& engine_;
    sdl::SoundDeviceOpening sound_;
    sdl::MixerAudioBackend* audio_ = nullptr;
    bool screenShown_ = false;
    sdl::XdgLinkOpener* links_ = nullptr;
};

// A software rasteriser frees and takes back megabytes in every frame; glibc would hand them to
// the system each time and fault them in again, a third of a small frame's time.
void keepFreedMemory() {
#ifdef __GLIBC__
    constexpr int KEPT_BYTES = 64 << 20;
    mallopt(M_MMAP_THRESHOLD, KEPT_BYTES / 2);
    mallopt(M_TRIM_THRESHOLD, KEPT_BYTES);
#endif
}

sdl::WindowSpec windowSpec(engine::Engine& engine, const WindowOptions& options) {
    sdl::WindowSpec spec{WINDOW_TITLE, options.width, options.height, options.fullscreen};
    if (!options.keepPlace) {
        return spec;
    }
    const WindowPlace place = placeToOpen(readWindowPlace(engine.prefs()),
                                          {0, 0, options.width, options.height, options.fullscreen}, sdl::displayAreas());
    spec.width = place.width;
    spec.height = place.height;
    spec.fullscreen = place.fullscreen;
    spec.position = glm::ivec2(place.x, place.y);
    return spec;
}

class WindowRun final {
public:
    WindowRun(engine::Engine& engine, const WindowOptions& options, sdl::GlWindow& window, gl::Renderer& renderer,
              SdlSession& session, DeviceInstallation& devices)
        : engine_(engine), options_(options), window_(window), session_(session), devices_(devices),
          frameStep_(engine, renderer, hooksOf(options, devices)) {}

    int run() {
        Uint64 last = SDL_GetPerformanceCounter();
        for (std::uint64_t frame = 0;; ++frame) {
            if (!pumpEvents()) {
                return 0;
            }
            const Uint64 now = SDL_GetPerformanceCounter();
            const float measured =
                static_cast<float>(static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency()));
            last = now;
            const float dt = options_.fixedDt ? *options_.fixedDt : std::clamp(measured, 0.0f, LONGEST_FRAME);
            if (!step(frame, dt)) {
                return 1;
            }
            if (engine_.quitRequested()) {
                return 0;
            }
            if (options_.screenshot && frame == options_.screenshotFrame) {
                return saveScreenshot(*options_.screenshot, frame) ? 0 : 1;
            }
            if (snapshotWanted_) {
                snapshotWanted_ = false;
                saveSnapshot(frame);
            }
            window_.swap();
            if (frame == 0) {
                logShown("window: first frame on screen after ");
                session_.startControllers();
            }
            if (lastStats_.wholeScreen && !wholeScreenShown_) {
                wholeScreenShown_ = true;
                devices_.screenShown();
                logShown("window: whole screen on screen after ");
                if (options_.icon != nullptr && !options_.offscreen) {
                    window_.showIcon(*options_.icon, options_.iconUnits, options_.iconPixels, engine_.log());
                }
            }
            // Nothing paces an offscreen surface: without waiting for each frame the software
            // rasteriser queues frame after frame and its memory grows by megabytes a frame.
            // Offscreen runs go as fast as they can; a window keeps to its display's rate.
            if (options_.offscreen) {
                glFinish();
            } else {
                pacer_.frameShown();
            }
            if (options_.frameLimit != 0 && frame + 1 >= options_.frameLimit) {
                return 0;
            }
        }
    }

private:
    // False once the window is to close.
    bool pumpEvents() {
        input_.setScreen(window_.windowSize(), window_.pixelSize());
        SDL_Event event{};
        bool open = true;
        while (SDL_PollEvent(&event) != 0) {
            if (event.type == SDL_CONTROLLERDEVICEADDED) {
                session_.controllerAdded(event.cdevice.which);
            } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
                session_.controllerRemoved(event.cdevice.which);
            }
            switch (input_.handle(event)) {
                case sdl::WindowCommand::Quit: open = false; break;
                case sdl::WindowCommand::ToggleFullscreen: window_.toggleFullscreen(); break;
                case sdl::WindowCommand::Escape:
                    // A gamepad's B is the way back too, unless the run gives it a say of its own.
                    if (event.type == SDL_CONTROLLERBUTTONDOWN && options_.onGamepadBack) {
                        options_.onGamepadBack();
                    } else if (options_.onEscape) {
                        options_.onEscape();
                    } else {
                        open = false;
                    }
                    break;
                case sdl::WindowCommand::Screenshot: snapshotWanted_ = true; break;
                case sdl::WindowCommand::SoundPanel:
                    if (options_.onSoundPanel) {
                        options_.onSoundPanel();
                    }
                    break;
                case sdl::WindowCommand::None: break;
            }
        }
        return open;
    }

    // Runs and draws one frame; false when the frame threw.
    bool step(std::uint64_t frame, float dt) {
        const FrameScreen screen{window_.pixelSize(), window_.windowSize(), window_.diagonalDpi()};
        try {
            lastStats_ = frameStep_.run(screen, input_.takeSnapshot(), input_.pointer(), frame, dt);
        } catch (const std::exception& caught) {
            engine_.log().write("frame " + std::to_string(frame) + ": " + caught.what() + "; the window closes");
            return false;
        }
        return true;
    }

    static FrameHooks hooksOf(const WindowOptions& options, DeviceInstallation& devices) {
        return {options.scriptedInput, options.framedObject,
                [&devices](std::uint64_t) {
                    devices.updateAudio();
                    devices.links().reapFinished();
                },
                options.onFrameDrawn};
    }

    void logShown(const std::string& what) {
        if (!options_.startedAt) {
            return;
        }
        const auto elapsed = std::chrono::steady_clock::now() - *options_.startedAt;
        engine_.log().write(what +
                            std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()) +
                            " ms");
    }

    bool saveScreenshot(const std::filesystem::path& file, std::uint64_t frame) {
        const glm::vec2 pixels = window_.pixelSize();
        std::string error;
        if (!sdl::saveScreenshot(file, static_cast<int>(pixels.x), static_cast<int>(pixels.y), error)) {
            engine_.log().write("screenshot: cannot write " + file.string() + " (" + error + ")");
            return false;
        }
        engine_.log().write("screenshot: " + file.string() + " (frame " + std::to_string(frame) + ", " +
                            std::to_string(lastStats_.drawCalls) + " draw calls)");
        return true;
    }

    // F12: the frame as it stands, into the snapshot folder, named by the time so none is overwritten.
    void saveSnapshot(std::uint64_t frame) {
        if (options_.snapshotFolder.empty()) {
            return;
        }
        std::error_code error;
        std::filesystem::create_directories(options_.snapshotFolder, error);
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
        saveScreenshot(options_.snapshotFolder / ("stepfall-" + std::to_string(millis) + ".png"), frame);
    }

    engine::Engine& engine_;
    const WindowOptions& options_;
    sdl::GlWindow& window_;
    SdlSession& session_;
    DeviceInstallation& devices_;
    sdl::InputTranslator input_;
    FrameStep frameStep_;
    sdl::FramePacer pacer_{static_cast<double>(window_.refreshRate())};
    gl::DrawStats lastStats_;
    bool snapshotWanted_ = false;
    bool wholeScreenShown_ = false;
};

}  // namespace

int runWindow(engine::Engine& engine, const WindowOptions& options) {
    keepFreedMemory();
    engine::Log& log = engine.log();
    if (options.offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, OFFSCREEN_DRIVER);
    } else {
        // An earlier offscreen run in this process must not keep the next one off the screen.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    SdlSession session(log);
    if (!session.started()) {
        return 1;
    }
    DeviceInstallation devices(engine);
    // Made before the window, so that its fonts are looked for while the window opens.
    auto texts = std::make_unique<sdl::TtfTextRasterizer>(log);
    std::string error;
    const std::unique_ptr<sdl::GlWindow> window = sdl::GlWindow::open(windowSpec(engine, options), log, error);
    if (!window) {
        log.write("window: " + error);
        return 1;
    }
    if (const int largest = gl::largestFrameSide(); options.width > largest || options.height > largest) {
        log.write("--size: " + std::to_string(options.width) + "x" + std::to_string(options.height) +
                  " is larger than this driver can draw, " + std::to_string(largest) + " pixels a side");
        return 2;
    }
    const std::unique_ptr<gl::Renderer> renderer = gl::Renderer::create(
        window->profile(), std::move(texts), log, error,
        options.backdropUntilReady ? gl::FirstFrames::BackdropUntilReady : gl::FirstFrames::Whole);
    if (!renderer) {
        log.write("renderer: " + error);
        return 1;
    }
    const int status = WindowRun(engine, options, *window, *renderer, session, devices).run();
    if (options.keepPlace) {
        keepWindowPlace(engine.prefs(), window->place());
    }
    return status;
}

}  // namespace frontend
