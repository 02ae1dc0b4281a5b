/*
 * Runs the game scene for a set number of frames at a fixed frame time, or passes a preview on to
 * its own runner. Log lines, traces and hints go to stdout through sinks and callbacks attached
 * before the first frame. Script events are applied just before the frame they name, and one that
 * cannot be carried out ends the run with status 2.
 */
#include "app/headless_run.h"

#include "app/game_session.h"
#include "app/preview_run.h"
#include "game/editor_screen.h"
#include "game/game_script.h"
#include "game/hint_guide.h"

#include <iostream>

namespace app {

namespace {

void attachStdout(engine::Engine& engine, bool trace) {
    engine.log().addSink([](std::string_view line) { std::cout << line << '\n'; });
    if (trace) {
        engine.messages().setTrace([&engine](std::string_view name) {
            std::cout << "trace " << engine.frameNumber() << ' ' << name << '\n';
        });
    }
}

}  // namespace

int runHeadless(const Options& options, engine::EngineConfig config, const std::vector<ScriptEvent>& events) {
    if (options.preview) {
        return runPreviewHeadless(options, std::move(config), events,
                                  [&](engine::Engine& engine) { attachStdout(engine, options.trace); });
    }
    GameSession session(std::move(config), [&](engine::Engine& engine) { attachStdout(engine, options.trace); });
    // The guide and the editor exist only once the session has built its scene, so their callbacks
    // cannot be attached in the prepare step above.
    if (auto* guide = session.game().object().getComponent<game::HintGuide>(); guide != nullptr && options.trace) {
        guide->onHint = [](std::uint64_t frame, std::string_view character, std::string_view move) {
            std::cout << "hint " << frame << ' ' << character << ' ' << move << '\n';
        };
    }
    if (game::EditorScreen* editor = session.editor(); editor != nullptr && options.trace) {
        editor->onProof = [](std::string_view line) { std::cout << line << '\n'; };
    }
    if (options.level) {
        session.startLevel(*options.level);
    }
    if (options.edit) {
        session.openEditor(options.editText);
    }
    const std::uint64_t frames = runLength(options.frames, events);
    std::size_t next = 0;
    try {
        for (std::uint64_t frame = 0; frame < frames; ++frame) {
            // The index only moves forward, so the events must be sorted by frame: one out of
            // order would hold back all that follow it. With events at frames 0, 0 and 5, two go
            // in before frame 0 and the third waits for frame 5.
            for (; next < events.size() && events[next].frame == frame; ++next) {
                session.apply(events[next]);
            }
            session.runFrame(options.dt);
        }
    } catch (const ScriptError& error) {
        // Flushed first, so that the log comes before the error where both streams end up in one
        // place.
        std::cout.flush();
        std::cerr << "stepfall: " << error.what() << '\n';
        return 2;
    }
    if (options.printBoard) {
        session.game().printCurrentLevel();
    }
    std::cout.flush();
    return 0;
}

}  // namespace app
