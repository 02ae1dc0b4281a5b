/*
 * Refuses a script with status 2 before anything is built, then runs a PreviewSession for exactly
 * options.frames frames and prints the board if asked.
 */
#include "app/preview_run.h"

#include "app/preview_session.h"
#include "preview/level_create.h"

#include <iostream>

namespace app {

int runPreviewHeadless(const Options& options, engine::EngineConfig config, const std::vector<ScriptEvent>& events,
                       const std::function<void(engine::Engine&)>& prepare) {
    if (!events.empty()) {
        std::cerr << "stepfall: --preview: the preview takes no input, so --script has nothing to drive\n";
        return 2;
    }
    PreviewSession session(std::move(config), options.preview.value_or(1), !options.noPlayers, prepare);
    for (std::uint64_t frame = 0; frame < options.frames; ++frame) {
        session.runFrame(options.dt);
    }
    if (options.printBoard) {
        // Asked for after the last frame, because the component may be gone by then.
        if (preview::LevelCreate* levelCreate = session.levelCreate()) {
            levelCreate->printCurrentLevel();
        }
    }
    std::cout.flush();
    return 0;
}

}  // namespace app
