#pragma once
// The web front end's entry point: draws into the page's canvas with WebGL2, one frame of the
// shared frame step per animation frame, with the page's touches and keys, Web Audio, the
// browser's text and links, and the saved-data folder kept in IndexedDB.

#include "frontend/frame_step.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace frontend::web {

struct PageOptions {
    // The CSS selector of the canvas drawn into.
    std::string canvas = "#canvas";
    // The saved-data folder; a change to its prefs file is stored in IndexedDB at once.
    std::filesystem::path dataDir;
    FrameHooks hooks;
    // What Escape does.
    std::function<void()> onEscape;
    // A JSON text of the game's state, built each time the page asks for window.stepfall.status()
    // (offered once the first frame is drawn).
    std::function<std::string()> status;
    // After each frame: what the status must follow frame by frame.
    std::function<void()> afterFrame;
    // The player's words while the GPU has taken the picture away: that it is being restored, and
    // where it does not come back, that a reload plays on, with the reload's control.
    std::string restoringText;
    std::string pictureLostText;
    std::string reloadText;
};

// Starts the frame loop and returns at once; the run and the engine live for the page's life.
// False when the page offers no WebGL2 context or the renderer cannot be built (said in the log).
bool runPage(engine::Engine& engine, PageOptions options);

// Mounts the saved-data folder over IndexedDB and reads it in, then calls `ready` with whether it
// is kept across visits (a blocked IndexedDB keeps it until the page closes).
void mountSavedData(const std::filesystem::path& folder, void (*ready)(int kept));

// The browser's preferred locales ("de-DE", "ar", ...), most wanted first.
std::vector<std::string> browserLocales();

}  // namespace frontend::web
