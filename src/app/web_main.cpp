// The browser's program: the page's address parameters arrive as the command line's options, the
// saved-data folder is read in from IndexedDB, and then the game runs in the page's frame loop,
// telling the page where the player is.

#include "app/game_session.h"
#include "app/options.h"
#include "app/page_announcer.h"
#include "app/page_status.h"
#include "frontend/web/page_reports.h"
#include "frontend/web/run_page.h"
#include "game/game_script.h"
#include "scene/game_scene.h"
#include "screens/panel_transition.h"

#include "engine/log.h"
#include "engine/system_language.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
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
app::PageAnnouncer announcer;
// A back gesture made while a screen fades in counts once the fade has ended, as the player meant
// it to; the game itself takes no back during a fade.
bool backWanted = false;

void goBackWhenTheFadeEnds() {
    const screens::PanelTransition* transition = session->game().navigation.panelTransition.get();
    if (!backWanted || (transition != nullptr && transition->anyTransitionPlaying())) {
        return;
    }
    backWanted = false;
    session->game().goBackOneScreen();
}

// The first of the browser's languages that the game ships a file for; empty when it ships none
// of them, and the game's own default decides. A browser that prefers Polish, then Portuguese,
// then German plays in German.
std::string browserLanguage() {
    for (const std::string& locale : frontend::web::browserLocales()) {
        const std::string language = engine::languageFromLocale(locale);
        if (std::filesystem::is_regular_file(std::filesystem::path(CONTENT_FOLDER) / "Languages" / (language + ".json"))) {
            return language;
        }
    }
    return {};
}

// The address's options come in pairs (--level 3); each stands alone, so a bad one is ignored with
// one line and the others are kept.
app::Options optionsFromAddress(const std::vector<std::string>& arguments) {
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < arguments.size(); i += 2) {
        std::vector<std::string> tried = kept;
        tried.insert(tried.end(), arguments.begin() + static_cast<std::ptrdiff_t>(i),
                     arguments.begin() + static_cast<std::ptrdiff_t>(std::min(i + 2, arguments.size())));
        try {
            app::parseOptions(tried);
            kept = std::move(tried);
        } catch (const app::OptionsError& error) {
            std::cerr << "stepfall: " << error.what() << "; the address's other options are kept\n";
        }
    }
    return app::parseOptions(kept);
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
    page.afterFrame = [] {
        status.track(session->game());
        goBackWhenTheFadeEnds();
        if (const std::optional<std::string> news = announcer.changed(session->game())) {
            frontend::web::reportNews(*news);
        }
    };
    frontend::web::reportLanguage(session->engine().systemLanguage());
    frontend::web::watchBackGesture([] { backWanted = true; });
    const data::LanguageDO& texts = session->game().selectedLanguage;
    page.restoringText = texts.restoring;
    page.pictureLostText = texts.pictureLost;
    page.reloadText = texts.reload;
    frontend::web::runPage(session->engine(), std::move(page));
}

}  // namespace

int main(int argc, char** argv) {
    options = optionsFromAddress(std::vector<std::string>(argv + 1, argv + argc));
    frontend::web::mountSavedData(SAVED_FOLDER, startGame);
    return 0;
}
