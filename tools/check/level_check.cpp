/*
 * Derives the verdicts from the recorded results, keeping "undecided" apart from "unsolvable"
 * until passed() treats both as not passed.
 */
#include "check/level_check.h"

#include <algorithm>

namespace check {

std::optional<bool> LevelCheck::solvable() const {
    if (!findings.sound() || !search || search->verdict == solver::SolveResult::Verdict::GaveUp) {
        return std::nullopt;
    }
    return search->verdict == solver::SolveResult::Verdict::Solved;
}

bool LevelCheck::passed() const {
    return solvable().value_or(false) && replay && replay->confirmed && checkerFaults.empty();
}

bool CheckReport::passed() const {
    // With no levels in the report, the pack's own findings alone decide.
    return pack.sound() && std::all_of(levels.begin(), levels.end(), [](const LevelCheck& level) { return level.passed(); });
}

}  // namespace check
