/*
 * Turns a finished CheckReport into text for people or a JSON document, without checking anything
 * itself. textReport and jsonReport write the pack's findings first and then go through the
 * levels, with writeLevel and levelJson handling one level each. Results that are not there are
 * left out of the text, while the JSON gives null, zero or no key for them. Times kept in frames
 * become seconds through the report's dt.
 */
#include "check/report.h"

#include <cstdio>
#include <sstream>

namespace check {

namespace {

constexpr std::string_view WARNING_PREFIX = "warning: ";
constexpr std::string_view CHECKER_FAULT_PREFIX = "checker fault: ";

std::string formatSeconds(double seconds) {
    char text[32] = {};
    std::snprintf(text, sizeof text, "%.3f", seconds);
    return text;
}

// Frames at the frame time `dt`, in seconds to the hundredth.
std::string seconds(int frames, float dt) {
    char text[32] = {};
    // 90 frames at a dt of 0.02 come out as 1.80.
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(frames) * static_cast<double>(dt));
    return text;
}

// The arrow keys as they are drawn: up is a step forward.
std::string arrowOf(const solver::Move& move, float dt) {
    // A wait is not an arrow key, so it stands among the arrows under its move name.
    if (move.kind == solver::Move::Kind::Wait) {
        return solver::moveName(move, dt);
    }
    switch (move.direction) {
        case solver::Direction::Left: return "\u2190";
        case solver::Direction::Up: return "\u2191";
        case solver::Direction::Right: return "\u2192";
        case solver::Direction::Down: return "\u2193";
    }
    // Reached only by a value outside the four directions.
    return solver::moveName(move, dt);
}

std::vector<std::string> solutionArrows(const solver::SolveResult& search, float dt) {
    std::vector<std::string> arrows;
    for (const solver::Move& move : search.moves) {
        arrows.push_back(arrowOf(move, dt));
    }
    return arrows;
}

std::vector<std::string> solutionNames(const solver::SolveResult& search, float dt) {
    std::vector<std::string> names;
    for (const solver::Move& move : search.moves) {
        names.push_back(solver::moveName(move, dt));
    }
    return names;
}

// The separator goes in only once something has been written, so the parts a and b with a comma
// and a space give "a, b", and an empty list gives an empty text.
std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (const std::string& part : parts) {
        out += (out.empty() ? "" : std::string(separator)) + part;
    }
    return out;
}

// The total is the sum of the counts per kind: A with 10 and B with 2 give "12 cubes (A 10, B 2),
// 1 character" for a level with one character. Kinds appear in the order level.cubes holds them.
std::string cubeSummary(const LevelCheck& level) {
    int total = 0;
    std::vector<std::string> kinds;
    for (const auto& [kind, count] : level.cubes) {
        total += count;
        kinds.push_back(kind + " " + std::to_string(count));
    }
    return std::to_string(total) + " cubes (" + joined(kinds, ", ") + "), " + std::to_string(level.characters) +
           (level.characters == 1 ? " character" : " characters");
}

// Each result is written only if its optional is set, so a level with fewer results has a shorter
// entry. The parameter wanted is the report's solutionsWanted, needed to tell a complete count of
// solutions from a lower bound.
void writeLevel(std::ostringstream& out, const LevelCheck& level, float dt, std::uint64_t wanted) {
    for (const auto& fault : level.findings.errors) {
        out << fault.describe() << '\n';
    }
    for (const auto& warning : level.findings.warnings) {
        out << WARNING_PREFIX << warning.describe() << '\n';
    }
    // With faults the entry ends here: no size, cube, search or replay line follows the findings.
    if (!level.findings.sound()) {
        out << level.resource << ": not checked further: it has faults\n";
        return;
    }
    out << level.resource << ": " << level.width << "x" << level.height << ", " << cubeSummary(level) << '\n';
    if (level.undecided) {
        out << level.resource << ": undecided: " << *level.undecided << '\n';
    }
    if (level.search) {
        const solver::SolveResult& search = *level.search;
        const std::string effort = std::to_string(search.states) + (search.states == 1 ? " state" : " states") +
                                   " searched in " + formatSeconds(search.seconds) + " s";
        if (search.verdict == solver::SolveResult::Verdict::Solved) {
            out << "  solvable in " << search.steps << (search.steps == 1 ? " step: " : " steps: ") << joined(solutionArrows(search, dt), " ") << '\n';
            // A count below the wanted number is taken as complete; one that reaches it is only a
            // lower bound. With 5 wanted, a count of 3 reads "3 shortest solutions" and a count of
            // 5 reads "at least 5 shortest solutions".
            const bool all = search.solutions < wanted;
            out << "  " << (all ? "" : "at least ") << search.solutions
                << (search.solutions == 1 ? " shortest solution" : " shortest solutions") << '\n';
            out << "  " << effort << '\n';
        } else if (search.verdict == solver::SolveResult::Verdict::Unsolvable) {
            out << level.resource << ": cannot be won: no play wins\n";
            out << "  " << effort << ": every play followed to its end or to a state that cannot be won\n";
        }
    }
    if (level.firstSteps) {
        // When decided is false, the note tells the reader that the count rests on searches that
        // did not all finish.
        const solver::FirstSteps& first = *level.firstSteps;
        out << "  " << first.lost << " of " << first.taken
            << (first.taken == 1 ? " first step leaves no win" : " first steps leave no win")
            << (first.decided ? "" : " (some searches gave up)") << '\n';
    }
    if (level.timeToSpare) {
        out << "  " << seconds(level.timeToSpare->spareFrames, dt) << " s to spare at the worst moment; won at up to "
            << seconds(level.timeToSpare->slowestStepFrames, dt) << " s a step\n";
    }
    if (level.replay) {
        out << "  replayed in the game: " << level.replay->detail << '\n';
    }
    for (const std::string& fault : level.checkerFaults) {
        out << CHECKER_FAULT_PREFIX << level.resource << ": " << fault << '\n';
    }
}

nlohmann::json findingLines(const std::vector<engine::ContentError>& faults) {
    // Made an array outright so that an empty list of findings gives [] and not null, which a
    // default json value would be.
    nlohmann::json lines = nlohmann::json::array();
    for (const auto& fault : faults) {
        lines.push_back(fault.describe());
    }
    return lines;
}

// Lets a tool tell unknown from no: solvable is true, false or null, and steps and solution are
// null unless the search solved the level. The keys solutions, states and seconds fall back to 0
// instead.
nlohmann::json levelJson(const LevelCheck& level, float dt) {
    nlohmann::json out;
    out["level"] = level.level;
    out["errors"] = findingLines(level.findings.errors);
    out["warnings"] = findingLines(level.findings.warnings);
    const std::optional<bool> solvable = level.solvable();
    out["solvable"] = solvable ? nlohmann::json(*solvable) : nlohmann::json(nullptr);
    // Tests the optional before looking into it, so solved being true also means that level.search
    // may be read for steps, solution and solutions.
    const bool solved = level.search && level.search->verdict == solver::SolveResult::Verdict::Solved;
    out["steps"] = solved ? nlohmann::json(level.search->steps) : nlohmann::json(nullptr);
    out["solution"] = solved ? nlohmann::json(solutionNames(*level.search, dt)) : nlohmann::json(nullptr);
    out["solutions"] = solved ? level.search->solutions : 0;
    out["states"] = level.search ? level.search->states : 0;
    out["seconds"] = level.search ? level.search->seconds : 0.0;
    // For a level with faults these four keys are missing, not null.
    if (level.findings.sound()) {
        out["width"] = level.width;
        out["height"] = level.height;
        out["cubes"] = level.cubes;
        out["characters"] = level.characters;
    }
    out["undecided"] = level.undecided ? nlohmann::json(*level.undecided) : nlohmann::json(nullptr);
    out["confirmed"] = level.replay ? nlohmann::json(level.replay->confirmed) : nlohmann::json(nullptr);
    out["replay"] = level.replay ? nlohmann::json(level.replay->detail) : nlohmann::json(nullptr);
    out["checkerFaults"] = level.checkerFaults;
    if (level.firstSteps) {
        out["firstSteps"] = {{"taken", level.firstSteps->taken},
                             {"lost", level.firstSteps->lost},
                             {"decided", level.firstSteps->decided}};
    }
    if (level.timeToSpare) {
        // Seconds are not rounded here, unlike the two decimals of the text; both factors are
        // widened first so that the product is computed in double.
        out["timeToSpare"] = {{"spareSeconds", static_cast<double>(level.timeToSpare->spareFrames) * static_cast<double>(dt)},
                              {"slowestStepSeconds",
                               static_cast<double>(level.timeToSpare->slowestStepFrames) * static_cast<double>(dt)}};
    }
    return out;
}

}  // namespace

std::string textReport(const CheckReport& report) {
    std::ostringstream out;
    for (const auto& fault : report.pack.errors) {
        out << fault.describe() << '\n';
    }
    for (const auto& warning : report.pack.warnings) {
        out << WARNING_PREFIX << warning.describe() << '\n';
    }
    for (const LevelCheck& level : report.levels) {
        writeLevel(out, level, report.dt, report.solutionsWanted);
    }
    // Faults of the pack do not lower this number but add a note after it, as in "4 of 4 levels
    // sound, solvable and confirmed by the game; the pack has faults".
    int passed = 0;
    for (const LevelCheck& level : report.levels) {
        passed += level.passed() ? 1 : 0;
    }
    out << passed << " of " << report.levels.size() << " levels sound, solvable and confirmed by the game"
        << (report.pack.sound() ? "" : "; the pack has faults") << '\n';
    return out.str();
}

nlohmann::json jsonReport(const CheckReport& report) {
    nlohmann::json out;
    out["errors"] = findingLines(report.pack.errors);
    out["warnings"] = findingLines(report.pack.warnings);
    // Set before the loop so that a report without levels still has an array here.
    out["levels"] = nlohmann::json::array();
    for (const LevelCheck& level : report.levels) {
        out["levels"].push_back(levelJson(level, report.dt));
    }
    out["passed"] = report.passed();
    return out;
}

}  // namespace check
