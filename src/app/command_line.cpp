/*
 * Turns the program's arguments into one run and its exit status. Help, version and icon requests
 * are answered first, since they need no game content. For a game run, the folders, level numbers,
 * script and edited level are checked before an engine configuration is built and handed, with the
 * script's events, to the headless or the windowed run. The helpers report bad input by throwing,
 * and runCommandLine turns an OptionsError or a ScriptError into one line on stderr and status 2.
 */
#include "app/command_line.h"

#include "app/content_folder.h"
#include "app/headless_run.h"
#include "app/played_level.h"
#include "app/version.h"
#include "data/level_controller.h"
#include "engine/file_text.h"
#include "engine/prefs_store.h"
#include "engine/printable_text.h"
#include "engine/resources.h"
#include "game/level_editor.h"

#include <algorithm>
#include <iostream>

namespace app {

namespace {

constexpr const char* PROGRAM_NAME = "stepfall";
// Far beyond any recorded play, and a bound on what a mistaken --script /dev/zero can take.
constexpr std::uintmax_t MAX_SCRIPT_BYTES = 16 * 1024 * 1024;

// Everything the options name must exist before the game starts, so that a mistyped call writes
// nothing to the data folder.
void checkWhatOptionsName(const Options& options, const std::filesystem::path& content) {
    if (const auto problem = contentFolderProblem(content)) {
        throw OptionsError(*problem);
    }
    // A level pack needs only its Levels folder. The overload with an error code is used so that a
    // missing or unreadable path counts as no directory here and gets the message below, instead
    // of a filesystem exception that runCommandLine does not catch.
    if (options.content) {
        std::error_code error;
        if (!std::filesystem::is_directory(*options.content / "Levels", error)) {
            throw OptionsError("--content: '" + options.content->string() + "' has no Levels folder");
        }
    }
    const engine::Resources resources(content, options.content);
    // parseOptions refuses --level together with --preview, so at most one of the two holds a
    // number here. It is looked up with the level pack in place, as engineConfig gives the same
    // two folders to the engine.
    for (const auto& level : {options.level, options.preview}) {
        if (level && !resources.has(data::LevelController::levelResource(*level))) {
            throw OptionsError("level " + std::to_string(*level) + ": there is no level file " +
                               resources.fileOf(data::LevelController::levelResource(*level)).string());
        }
    }
}

// Without --script the run simply has no events. The size limit is given to the read itself, so an
// endless file is refused and not gathered in memory. Missing and unreadable files leave the
// switch and share the throw at the end.
std::vector<ScriptEvent> readScript(const Options& options) {
    if (!options.script) {
        return {};
    }
    const engine::FileText script = engine::readFileText(*options.script, MAX_SCRIPT_BYTES);
    const std::string name = engine::quoteText(options.script->string());
    switch (script.outcome) {
        case engine::FileText::Outcome::Read: return parseScript(script.text, options.script->string());
        case engine::FileText::Outcome::NotAFile: throw OptionsError("--script: " + name + " is not a file");
        case engine::FileText::Outcome::TooLarge:
            throw OptionsError("--script: " + name + " has more than the " + std::to_string(MAX_SCRIPT_BYTES) +
                               " bytes a script may have");
        case engine::FileText::Outcome::Missing:
        case engine::FileText::Outcome::Unreadable: break;
    }
    throw OptionsError("--script: cannot read " + name);
}

// The level --edit names, read by the rules every level file meets and held to what the editor can
// hold; bad input is one line and exit status 2, as with every option.
std::string editedLevelText(const std::filesystem::path& file) {
    constexpr std::string_view EDIT_OPTION = "--edit";
    std::string text = levelFileOf(EDIT_OPTION, file);
    data::LevelDO level;
    try {
        // The parse serves only as a check. A ContentFault has no handler in runCommandLine, so it
        // is turned into an OptionsError here.
        level = data::LevelController::levelFromText(file.string(), text);
    } catch (const engine::ContentFault& fault) {
        throw OptionsError(std::string(EDIT_OPTION) + ": " + fault.error().describe());
    }
    // The refusal names the size when either side is too large, and otherwise a cell kind. With a
    // limit of 12, a level of 13 rows of 5 cells is reported by its size, while a refused 10x10
    // level must hold a cell the editor cannot make. Rows may differ in length, so the longest one
    // counts.
    if (!game::LevelEditor::fromLevel(level)) {
        std::size_t widest = 0;
        for (const data::LevelRowDO& row : level.level) {
            widest = std::max(widest, row.row.size());
        }
        const auto side = static_cast<std::size_t>(game::LevelEditor::MAX_SIDE);
        const std::string name = engine::quoteText(file.string());
        throw OptionsError(std::string(EDIT_OPTION) + ": " + name +
                           (level.level.size() > side || widest > side
                                ? " has " + std::to_string(level.level.size()) + " rows of up to " +
                                      std::to_string(widest) + " cells, and the editor holds at most " +
                                      std::to_string(side) + "x" + std::to_string(side)
                                : " holds a cell of a kind the editor does not make"));
    }
    // The text is handed on, not the parsed level: GameSession::openEditor parses it again when
    // the scene exists.
    return text;
}

engine::EngineConfig engineConfig(const Options& options, const std::filesystem::path& content) {
    engine::EngineConfig config;
    config.contentRoot = content;
    config.levelPack = options.content;
    config.dataDir = options.dataDir ? *options.dataDir : engine::defaultDataDir();
    if (options.play) {
        // A level from someone else is no level of the game's: its win must not count as the
        // game's level 1 won, so the progress of this run stays in memory.
        config.playedLevel = playedLevelText(*options.play, content);
        // This drops the directory chosen above, even one given with --data-dir.
        config.dataDir.reset();
    }
    config.language = options.language.value_or("");
    config.randomSeed = options.seed;
    return config;
}

}  // namespace

int runCommandLine(int argc, char** argv, std::chrono::steady_clock::time_point started, const WindowRuns& windowRuns) {
    try {
        Options options = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
        if (options.help) {
            std::cout << usage();
            return 0;
        }
        if (options.version) {
            std::cout << PROGRAM_NAME << ' ' << programVersion() << '\n';
            return 0;
        }
        // The icon comes before the test for a window run, as it has its own function and needs
        // neither content nor --headless. An empty std::function would throw when called, hence
        // the test first. parseOptions sets iconFile whenever it sets iconSize.
        if (options.iconSize) {
            if (!windowRuns.renderIcon) {
                throw OptionsError("--render-icon: this build has no window to draw the icon in");
            }
            return windowRuns.renderIcon(*options.iconSize, *options.iconFile);
        }
        if (!options.headless && !windowRuns.runWindowed) {
            throw OptionsError("this build has no window: run it with --headless");
        }
        const std::filesystem::path content = gameContentFolder(argc > 0 ? argv[0] : nullptr);
        checkWhatOptionsName(options, content);
        const std::vector<ScriptEvent> events = readScript(options);
        if (options.editFile) {
            options.editText = editedLevelText(*options.editFile);
        }
        engine::EngineConfig config = engineConfig(options, content);
        // Set only after checkWhatOptionsName has run, so the played level is not looked up among
        // the level files. From here on the run starts it as --level 1 would.
        if (options.play) {
            options.level = 1;
        }
        if (options.headless) {
            return runHeadless(options, std::move(config), events);
        }
        return windowRuns.runWindowed(options, std::move(config), events, started);
    } catch (const OptionsError& error) {
        // The message may repeat raw arguments, such as an unknown option's name, so control
        // characters are escaped before they reach the terminal.
        std::cerr << PROGRAM_NAME << ": " << engine::escapeControls(error.what()) << '\n';
        return 2;
    } catch (const ScriptError& error) {
        std::cerr << PROGRAM_NAME << ": " << engine::escapeControls(error.what()) << '\n';
        return 2;
    }
}

}  // namespace app
