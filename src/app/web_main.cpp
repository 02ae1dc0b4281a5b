// The browser's program: the page's address parameters arrive as the command line's options, the
// saved-data folder is read in from IndexedDB, and then the game runs in the page's frame loop.

#include "app/game_session.h"
#include "app/options.h"
#include "app/page_status.h"
#include "frontend/web/run_page.h"
#include "game/game_script.h"
#include "scene/game_scene.h"

#include "engine/log.h"
#include "engine/system_language.h"

#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Where the page's preloaded data puts the content, and where the saved data is mounted.
const char* const CONTENT_FOLDER = "/content";
const char* const SAVED_FOLDER = "/saved";

app::Options options;
// The game lives as long as the page.
std::unique_ptr<app::GameSession> session;
app::PageStatus status;

// The first of the browser's languages the game knows; empty when it knows none of them, and the
// game's own default decides.
std::string browserLanguage() {
    for (const std::string& locale : frontend::web::browserLocales()) {
        const std::string language = engine::languageFromLocale(locale);
        if (language != "Unknown") {
            return language;
        }
    }
    return {};
}

// The page has already said it once when the saved data lives only as long as the page.
void startGame(int) {
    engine::EngineConfig config;
    config.contentRoot = CONTENT_FOLDER;
    config.dataDir = SAVED_FOLDER;
    config.language = options.language ? *options.language : browserLanguage();
    config.randomSeed = options.seed;
    session = std::make_unique<app::GameSession>(std::move(config), [](engine::Engine& engine) {
        engine.log().addSink([](std::string_view line) { std::cout << line << std::endl; });
    });
    if (options.level) {
        try {
            session->startLevel(*options.level);
        } catch (const std::exception& error) {
            session->engine().log().write("level " + std::to_string(*options.level) + ": " + error.what() +
                                          "; the game starts in the lobby");
        }
    }
    frontend::web::PageOptions page;
    page.dataDir = SAVED_FOLDER;
    page.hooks.framedObject = scene::PLATFORM_OBJECT;
    page.onEscape = [] { session->game().goBackOneScreen(); };
    page.status = [] { return status.read(session->game()); };
    page.afterFrame = [] { status.track(session->game()); };
    frontend::web::runPage(session->engine(), std::move(page));
}

}  // namespace

int main(int argc, char** argv) {
    try {
        options = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const app::OptionsError& error) {
        std::cerr << "stepfall: " << error.what() << "; the game starts without the address's options\n";
        options = app::Options{};
    }
    frontend::web::mountSavedData(SAVED_FOLDER, startGame);
    return 0;
}
