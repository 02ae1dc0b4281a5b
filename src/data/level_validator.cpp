/*
 * Checks a level's text and gathers all the errors and warnings it can, where the loader stops at
 * the first fault. One LevelChecker handles one text in stages that feed each other: the JSON
 * keys, then the raw rows, the grid's shape, each cell code, and last the rules that span several
 * cells. Errors are for what must be put right and warnings for what the level can live with; a
 * level record is handed out only when the findings are sound. Content faults become findings
 * instead of leaving as exceptions.
 */
#include "data/level_validator.h"

#include "board/cell_code.h"
#include "board/cube_kinds.h"
#include "data/level_records_json.h"
#include "data/level_controller.h"
#include "engine/json.h"
#include "engine/printable_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace data {

namespace {

// Shared by the lookups, the list of known keys and the messages, so that these cannot drift
// apart.
constexpr std::string_view LEVEL_KEY = "level";
constexpr std::string_view ROW_KEY = "row";
constexpr std::string_view POSITION_KEY = "position";
constexpr std::string_view WIDTH_KEY = "width";
constexpr std::string_view HEIGHT_KEY = "height";
// The keys of a level file, with whether the game reads a whole number from each.
constexpr std::array<std::pair<std::string_view, bool>, 6> NUMBER_KEYS = {{{"levelNumber", true},
                                                                            {WIDTH_KEY, true},
                                                                            {HEIGHT_KEY, true},
                                                                            {"rotationY", false},
                                                                            {"dieCount", true},
                                                                            {"finishCount", true}}};
constexpr std::array<std::string_view, 3> POSITION_AXES = {"x", "y", "z"};

std::string inQuotes(std::string_view key) { return engine::quoteText(key, '"'); }

std::string describeCube(std::string_view kind, std::int32_t number) {
    return engine::quoteText(kind) + " number " + std::to_string(number);
}

// One decoded cell of the grid.
struct Cell {
    int row = 0;
    int column = 0;
    // Filled by decodeCellCode; the checks across cells use this and not the raw text.
    board::CubeInfo info;

    bool isCharacter() const { return info.kind() == board::kind::CHARACTER; }
    // Hidden at build: a character by any link, a cube by any link but one to a remover.
    bool hidden() const { return isCharacter() ? info.cubeConnected : board::hiddenAtBuild(info); }
};

// Good for a single run: the rows and cells pile up in its members, and finish moves the findings
// out.
class LevelChecker {
public:
    explicit LevelChecker(std::string_view resource) : resource_(resource) {}

    ValidatedLevel run(const std::optional<std::string>& text) {
        if (!text) {
            error({}, {}, {}, "no such level file");
            // finish turns to the JSON only when the findings are sound, so the early returns can
            // hand it an empty value.
            return finish({});
        }
        engine::Json json;
        try {
            json = engine::parseJson(resource_, *text);
        } catch (const engine::ContentFault& fault) {
            findings_.errors.push_back(fault.error());
            return finish({});
        }
        if (!json.is_object()) {
            error({}, {}, {}, "a level file must be an object, not " + engine::describeJsonType(json));
            return finish({});
        }
        // The order matters from readRows on: it fills rows_, checkShape takes width_ from them,
        // checkCells uses width_ to choose what enters cells_, and checkAcrossCells needs cells_
        // complete.
        checkKeys(json);
        readRows(json);
        checkShape(json);
        checkCells();
        checkAcrossCells();
        return finish(json);
    }

private:
    void error(std::optional<int> row, std::optional<int> column, std::string text, std::string reason) {
        findings_.errors.push_back({resource_, row, column, std::move(text), std::move(reason)});
    }
    void warning(std::optional<int> row, std::optional<int> column, std::string text, std::string reason) {
        findings_.warnings.push_back({resource_, row, column, std::move(text), std::move(reason)});
    }
    // Places a finding at the cell and quotes the code kept in its decoded info, so the cell must
    // have been decoded first.
    void cellError(const Cell& cell, std::string reason) {
        error(cell.row, cell.column, cell.info.cubeRealCode, std::move(reason));
    }
    void cellWarning(const Cell& cell, std::string reason) {
        warning(cell.row, cell.column, cell.info.cubeRealCode, std::move(reason));
    }

    // Reads the record with the same from_json as the game. Should that still refuse the JSON, the
    // fault joins the errors and the result's level stays unset.
    ValidatedLevel finish(const engine::Json& json) {
        ValidatedLevel result;
        if (findings_.sound()) {
            data::LevelDO level;
            try {
                data::from_json(json, level);
                result.level = std::move(level);
            } catch (const engine::ContentFault& fault) {
                engine::ContentError found = fault.error();
                found.resource = resource_;
                findings_.errors.push_back(std::move(found));
            }
        }
        // Moved only now, because the catch above may still add an error.
        result.findings = std::move(findings_);
        return result;
    }

    // Reports at most one finding per key, the graver causes first: a wrong type or a value out of
    // range is an error, while a missing key is a warning. A fraction that gets past the range
    // check is a warning too, and only where `whole` is set, so rotationY may be 22.5 without a
    // word. `path` serves the message alone.
    void checkNumber(const engine::Json& object, std::string_view key, std::string_view path, bool whole) {
        const auto found = object.find(std::string(key));
        // Gives "position.x" for an axis and the bare key at the top level.
        const std::string name = path.empty() ? std::string(key) : std::string(path) + "." + std::string(key);
        if (found == object.end()) {
            warning({}, {}, {}, "the key " + inQuotes(name) + " is missing; the game keeps its default");
            return;
        }
        if (!found->is_number()) {
            error({}, {}, {}, "key " + inQuotes(name) + " has the wrong type (" + engine::describeJsonType(*found) + ")");
            return;
        }
        // The range is that of the field the value will be read into, so an overflow shows up here
        // with the key's name.
        const std::optional<std::string> fault =
            whole ? engine::rangeFault<std::int32_t>(*found) : engine::rangeFault<float>(*found);
        if (fault) {
            error({}, {}, {}, "key " + inQuotes(name) + " is " + found->dump() + ", " + *fault);
            return;
        }
        const double value = found->get<double>();
        if (whole && std::floor(value) != value) {
            warning({}, {}, {}, "key " + inQuotes(name) + " should be a whole number, not " + found->dump());
        }
    }

    void checkKeys(const engine::Json& json) {
        // The loop below adds the number keys, so a key entered in NUMBER_KEYS is both checked and
        // recognised. The two named here have checks of their own.
        std::set<std::string_view> known = {LEVEL_KEY, POSITION_KEY};
        for (const auto& [key, whole] : NUMBER_KEYS) {
            known.insert(key);
            checkNumber(json, key, {}, whole);
        }
        // An unknown key is worth a warning because it is often a misspelt one, whose intended key
        // is then reported as missing too.
        for (const auto& item : json.items()) {
            if (known.count(item.key()) == 0) {
                warning({}, {}, {}, "the key " + inQuotes(item.key()) + " is not one the game reads");
            }
        }
        const auto position = json.find(std::string(POSITION_KEY));
        if (position == json.end()) {
            warning({}, {}, {}, "the key " + inQuotes(POSITION_KEY) + " is missing; the platform stands at (0, 0, 0)");
            return;
        }
        if (!position->is_object()) {
            error({}, {}, {}, inQuotes(POSITION_KEY) + " must be an object, not " + engine::describeJsonType(*position));
            return;
        }
        for (std::string_view axis : POSITION_AXES) {
            checkNumber(*position, axis, POSITION_KEY, false);
        }
        for (const auto& item : position->items()) {
            if (std::find(POSITION_AXES.begin(), POSITION_AXES.end(), item.key()) == POSITION_AXES.end()) {
                warning({}, {}, {}, "the key " + inQuotes(std::string(POSITION_KEY) + "." + item.key()) +
                                        " is not one the game reads");
            }
        }
    }

    // When the key is missing or no array, rows_ stays empty; checkShape and checkAcrossCells then
    // hold back, so one cause does not give a string of errors.
    void readRows(const engine::Json& json) {
        const auto rows = json.find(std::string(LEVEL_KEY));
        if (rows == json.end()) {
            error({}, {}, {}, "the key " + inQuotes(LEVEL_KEY) + " is missing");
            return;
        }
        if (!rows->is_array()) {
            error({}, {}, {}, "key " + inQuotes(LEVEL_KEY) + " has the wrong type (" + engine::describeJsonType(*rows) + ")");
            return;
        }
        for (std::size_t n = 0; n < rows->size(); ++n) {
            // A row that cannot be read still adds an empty entry, so an index into rows_ is
            // always the row number in the file.
            rows_.push_back(readRow((*rows)[n], static_cast<int>(n)));
        }
    }

    // Keeps going after a bad cell, so one pass reports all cells of the row that are not texts.
    std::vector<std::optional<std::string>> readRow(const engine::Json& row, int n) {
        std::vector<std::optional<std::string>> cells;
        if (!row.is_object()) {
            error(n, {}, {}, "a level row must be an object, not " + engine::describeJsonType(row));
            return cells;
        }
        for (const auto& item : row.items()) {
            if (item.key() != ROW_KEY) {
                warning(n, {}, {}, "the key " + inQuotes(item.key()) + " is not one the game reads");
            }
        }
        const auto codes = row.find(std::string(ROW_KEY));
        if (codes == row.end()) {
            warning(n, {}, {}, "the key " + inQuotes(ROW_KEY) + " is missing; the row is empty");
            return cells;
        }
        if (!codes->is_array()) {
            error(n, {}, {}, "key " + inQuotes(ROW_KEY) + " has the wrong type (" + engine::describeJsonType(*codes) + ")");
            return cells;
        }
        for (std::size_t i = 0; i < codes->size(); ++i) {
            const engine::Json& code = (*codes)[i];
            if (code.is_string()) {
                cells.emplace_back(code.get<std::string>());
            } else {
                error(n, static_cast<int>(i), code.dump(), "a cell code must be a text, not " + engine::describeJsonType(code));
                // The empty entry holds the column. In ["p", 5, "f"] the "f" stays at column 2,
                // and the row still counts as 3 cells long.
                cells.emplace_back();
            }
        }
        return cells;
    }

    void checkShape(const engine::Json& json) {
        // readRows has already reported both cases; going on would add a misleading error about
        // row 0.
        if (!json.contains(std::string(LEVEL_KEY)) || !json.at(std::string(LEVEL_KEY)).is_array()) {
            return;
        }
        if (rows_.empty() || rows_.front().empty()) {
            error(0, {}, {}, "row 0 has no cells");
            // Leaves width_ at 0, by which checkAcrossCells knows that there is no grid.
            return;
        }
        width_ = rows_.front().size();
        // Too large a board does not end the check: the rows and cells are still examined, so
        // their faults are listed as well.
        if (auto fault = data::LevelController::boardSizeFault(width_, rows_.size())) {
            fault->resource = resource_;
            findings_.errors.push_back(std::move(*fault));
        }
        for (std::size_t n = 1; n < rows_.size(); ++n) {
            const auto& cells = rows_[n];
            if (cells.size() > width_) {
                // The cell at index width_ is the first one too many. It has no text when the file
                // held something other than a string there, hence the fallback.
                error(static_cast<int>(n), static_cast<int>(width_), cells[width_].value_or(""),
                      "row " + std::to_string(n) + " has " + std::to_string(cells.size()) + " cells, more than the " +
                          std::to_string(width_) + " of row 0");
            }
        }
        warnIfDisagrees(json, WIDTH_KEY, width_, "row 0 has " + std::to_string(width_) + " cells");
        warnIfDisagrees(json, HEIGHT_KEY, rows_.size(),
                        "the level has " + std::to_string(rows_.size()) + (rows_.size() == 1 ? " row" : " rows"));
    }

    // Silent for a missing or non-numeric key, since checkNumber has reported that already. The
    // comparison is made in double, so 9.5 against 9 cells counts as a disagreement instead of
    // being cut to 9.
    void warnIfDisagrees(const engine::Json& json, std::string_view key, std::size_t actual, const std::string& what) {
        const auto found = json.find(std::string(key));
        if (found == json.end() || !found->is_number() || found->get<double>() == static_cast<double>(actual)) {
            return;
        }
        warning({}, {}, {}, inQuotes(key) + " is " + found->dump() + ", but " + what + "; the game uses " +
                                std::to_string(actual));
    }

    void checkCells() {
        for (std::size_t n = 0; n < rows_.size(); ++n) {
            for (std::size_t i = 0; i < rows_[n].size(); ++i) {
                if (const auto& code = rows_[n][i]) {
                    // Cells without a text were reported when the rows were read. Those beyond row
                    // 0's width are checked on their own, but they are no part of the grid and
                    // must not satisfy a link or stand in for the finish.
                    checkCell(static_cast<int>(n), static_cast<int>(i), *code, i < width_);
                }
            }
        }
    }

    // Judges one code by itself, then stores it for the checks across cells. Length comes first,
    // as the later steps read the code by position.
    void checkCell(int row, int column, const std::string& code, bool inGrid) {
        if (!board::hasCellCodeLength(code)) {
            error(row, column, code, "a cell code has 1, 4, 9 or 14 characters, not " + std::to_string(code.size()));
            return;
        }
        const std::string kind = board::cellKind(code);
        if (kind.empty()) {
            // An empty or unknown kind does not return yet: decoding still runs, so a fault in
            // another field of the same code is reported too.
            error(row, column, code, "the kind field is empty");
        } else if (!board::kind::isKnown(kind)) {
            error(row, column, code, engine::quoteText(kind) + " is no cube kind");
        }
        Cell cell{row, column, {}};
        try {
            cell.info = board::decodeCellCode(code);
        } catch (const engine::ContentFault& fault) {
            error(row, column, code, fault.error().reason);
            // Without decoded fields there is nothing for the remaining checks to look at.
            return;
        }
        // The kind was reported above; the rules below make sense only for a known one.
        if (!board::kind::isKnown(kind)) {
            return;
        }
        if (cell.info.isTimer && kind != board::kind::TIMER) {
            cellError(cell, "a countdown ('*' at position 4) belongs on a timer cube 'tm' only, not on " + engine::quoteText(kind));
        }
        if (kind == board::kind::TIMER && !cell.info.isTimer) {
            cellWarning(cell, "a timer cube without a countdown ('*' at position 4) never runs out");
        }
        if (board::hasInactiveLink(code)) {
            cellWarning(cell, "position 4 is " + engine::quoteText(code.substr(board::MARK_POSITION, 1)) +
                                  ", neither '-' nor '*': the link it names never acts");
        }
        if (const auto fault = board::unbuildableForm(code)) {
            cellError(cell, *fault);
        }
        // A cell with an error from the timer or form checks still goes in. Otherwise a link to it
        // would be reported as naming a cube the level lacks, hiding the real cause.
        if (inGrid && kind != board::kind::EMPTY) {
            cells_.push_back(std::move(cell));
        }
    }

    // Looks through the whole grid for a cube of this kind and number, whether or not it starts
    // hidden.
    bool exists(std::string_view kind, std::int32_t number) const {
        return std::any_of(cells_.begin(), cells_.end(), [&](const Cell& cell) {
            return cell.info.kind() == kind && cell.info.cubeNumber == number;
        });
    }

    // Where a cell code appeared first, for the line about a second use of it.
    static std::string alsoAt(const Cell& first) {
        return " (also at row " + std::to_string(first.row) + ", column " + std::to_string(first.column) + ")";
    }

    void checkAcrossCells() {
        // With no grid, the missing character and finish would only be consequences of an error
        // already listed.
        if (rows_.empty() || width_ == 0) {
            return;
        }
        checkCharacters();
        checkTimers();
        checkTransfers();
        checkLinks();
        if (!std::any_of(cells_.begin(), cells_.end(), [](const Cell& cell) { return cell.info.kind() == board::kind::FINISH; })) {
            error({}, {}, {}, "the level has no finish cube 'f'");
        }
    }

    void checkCharacters() {
        std::vector<const Cell*> characters;
        for (const Cell& cell : cells_) {
            if (cell.isCharacter()) {
                characters.push_back(&cell);
            }
        }
        if (characters.empty()) {
            error({}, {}, {}, "the level has no character 'p'");
        }
        if (characters.size() < 2) {
            return;
        }
        // Pointers into cells_ are sound here because nothing is added to it once checkCells is
        // done.
        std::map<std::string, const Cell*> seen;
        for (const Cell* cell : characters) {
            // emplace keeps the entry already there, so later duplicates point back to the first
            // in row order: three equal codes give two errors, both naming the first cell.
            const auto [first, fresh] = seen.emplace(cell->info.cubeRealCode, cell);
            if (!fresh) {
                cellError(*cell, "two characters have this cell code" + alsoAt(*first->second) +
                                     "; each needs its own, such as p_01 and p_02");
            }
        }
    }

    void checkTimers() {
        std::map<std::string, const Cell*> seen;
        for (const Cell& cell : cells_) {
            if (!cell.info.isTimer) {
                continue;
            }
            const auto [first, fresh] = seen.emplace(cell.info.cubeRealCode, &cell);
            if (!fresh) {
                cellError(cell, "two timer cubes have this cell code" + alsoAt(*first->second) + "; each needs its own");
            }
        }
    }

    // The two directions weigh differently. A transfer numbered 3 without a destination 3 is an
    // error at the transfer, while a destination 3 that no transfer names is only a warning.
    void checkTransfers() {
        for (const Cell& cell : cells_) {
            const std::int32_t number = cell.info.cubeNumber;
            if (cell.info.kind() == board::kind::TRANSFER && !exists(board::kind::TRANSFER_DESTINATION, number)) {
                cellError(cell, "the transfer has no destination " + describeCube(board::kind::TRANSFER_DESTINATION, number));
            }
            if (cell.info.kind() == board::kind::TRANSFER_DESTINATION && !exists(board::kind::TRANSFER, number)) {
                cellWarning(cell, "no transfer " + describeCube(board::kind::TRANSFER, number) + " leads to this destination");
            }
        }
    }

    // The link groups ("b" or "n", number) that some arrival can still open: an opener that is
    // shown from the start, or hidden in a group that can be opened.
    std::set<std::pair<std::string, std::int32_t>> openableGroups() const {
        // Grows the set until a full pass adds nothing. Say 'b' 2 is linked to 'n' 1, which is
        // shown, and comes before it in the grid: the first pass skips 'b' 2 and adds 'n' 1, the
        // second adds 'b' 2, the third ends the loop. Two hidden groups linked only to each other
        // never get in. Each group enters once, so the loop must end.
        std::set<std::pair<std::string, std::int32_t>> openable;
        bool grew = true;
        while (grew) {
            grew = false;
            for (const Cell& cell : cells_) {
                const std::string& kind = cell.info.kind();
                if (!board::kind::linkOpens(kind) || openable.count({kind, cell.info.cubeNumber}) != 0) {
                    continue;
                }
                // One cube that can be reached is enough for its whole group, as links name a kind
                // and number and not a single cell.
                if (!cell.hidden() || openable.count({cell.info.cubeConnectedCode, cell.info.cubeConnectedNumber}) != 0) {
                    openable.insert({kind, cell.info.cubeNumber});
                    grew = true;
                }
            }
        }
        return openable;
    }

    // Each linked cell gets at most one finding, from the first branch that fits, so the order of
    // the branches decides which cause is named.
    void checkLinks() {
        const auto openable = openableGroups();
        for (const Cell& cell : cells_) {
            if (!cell.info.cubeConnected) {
                continue;
            }
            const std::string& target = cell.info.cubeConnectedCode;
            const std::int32_t number = cell.info.cubeConnectedNumber;
            const std::string what = cell.isCharacter() ? "the character" : "the cube";
            if (!board::kind::linkActs(target)) {
                // Must come before the test for openable groups: a group with no cubes is never
                // openable either, and would get that milder warning instead of this error.
                cellWarning(cell, "its link names " + describeCube(target, number) +
                                      ", a kind that never acts: " + what + " stays hidden");
            } else if (!exists(target, number)) {
                cellError(cell, "its link names " + describeCube(target, number) + ", and the level has no such cube");
            } else if (cell.isCharacter() && target == board::kind::REMOVER) {
                // Asked only now that the remover is known to exist.
                cellWarning(cell, "a character linked to a remover stays hidden: only 'b' and 'n' cubes show characters");
            } else if (board::kind::linkOpens(target) && openable.count({target, number}) == 0) {
                cellWarning(cell, "nothing can open this hidden " + std::string(cell.isCharacter() ? "character" : "cube") +
                                      ": every " + describeCube(target, number) + " is itself hidden for good");
            }
        }
    }

    std::string resource_;
    Findings findings_;
    // The cell codes of every row; nothing where a cell is not a text.
    std::vector<std::vector<std::optional<std::string>>> rows_;
    // Cells in row 0, and 0 as long as no usable row 0 has been found. Cells at this column or
    // beyond stay out of cells_.
    std::size_t width_ = 0;
    // The decoded, non-empty cells of the grid, row by row.
    std::vector<Cell> cells_;
};

}  // namespace

// A fresh checker for each call, so no findings carry over from one level to the next.
ValidatedLevel validateLevel(std::string_view resource, const std::optional<std::string>& text) {
    return LevelChecker(resource).run(text);
}

// A missing file arrives as an empty text and is reported by the checker. A content fault thrown
// while reading the resource is turned into the sole error of a result without a level, so callers
// handle both the same way.
ValidatedLevel validateLevel(const engine::Resources& resources, std::string_view resource) {
    try {
        return validateLevel(resource, resources.text(resource, data::LevelController::MAX_FILE_BYTES));
    } catch (const engine::ContentFault& fault) {
        ValidatedLevel refused;
        refused.findings.errors.push_back(fault.error());
        return refused;
    }
}

}  // namespace data
