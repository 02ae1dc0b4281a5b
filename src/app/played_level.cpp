/*
 * Turns the text after --play into level file text and tries to load it before the game is built
 * on it. playedLevelText takes the text from levelFileOf or codeLevel, then runs both kinds
 * through the same trial load. Refusals leave as OptionsError with the option's name in front, so
 * they read like other command line mistakes.
 */
#include "app/played_level.h"

#include "app/options.h"
#include "data/level_controller.h"
#include "data/level_file_text.h"
#include "data/share_code.h"
#include "engine/file_text.h"
#include "engine/log.h"
#include "engine/printable_text.h"
#include "engine/resources.h"

namespace app {

namespace {

constexpr std::string_view PLAY_OPTION = "--play";

// A share code is never a file's name here: it has no "/" and begins with the code's mark, so a
// file only counts when the text names one that is there.
bool namesAFile(std::string_view codeOrFile) {
    // With an error code, a path that cannot be looked up gives false instead of an exception, and
    // the text is then tried as a share code.
    std::error_code error;
    return !codeOrFile.empty() && std::filesystem::exists(std::filesystem::path(codeOrFile), error);
}

// The decoded level is written back as file text, so a code meets the same load as a file.
std::string codeLevel(std::string_view code) {
    const auto decoded = data::decodeShareCode(code);
    if (const auto* error = std::get_if<data::ShareCodeError>(&decoded)) {
        throw OptionsError(std::string(PLAY_OPTION) + ": " + error->message);
    }
    return data::levelFileText(std::get<data::LevelDO>(decoded));
}

}  // namespace

// `option` only words the messages, which lets options other than --play share this reading.
std::string levelFileOf(std::string_view option, const std::filesystem::path& file) {
    const engine::FileText read = engine::readFileText(file, data::LevelController::MAX_FILE_BYTES);
    const std::string name = engine::quoteText(file.string());
    switch (read.outcome) {
        case engine::FileText::Outcome::Read: return read.text;
        case engine::FileText::Outcome::TooLarge:
            throw OptionsError(std::string(option) + ": " + name + " has more than the " +
                               std::to_string(data::LevelController::MAX_FILE_BYTES) + " bytes a level file may have");
        case engine::FileText::Outcome::NotAFile:
            throw OptionsError(std::string(option) + ": " + name + " is not a file");
        case engine::FileText::Outcome::Missing:
        // Both leave the switch for the general message below it.
        case engine::FileText::Outcome::Unreadable: break;
    }
    throw OptionsError(std::string(option) + ": cannot read " + name);
}

std::string playedLevelText(std::string_view codeOrFile, const std::filesystem::path& content) {
    // Whatever exists under that name, a folder included, goes to levelFileOf and not to the
    // decoder.
    std::string text = namesAFile(codeOrFile) ? levelFileOf(PLAY_OPTION, std::filesystem::path(codeOrFile)) : codeLevel(codeOrFile);
    const engine::Resources resources = engine::Resources::withPlayedLevel(content, text);
    engine::Log log;
    try {
        // The played level is the run's only one, hence number 1. The loaded result is dropped:
        // the call matters for the ContentFault it may throw, which becomes a one-line refusal
        // here.
        data::LevelController(resources, log).LoadLevelData(1);
    } catch (const engine::ContentFault& fault) {
        throw OptionsError(std::string(PLAY_OPTION) + ": " + fault.error().describe());
    }
    return text;
}

}  // namespace app
