#pragma once
// The real front end's one entry point: opens a window (or an offscreen surface), runs the engine's
// frames with measured time, real input, sound and links, and draws each frame.

#include "frontend/gl/draw_stats.h"

#include "engine/input.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace frontend {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // Opens where the window stood when the last such run closed (its place, size and full
    // screen, kept in the engine's prefs store), over the size and full screen above.
    bool keepPlace = false;
    // SDL's offscreen video driver: a GL context without a display, for tests and recordings.
    bool offscreen = false;
    // Saves a PNG of frame `screenshotFrame` (counted from 0) and then stops.
    std::optional<std::filesystem::path> screenshot;
    std::uint64_t screenshotFrame = 0;
    // Where F12 saves a picture of the frame on screen; empty: F12 does nothing.
    std::filesystem::path snapshotFolder;
    // Called with each frame's input before the frame runs, to add scripted presses and keys.
    std::function<void(engine::InputSnapshot&, std::uint64_t frame)> scriptedInput;
    // What Escape does; without it Escape closes the window.
    std::function<void()> onEscape;
    // What a gamepad's B does; without it what Escape does.
    std::function<void()> onGamepadBack;
    // What a gamepad's Start does; without it nothing.
    std::function<void()> onSoundPanel;
    // The name of the object whose meshes the camera frames (the board); empty: every mesh.
    std::string framedObject;
    // Steps every frame by this instead of the measured time (recordings that must repeat exactly).
    std::optional<float> fixedDt;
    // Stops after this many frames; 0: when the window is closed.
    std::uint64_t frameLimit = 0;
    // The backdrop alone in the first frames, until the screen's programs are ready (see
    // gl::FirstFrames): the game's own windows; tests that read a frame draw it whole.
    bool backdropUntilReady = false;
    // When the run began: the times to the first frame and to the whole screen on screen are
    // logged from it.
    std::optional<std::chrono::steady_clock::time_point> startedAt;
    // The game's icon, drawn `iconPixels` square and set as the window's own once its first
    // screen shows whole (a canvas of `iconUnits` units a side); none, or an offscreen run: the
    // system's icon.
    engine::SceneObject* icon = nullptr;
    float iconUnits = 0.0f;
    int iconPixels = 0;
    // Told what each frame cost to draw, after it is drawn.
    std::function<void(const gl::DrawStats&, std::uint64_t frame)> onFrameDrawn;
};

// Runs until the window is closed, the frame limit is reached or the screenshot is saved. Installs
// its own audio backend and link opener in the engine for the run and puts the headless ones back
// at the end. 0 when all went well; 1 when no window, context or renderer could be made, the
// screenshot could not be saved, or a frame threw (each said in the engine's log).
int runWindow(engine::Engine& engine, const WindowOptions& options);

}  // namespace frontend
