#include "app/window_run.h"

#include "app/game_session.h"
#include "app/preview_session.h"
#include "app/snapshot_folder.h"
#include "frontend/run_window.h"
#include "game/game_script.h"
#include "scene/game_scene.h"
#include "scene/icon_scene.h"
#include "scene/sound_panel.h"

#include <iostream>

namespace app {

namespace {

// Title bars and task bars show a window's icon at 16 to 64 pixels; the system scales this down.
constexpr int WINDOW_ICON_PIXELS = 128;

void attachStdout(engine::Engine& engine) {
    engine.log().addSink([](std::string_view line) { std::cout << line << std::endl; });
}

frontend::WindowOptions windowOptions(const Options& options) {
    frontend::WindowOptions window;
    window.width = options.width;
    window.height = options.height;
    window.offscreen = options.offscreen;
    // A size asked for, a recording or a picture opens as asked; the player's window where they left it.
    window.keepPlace = !options.sizeGiven && !options.offscreen && !options.screenshot;
    window.screenshot = options.screenshot;
    window.screenshotFrame = options.screenshotFrame;
    window.framedObject = scene::PLATFORM_OBJECT;
    window.backdropUntilReady = true;
    // A screenshot of frame N must show the same frame on every machine, and a script replayed
    // with --dt must meet the board as it did headless.
    if (options.screenshot || options.dtGiven) {
        window.fixedDt = options.dt;
    }
    return window;
}

}  // namespace

int runWindowed(const Options& options, engine::EngineConfig config, const std::vector<ScriptEvent>& events,
                std::chrono::steady_clock::time_point started) {
    frontend::WindowOptions window = windowOptions(options);
    window.startedAt = started;
    window.snapshotFolder = snapshotFolder(config.dataDir);
    if (options.framesGiven) {
        window.frameLimit = runLength(options.frames, events);
    }
    if (options.preview) {
        PreviewSession preview(std::move(config), *options.preview, !options.noPlayers, attachStdout);
        return frontend::runWindow(preview.engine(), window);
    }
    // The window's icon is the game's own picture: an engine of defaults holds its scene, as
    // --render-icon's does.
    engine::Engine iconEngine(engine::EngineConfig{});
    window.icon = &scene::buildIconScene(iconEngine, WINDOW_ICON_PIXELS);
    window.iconUnits = scene::ICON_CANVAS_UNITS;
    window.iconPixels = WINDOW_ICON_PIXELS;
    GameSession session(std::move(config), attachStdout);
    if (options.level) {
        session.startLevel(*options.level);
    }
    if (options.edit) {
        session.openEditor(options.editText);
    }
    std::size_t next = 0;
    bool scriptFailed = false;
    window.scriptedInput = [&](engine::InputSnapshot& input, std::uint64_t frame) {
        for (; next < events.size() && events[next].frame <= frame; ++next) {
            try {
                session.addToInput(events[next], input);
            } catch (const ScriptError& error) {
                std::cerr << "stepfall: " << error.what() << '\n';
                scriptFailed = true;
            }
        }
        session.holdScriptedPointer(input);
    };
    window.onEscape = [&session] { session.game().goBackOneScreen(); };
    window.onGamepadBack = [&session] { session.game().gamepadBack(); };
    // A gamepad's Start pauses a level in play (or plays on); elsewhere it does what the sound
    // control does, where that control shows.
    window.onSoundPanel = [&session] {
        if (!session.game().togglePause()) {
            session.clickButton(scene::AUDIO_BUTTON_OBJECT);
        }
    };
    const int status = frontend::runWindow(session.engine(), window);
    return scriptFailed ? 2 : status;
}

}  // namespace app
