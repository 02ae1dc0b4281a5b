/*
 * Turns level and language resources into records and decides what a damaged one costs. Levels are
 * strict: the text is parsed, read by from_json and then checked for its grid shape, and the first
 * fault leaves as an exception carrying the resource's name. Languages are lenient: English is
 * read first and serves as the base for the language asked for, so a content fault ends in a log
 * line and fallback texts instead of a throw. The controller keeps no record between calls.
 */
#include "data/level_controller.h"

#include "data/level_records_json.h"
#include "engine/log.h"
#include "engine/resources.h"

#include <optional>

namespace data {

namespace {

engine::ContentFault faultIn(const std::string& resource, engine::ContentError error) {
    error.resource = resource;
    return engine::ContentFault(std::move(error));
}

// The grid takes its width from row 0: row 0 must have a cell and no row may be longer.
void checkGridShape(const std::string& resource, const LevelDO& level) {
    if (level.level.empty() || level.level.front().row.empty()) {
        throw faultIn(resource, {{}, 0, {}, {}, "row 0 has no cells"});
    }
    const std::size_t width = level.level.front().row.size();
    // Checked before the rows are walked, so the row and column numbers cast to int below stay
    // within MAX_BOARD_SIDE.
    if (auto fault = LevelController::boardSizeFault(width, level.level.size())) {
        throw faultIn(resource, std::move(*fault));
    }
    // Shorter rows pass. A longer one is reported at its first surplus cell: with 3 cells in row 0
    // and 5 in row 2, the fault names row 2, column 3.
    for (std::size_t n = 1; n < level.level.size(); ++n) {
        const auto& cells = level.level[n].row;
        if (cells.size() > width) {
            throw faultIn(resource, {{}, static_cast<int>(n), static_cast<int>(width), cells[width],
                                     "row " + std::to_string(n) + " has " + std::to_string(cells.size()) +
                                         " cells, more than the " + std::to_string(width) + " of row 0"});
        }
    }
}

}  // namespace

std::optional<engine::ContentError> LevelController::boardSizeFault(std::size_t width, std::size_t rows) {
    const auto side = static_cast<std::size_t>(MAX_BOARD_SIDE);
    const std::string limit = std::to_string(side) + " a board may have";
    // Exactly 128 passes; 129 is reported at column 128, the first that does not fit. A board too
    // large both ways gets only the width fault.
    if (width > side) {
        return engine::ContentError{{}, 0, MAX_BOARD_SIDE, {}, "row 0 has " + std::to_string(width) + " cells, more than the " + limit};
    }
    if (rows > side) {
        return engine::ContentError{{}, MAX_BOARD_SIDE, {}, {}, "the level has " + std::to_string(rows) + " rows, more than the " + limit};
    }
    return std::nullopt;
}

LevelDO LevelController::LoadLevelData(std::int32_t levelNumber) const {
    const std::string resource = levelResource(levelNumber);
    const std::optional<std::string> text = resources_.text(resource, MAX_FILE_BYTES);
    if (!text) {
        throw faultIn(resource, {{}, {}, {}, {}, "no such level file"});
    }
    return levelFromText(resource, *text);
}

LevelDO LevelController::levelFromText(const std::string& resource, std::string_view text) {
    const engine::Json json = engine::parseJson(resource, text);
    // from_json accepts a missing "level" and would leave the grid empty, so the key is demanded
    // here. JSON that is no object goes on to from_json, which names its type.
    if (json.is_object() && !json.contains("level")) {
        throw faultIn(resource, {{}, {}, {}, {}, "the key \"level\" is missing"});
    }
    LevelDO level;
    try {
        from_json(json, level);
    } catch (const engine::ContentFault& fault) {
        // The record readers do not know which file they read, so the name is added here.
        throw faultIn(resource, fault.error());
    }
    checkGridShape(resource, level);
    return level;
}

LanguageDO LevelController::LoadLanguageData(std::string_view lang) const {
    // Over `base`: a key the file leaves out keeps the base's text. Nothing when there is no file;
    // the fault when the file is damaged.
    const auto read = [this](std::string_view name, const LanguageDO& base,
                             std::optional<engine::ContentError>& fault) -> std::optional<LanguageDO> {
        const std::string resource = languageResource(name);
        try {
            const std::optional<std::string> text = resources_.text(resource, MAX_FILE_BYTES);
            if (!text) {
                return std::nullopt;
            }
            // Starting from a copy of the base is what lets left-out keys keep their text.
            LanguageDO language = base;
            from_json(engine::parseJson(resource, *text), language);
            return language;
        } catch (const engine::ContentFault& caught) {
            fault = caught.error();
            fault->resource = resource;
            return std::nullopt;
        }
    };
    std::optional<engine::ContentError> englishFault;
    const std::optional<LanguageDO> english = read(FALLBACK_LANGUAGE, LanguageDO{}, englishFault);
    if (lang != FALLBACK_LANGUAGE) {
        std::optional<engine::ContentError> fault;
        if (auto language = read(lang, english.value_or(LanguageDO{}), fault)) {
            return *language;
        }
        // Set only for a damaged file; a missing one leaves it empty and falls through silently.
        if (fault) {
            log_.write(fault->describe() + "; using English");
        }
    }
    if (english) {
        return *english;
    }
    log_.write(englishFault ? englishFault->describe() + "; the game's texts are empty"
                            : languageResource(FALLBACK_LANGUAGE) + ": no such language file; the game's texts are empty");
    return LanguageDO{};
}

}  // namespace data
