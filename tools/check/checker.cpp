/*
 * Runs the whole check: it tests the call against the content, validates the pack, then takes each
 * level through validation, search and replay and gathers the results in a CheckReport. A level
 * stops at the first stage that leaves nothing to go on with, and the reason stays in its own
 * record as a finding, an undecided text or a checker fault, so that the next level still gets its
 * turn. The content and the measured frame timing are shared by all levels of a run, and the
 * timing is taken only when a level first needs it.
 */
#include "check/checker.h"

#include "board/cell_code.h"
#include "board/cube_kinds.h"
#include "data/level_validator.h"
#include "check/measure_timing.h"
#include "check/pack_validator.h"
#include "data/level_controller.h"
#include "engine/resources.h"
#include "solver/level_model.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <new>

namespace check {

namespace {

constexpr std::string_view LEVELS_FOLDER = "Levels";
constexpr std::string_view SCRIPT_EXTENSION = ".script";
// A search whose state table outgrew the memory it may have (a limit, or the machine's).
constexpr std::string_view TOO_LARGE_FOR_MEMORY = "too large to decide within memory";

// Has a side effect besides its tests: the folder for the scripts is created here, with any
// parents it lacks. With the error_code overloads a file system error does not throw but makes
// is_directory return false, so an unreadable folder gets the same message as an absent one.
void checkCall(const engine::Resources& resources, const CheckOptions& options) {
    std::error_code error;
    if (options.content && !std::filesystem::is_directory(*options.content / LEVELS_FOLDER, error)) {
        throw UsageError("--content: '" + options.content->string() + "' has no Levels folder");
    }
    for (int level : options.levels) {
        if (!resources.has(data::LevelController::levelResource(level))) {
            throw UsageError("level " + std::to_string(level) + ": there is no level file " +
                             resources.fileOf(data::LevelController::levelResource(level)).string());
        }
    }
    if (options.writeScripts) {
        // The outcome of this call is not looked at. What counts is whether a folder is there
        // afterwards, which also holds when it existed before.
        std::filesystem::create_directories(*options.writeScripts, error);
        if (!std::filesystem::is_directory(*options.writeScripts, error)) {
            throw UsageError("--write-scripts: cannot make the folder '" + options.writeScripts->string() + "'");
        }
    }
}

// A write that the disk took whole: checked only after flush and close, where a full disk shows.
bool writeWhole(const std::filesystem::path& file, const std::string& text) {
    // Binary mode keeps the line ends of `text` as they are on every platform, and trunc replaces
    // an earlier file. A failed open sets the fail state too, so the single test at the end covers
    // opening, writing, flushing and closing.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    out.close();
    return !out.fail();
}

// Needs a level with at least one row, as the width is read from the first; checkLevel calls it
// only with a level that came out of validation.
void countCubes(const data::LevelDO& level, LevelCheck& check) {
    check.height = static_cast<int>(level.level.size());
    check.width = static_cast<int>(level.level.front().row.size());
    for (const data::LevelRowDO& row : level.level) {
        for (const std::string& code : row.row) {
            std::string kind = board::cellKind(code);
            if (kind == board::kind::EMPTY) {
                continue;
            }
            // A character's cell counts twice, once as a character and once as the ordinary cube
            // it stands on, so a row of two plain cubes and one character adds 3 to the ordinary
            // cubes and 1 to the characters.
            if (kind == board::kind::CHARACTER) {
                ++check.characters;
                kind = std::string(board::kind::ORDINARY);
            }
            ++check.cubes[kind];
        }
    }
}

// Holds a reference to the options, so they must outlive it, and owns everything else it keeps.
class PackCheck {
public:
    PackCheck(const std::filesystem::path& gameContent, const CheckOptions& options)
        : gameContent_(gameContent), options_(options), resources_(gameContent, options.content) {}

    CheckReport run() {
        // Stands before all other work, so a bad call throws UsageError and no report is begun.
        checkCall(resources_, options_);
        CheckReport report;
        report.dt = solver::Timing::FRAME_TIME;
        report.solutionsWanted = options_.solutions;
        const PackContents contents = listPack(resources_);
        report.pack = validatePack(resources_, contents);
        // Without named levels, those files are checked whose names are level numbers, in
        // ascending order. Named levels keep the order of the command line. The pack's own
        // findings cover the whole pack in both cases.
        const std::vector<int> levels = options_.levels.empty() ? contents.numbered : options_.levels;
        for (int level : levels) {
            report.levels.push_back(checkLevel(level));
        }
        return report;
    }

private:
    LevelCheck checkLevel(int number) {
        LevelCheck check;
        check.level = number;
        check.resource = data::LevelController::levelResource(number);
        data::ValidatedLevel validated = data::validateLevel(resources_, check.resource);
        // Moved out before the test below, so that the findings are reported even when no level
        // came of the file.
        check.findings = std::move(validated.findings);
        if (!validated.level) {
            return check;
        }
        countCubes(*validated.level, check);
        solver::Timing* timing = gameTiming(check);
        if (timing == nullptr) {
            return check;
        }
        const solver::LevelModel model = solver::buildLevelModel(number, *validated.level, *timing);
        if (model.beyondSolver) {
            check.undecided = *model.beyondSolver;
            return check;
        }
        solver::SolveOptions solveOptions;
        solveOptions.solutionsWanted = options_.solutions;
        solveOptions.maxStates = options_.maxStates;
        // Running out of memory concerns this level alone: it becomes undecided, and the run goes
        // on with the next one.
        try {
            check.search = solver::solve(model, solveOptions);
        } catch (const std::bad_alloc&) {
            check.undecided = std::string(TOO_LARGE_FOR_MEMORY);
            return check;
        }
        // The search result stays in the record here, although the level counts as undecided, and
        // neither the replay nor the searches from the first steps are started.
        if (check.search->verdict == solver::SolveResult::Verdict::GaveUp) {
            check.undecided = "the search gave up after " + std::to_string(check.search->states) +
                              " states without a win (raise --max-states)";
            return check;
        }
        if (check.search->verdict == solver::SolveResult::Verdict::Solved) {
            prove(check, model);
        }
        // The first steps are searched whether or not a win was found, but the time to spare is
        // measured along the winning moves and so needs a solved level.
        if (options_.firstSteps) {
            try {
                check.firstSteps = solver::firstSteps(model, options_.maxStates);
            } catch (const std::bad_alloc&) {
                // The main search has already decided the level, so this is noted as a checker
                // fault and the verdict stands. `undecided` would take it back.
                check.checkerFaults.push_back("the first steps' searches are " + std::string(TOO_LARGE_FOR_MEMORY));
            }
            if (check.search->verdict == solver::SolveResult::Verdict::Solved) {
                check.timeToSpare = timeToSpare(model, check.search->moves);
            }
        }
        return check;
    }

    // The game's own frames, measured once for the whole pack.
    solver::Timing* gameTiming(LevelCheck& check) {
        // Both members being empty means that no attempt was made yet. A failure is kept just like
        // a success: the measurement is not repeated, each level that asks gets the same fault
        // text, and the pointer returned is null. The timing stays owned by this object.
        if (!timing_ && !timingFault_) {
            try {
                timing_ = measureGameTiming(gameContent_, options_.content);
            } catch (const std::exception& fault) {
                timingFault_ = fault.what();
            }
        }
        if (timingFault_) {
            check.checkerFaults.push_back(*timingFault_);
        }
        return timing_.get();
    }

    // Plays the moves found through the game itself. Whatever goes wrong here is put down to the
    // checker, not to the level, because the search and the game should agree.
    void prove(LevelCheck& check, const solver::LevelModel& model) {
        Replayer replayer(gameContent_, options_.content, solver::Timing::FRAME_TIME);
        if (options_.code) {
            // Played as stepfall --play plays it, so that the script written is the one it takes.
            replayer.playLevelText(resources_.text(check.resource).value_or(""));
        }
        try {
            check.replay = replayer.replay(check.level, check.search->moves, model.step);
        } catch (const std::exception& fault) {
            check.checkerFaults.push_back(std::string("the game could not replay the solution: ") + fault.what());
            return;
        }
        if (!check.replay->confirmed) {
            check.checkerFaults.push_back("the game does not confirm the solution the checker found: " + check.replay->detail);
        }
        // Reached even when the game did not confirm the solution, so a script is written then as
        // well. Only a replay that threw leaves none, since the script is built from the replay's
        // plan.
        if (options_.writeScripts) {
            const std::filesystem::path file = *options_.writeScripts / (std::to_string(check.level) + std::string(SCRIPT_EXTENSION));
            if (!writeWhole(file, scriptText(check.level, check.search->moves, check.replay->plan,
                                             solver::Timing::FRAME_TIME, levelCall(check.level)))) {
                check.checkerFaults.push_back("cannot write the script " + file.string());
            }
        }
    }

    // How the game's command line names the level: its share code, or its pack and number.
    std::string levelCall(int level) const {
        if (options_.code) {
            return "--play " + *options_.code;
        }
        // For level 3 this gives "--level 3", and with a pack in the folder p "--content p --level
        // 3".
        return (options_.content ? "--content " + options_.content->string() + " " : std::string()) + "--level " +
               std::to_string(level);
    }

    std::filesystem::path gameContent_;
    const CheckOptions& options_;
    engine::Resources resources_;
    std::unique_ptr<game::MeasuredTiming> timing_;
    std::optional<std::string> timingFault_;
};

}  // namespace

CheckReport runCheck(const std::filesystem::path& gameContent, const CheckOptions& options) {
    // The temporary lives until run returns, and `options` belongs to the caller, so the reference
    // held inside stays valid throughout.
    return PackCheck(gameContent, options).run();
}

}  // namespace check
