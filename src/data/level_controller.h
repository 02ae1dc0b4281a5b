#pragma once
// Reads level files ("Levels/<n>") and language files ("Languages/<name>") into their records.

#include "data/language_do.h"
#include "data/level_do.h"
#include "engine/content_error.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Log;
class Resources;
}  // namespace engine

namespace data {

class LevelController {
public:
    static constexpr std::string_view FALLBACK_LANGUAGE = "English";
    // Limits every level pack keeps: each shipped and sensible level fits well inside them, and
    // they keep a hostile file from taking the machine's memory and time.
    static constexpr std::int32_t MAX_BOARD_SIDE = 128;           // rows, and cells of row 0
    static constexpr std::uintmax_t MAX_FILE_BYTES = 1024 * 1024;  // a level or language file

    LevelController(const engine::Resources& resources, engine::Log& log) : resources_(resources), log_(log) {}

    // The level record read afresh from "Levels/<levelNumber>". A missing file, a file beyond
    // MAX_FILE_BYTES, text that is not JSON, a missing "level", a value of the wrong type or beyond
    // its field, an empty row 0, a row longer than row 0 or a board beyond MAX_BOARD_SIDE throws
    // engine::ContentFault naming the resource and, where there is one, the row and column.
    LevelDO LoadLevelData(std::int32_t levelNumber) const;
    // The same rules for a level file's text that comes from elsewhere (the player's own levels),
    // its faults naming `resource`.
    static LevelDO levelFromText(const std::string& resource, std::string_view text);

    // The texts of `lang`, or of English when `lang` has no file (silently) or a damaged one
    // (with one log line); a key that `lang`'s file leaves out keeps the English text. A missing
    // or damaged English file gives empty texts and one log line when `lang` has no sound file of
    // its own.
    LanguageDO LoadLanguageData(std::string_view lang) const;

    // The fault of a board wider (row 0's cells) or taller than MAX_BOARD_SIDE, or nothing.
    static std::optional<engine::ContentError> boardSizeFault(std::size_t width, std::size_t rows);

    static constexpr std::string_view LEVELS_FOLDER = "Levels/";
    static constexpr std::string_view LANGUAGES_FOLDER = "Languages/";
    static std::string levelResource(std::int32_t levelNumber) { return std::string(LEVELS_FOLDER) + std::to_string(levelNumber); }
    static std::string languageResource(std::string_view lang) { return std::string(LANGUAGES_FOLDER) + std::string(lang); }

private:
    const engine::Resources& resources_;
    engine::Log& log_;
};

}  // namespace data
