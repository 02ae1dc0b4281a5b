/*
 * Turns a level's cell codes into the tables and cell sets the solver works on. The builder
 * decodes every cell, links openers, transfers and removers to what they act on, finds which
 * hidden groups can ever open, then measures timers and steps in frames and marks the board's
 * edges and finishes. Each stage reads what the earlier ones stored, so their order is fixed. A
 * level that the solver cannot take is not thrown out by exception: beyondSolver holds the reason.
 */
#include "solver/level_model.h"

#include "board/cell_code.h"
#include "board/cube_kinds.h"
#include "data/level_controller.h"
#include "engine/content_error.h"
#include "solver/timing.h"

#include <cstdio>
#include <map>
#include <utility>

namespace solver {

namespace {

// The step masks hold one bit per moving frame.
constexpr int MAX_MOVING_FRAMES = 63;

using GroupKey = std::pair<std::string, std::int32_t>;

// Used for messages only. %g keeps six significant digits, and snprintf cuts the text rather than
// run past the buffer.
std::string positionText(const data::PlatformPosition& position) {
    char text[96] = {};
    std::snprintf(text, sizeof text, "(%g, %g, %g)", static_cast<double>(position.x), static_cast<double>(position.y),
                  static_cast<double>(position.z));
    return text;
}

// Serves for one level: build moves the model out, so a second call would start from a moved-from
// one.
class ModelBuilder {
public:
    // The first row sets the width for the whole board. A level without rows, or with an empty
    // first row, gets a cell count of 0, which build refuses before anything divides by the width.
    ModelBuilder(int levelNumber, const data::LevelDO& level, Timing& timing) : level_(level), timing_(timing) {
        model_.levelNumber = levelNumber;
        model_.height = static_cast<int>(level.level.size());
        model_.width = level.level.empty() ? 0 : static_cast<int>(level.level.front().row.size());
        model_.cellCount = model_.width * model_.height;
    }

    LevelModel build() {
        if (model_.cellCount == 0) {
            // The model is a member, so without std::move each return would copy it.
            model_.beyondSolver = "the board has no cells";
            return std::move(model_);
        }
        if (model_.cellCount > MAX_CELLS) {
            model_.beyondSolver = "the board has " + std::to_string(model_.cellCount) + " cells; the solver takes at most " +
                              std::to_string(MAX_CELLS);
            return std::move(model_);
        }
        model_.cells.resize(static_cast<std::size_t>(model_.cellCount));
        // The game builds only levels whose codes decode, and the checker models only levels it
        // validated; a level from anywhere else is refused with the first bad code's place.
        for (int cell = 0; cell < model_.cellCount; ++cell) {
            // The decoder knows only the code, so the place is added here: at width 5, cell 12 is
            // row 2, column 2. The model goes back half filled, with beyondSolver saying why.
            try {
                decode(cell);
            } catch (const engine::ContentFault& fault) {
                engine::ContentError error = fault.error();
                error.resource = data::LevelController::levelResource(model_.levelNumber);
                error.row = cell / model_.width;
                error.column = cell % model_.width;
                model_.beyondSolver = error.describe();
                return std::move(model_);
            }
        }
        // link needs every cell decoded, as an opener may come before what it opens. markOpenable
        // follows the links, and countTimers needs the cells that stay hidden for good. The limits
        // come last because they count what the stages before have collected.
        link();
        markOpenable();
        countTimers();
        measureSteps();
        markBoard();
        checkLimits();
        return std::move(model_);
    }

private:
    CellModel& cellAt(int cell) { return model_.cells[static_cast<std::size_t>(cell)]; }

    // Finds or creates the group for a code and number together, so the same number under two
    // codes makes two groups. The index offered to emplace is the size before the push, which is
    // where a new group lands; for a known key emplace changes nothing and the old index is
    // returned.
    int groupOf(const std::string& code, std::int32_t number) {
        const auto [found, fresh] = groupIndex_.emplace(GroupKey{code, number}, static_cast<int>(model_.groups.size()));
        if (fresh) {
            model_.groups.push_back({code, number, false, {}, {}});
        }
        return found->second;
    }

    void decode(int cell) {
        const auto& cells = level_.level[static_cast<std::size_t>(cell / model_.width)].row;
        const auto column = static_cast<std::size_t>(cell % model_.width);
        CellModel& out = cellAt(cell);
        // A row shorter than the first is filled up with empty cells; whatever a longer one has
        // beyond the width is not read.
        out.code = column < cells.size() ? cells[column] : std::string(board::kind::EMPTY);
        board::CubeInfo info = board::decodeCellCode(out.code);
        // Pushed before the return for an empty cell, so that infos_ has one entry per cell and
        // link can index it by cell.
        infos_.push_back(info);
        const std::string kind = info.kind();
        if (kind == board::kind::EMPTY) {
            return;
        }
        // A character's cell becomes an ordinary cube with the character kept apart, so from here
        // on the cube is treated like any other. The character's hidden group follows from its
        // link alone, -1 when it has none.
        if (kind == board::kind::CHARACTER) {
            CharacterModel character{out.code, cell, -1};
            if (info.cubeConnected) {
                character.hiddenGroup = groupOf(info.cubeConnectedCode, info.cubeConnectedNumber);
            }
            model_.characters.push_back(std::move(character));
            out.kind = std::string(board::kind::ORDINARY);
        } else {
            out.kind = kind;
        }
        out.number = info.cubeNumber;
        out.arrival = board::kind::arrivalOf(out.kind);
        out.isDouble = board::kind::healthOf(out.kind) == 2;
        model_.cubes.set(cell);
        // For the cube itself hiddenAtBuild decides, not the link alone as for a character.
        if (board::hiddenAtBuild(info)) {
            out.hiddenGroup = groupOf(info.cubeConnectedCode, info.cubeConnectedNumber);
            model_.groups[static_cast<std::size_t>(out.hiddenGroup)].cells.set(cell);
        }
        // The 0 is the countdown in frames, which countTimers fills in from the seconds.
        if (info.isTimer) {
            out.timer = static_cast<int>(model_.timers.size());
            model_.timers.push_back({cell, 0, info.timeRemain});
        }
    }

    // Works in two passes. The first collects destinations and the cubes that removers take away,
    // by number; the second attaches transfers, removers and openers to them, so it does not
    // matter which comes first on the board.
    void link() {
        std::map<std::int32_t, int> destinationIndex;
        std::map<std::int32_t, int> removerIndex;
        for (int cell = 0; cell < model_.cellCount; ++cell) {
            const CellModel& here = cellAt(cell);
            if (here.kind == board::kind::TRANSFER_DESTINATION) {
                const auto [found, fresh] = destinationIndex.emplace(here.number, static_cast<int>(model_.destinations.size()));
                if (fresh) {
                    model_.destinations.push_back({here.number, {}, {}, {}});
                }
                DestinationGroup& group = model_.destinations[static_cast<std::size_t>(found->second)];
                group.cells.push_back(cell);
                group.destinations.set(cell);
                cellAt(cell).destination = found->second;
            }
            const board::CubeInfo& info = infos_[static_cast<std::size_t>(cell)];
            // A cube linked to the remover code is one that gets removed; the remover itself is
            // found by its arrival kind in the second pass.
            if (info.cubeConnected && info.cubeConnectedCode == board::kind::REMOVER && model_.cubes.test(cell)) {
                const auto [found, fresh] = removerIndex.emplace(info.cubeConnectedNumber, static_cast<int>(model_.removers.size()));
                if (fresh) {
                    model_.removers.push_back({info.cubeConnectedNumber, {}, {}});
                }
                model_.removers[static_cast<std::size_t>(found->second)].removed.set(cell);
            }
        }
        for (int cell = 0; cell < model_.cellCount; ++cell) {
            CellModel& here = cellAt(cell);
            if (here.arrival == Arrival::Transfer) {
                // A number with no partner leaves the cell unlinked and is not an error. The same
                // goes for removers and openers below.
                if (const auto found = destinationIndex.find(here.number); found != destinationIndex.end()) {
                    here.transfer = found->second;
                    model_.destinations[static_cast<std::size_t>(found->second)].transfers.set(cell);
                }
            } else if (here.arrival == Arrival::Remove) {
                if (const auto found = removerIndex.find(here.number); found != removerIndex.end()) {
                    here.removes = found->second;
                    model_.removers[static_cast<std::size_t>(found->second)].removers.set(cell);
                }
            } else if (here.arrival == Arrival::Open) {
                // An opener is matched by its own kind and number against the code and number that
                // hidden cubes and characters named, whose groups decode has already made.
                if (const auto found = groupIndex_.find(GroupKey{here.kind, here.number}); found != groupIndex_.end()) {
                    here.opens = found->second;
                }
            }
        }
    }

    // A group opens when a character arrives on one of its openers, so an opener must be shown
    // from the start or sit in a group that can itself be opened.
    void markOpenable() {
        // Repeats until a pass opens nothing, because an opener may sit earlier on the board than
        // the one that uncovers it. If cell 3 is hidden in group 0 and opens group 1, while cell 8
        // is shown and opens group 0, the first pass opens group 0 and the second group 1. Two
        // groups that hide each other's only opener stay shut. Each further pass needs a newly
        // opened group, so the loop ends.
        bool grew = true;
        while (grew) {
            grew = false;
            for (const CellModel& here : model_.cells) {
                if (here.opens < 0 || model_.groups[static_cast<std::size_t>(here.opens)].openable) {
                    continue;
                }
                if (here.hiddenGroup < 0 || model_.groups[static_cast<std::size_t>(here.hiddenGroup)].openable) {
                    model_.groups[static_cast<std::size_t>(here.opens)].openable = true;
                    grew = true;
                }
            }
        }
        for (const LinkGroup& group : model_.groups) {
            if (!group.openable) {
                model_.hiddenForGood |= group.cells;
            }
        }
    }

    // Runs after markOpenable, since only a timer that can come to be shown counts as vanishing.
    // deadEnd leaves vanishing cubes out of the stranded ones, so marking a timer that is hidden
    // for good would hide a lost state.
    void countTimers() {
        for (std::size_t i = 0; i < model_.timers.size(); ++i) {
            TimerModel& timer = model_.timers[i];
            timer.frames = timing_.countdownFrames(timer.seconds);
            const int group = cellAt(timer.cell).hiddenGroup;
            if (group >= 0) {
                model_.groups[static_cast<std::size_t>(group)].timers.push_back(static_cast<int>(i));
            }
            if (!model_.hiddenForGood.test(timer.cell)) {
                model_.vanishing.set(timer.cell);
            }
        }
    }

    void measureSteps() {
        model_.step = timing_.stepTime();
        // Leaves atDestination empty, so a model with beyondSolver set must not be searched.
        if (model_.step.resolvedAfter > MAX_MOVING_FRAMES) {
            model_.beyondSolver = "a step takes " + std::to_string(model_.step.resolvedAfter) +
                              " frames; the solver takes steps of at most " + std::to_string(MAX_MOVING_FRAMES);
            return;
        }
        const engine::Vec3 platform(level_.position.x, level_.position.y, level_.position.z);
        model_.atDestination.resize(static_cast<std::size_t>(model_.cellCount) * DIRECTIONS.size());
        for (int cell = 0; cell < model_.cellCount; ++cell) {
            for (Direction direction : DIRECTIONS) {
                const int row = cell / model_.width;
                const int column = cell % model_.width;
                const Timing::StepProfile step = timing_.walk(platform, row, column, direction);
                // Only the first bad step is reported; the loop still fills the whole table.
                if (!step.landsOnNeighbour && !model_.beyondSolver) {
                    model_.beyondSolver = "with the platform at " + positionText(level_.position) + " a step " +
                                      std::string(directionName(direction)) + " from row " +
                                      std::to_string(row) + ", column " + std::to_string(column) +
                                      " does not land on the next cell: the game's positions are too coarse there";
                }
                // Four entries per cell in the order of Direction: cell 12 to the right is entry
                // 12 * 4 + 1 = 49. A reader must use the same formula.
                model_.atDestination[static_cast<std::size_t>(cell) * DIRECTIONS.size() + static_cast<std::size_t>(direction)] =
                    step.atDestination;
            }
        }
    }

    // The edge columns let the flood in dead_ends.cpp drop sideways steps that wrap into another
    // row. On a board one cell wide each cell is in both.
    void markBoard() {
        for (int cell = 0; cell < model_.cellCount; ++cell) {
            model_.grid.set(cell);
            if (cell % model_.width == 0) {
                model_.firstColumn.set(cell);
            }
            if (cell % model_.width == model_.width - 1) {
                model_.lastColumn.set(cell);
            }
            const CellModel& here = cellAt(cell);
            if (here.arrival == Arrival::Finish) {
                model_.finishes.set(cell);
            }
            if (here.isDouble) {
                model_.doubles.set(cell);
            }
        }
    }

    void checkLimits() {
        // Keeps an earlier reason if there is one, so the message names the first problem found.
        // The solver has arrays of fixed size for characters and timers, which a level over these
        // limits would overrun.
        const auto over = [this](std::size_t count, int limit, const char* what) {
            if (!model_.beyondSolver && count > static_cast<std::size_t>(limit)) {
                model_.beyondSolver = "the level has " + std::to_string(count) + " " + what + "; the solver takes at most " +
                                  std::to_string(limit);
            }
        };
        over(model_.characters.size(), MAX_CHARACTERS, "characters");
        over(model_.groups.size(), MAX_GROUPS, "link groups");
        over(model_.destinations.size(), MAX_DESTINATION_NUMBERS, "transfer destination numbers");
        over(model_.timers.size(), MAX_TIMERS, "timer cubes");
    }

    // References, not copies: the level and the timing must outlive the builder, which lives for a
    // single call of buildLevelModel.
    const data::LevelDO& level_;
    Timing& timing_;
    LevelModel model_;
    std::vector<board::CubeInfo> infos_;
    std::map<GroupKey, int> groupIndex_;
};

}  // namespace

// Callers must look at beyondSolver before they use the rest, as a refused level may come back
// with parts left unfilled.
LevelModel buildLevelModel(int levelNumber, const data::LevelDO& level, Timing& timing) {
    return ModelBuilder(levelNumber, level, timing).build();
}

}  // namespace solver
