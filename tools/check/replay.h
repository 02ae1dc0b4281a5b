#pragma once
// Proof by replay: a solution is played through the real game, headless and frame by frame, as
// `stepfall --headless --level N --script FILE` plays a script, and must win in the frame the
// solver says.

#include "app/script.h"
#include "solver/solver.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace check {

// A solution as timed key events of a script.
struct ScriptPlan {
    // The first frame in which the board takes input (after an intro card has been dismissed).
    std::uint64_t firstFrame = 0;
    // The select that dismisses an intro card, if the level has one, then the moves.
    std::vector<app::ScriptEvent> events;
    // The frame in which the last step is resolved and the level is won.
    std::uint64_t winFrame = 0;
};

ScriptPlan planScript(const std::vector<solver::Move>& moves, const solver::StepTime& step, std::uint64_t firstFrame);

// The script text `stepfall --headless --level N --script FILE` accepts, with comment lines that
// say what it plays and how many frames to run after it.
// `levelCall` is how the comment tells the game which level to play ("--level 3", "--play CODE").
std::string scriptText(int levelNumber, const std::vector<solver::Move>& moves, const ScriptPlan& plan, float dt,
                       std::string_view levelCall);

struct ReplayResult {
    bool confirmed = false;
    // What the game did, in one line.
    std::string detail;
    ScriptPlan plan;
};

class Replayer final {
public:
    Replayer(std::filesystem::path contentRoot, std::optional<std::filesystem::path> levelPack, float dt);
    // Plays `text` as the game's only level, as `stepfall --play` does, instead of the pack's.
    void playLevelText(std::string text) { playedLevel_ = std::move(text); }

    ReplayResult replay(int levelNumber, const std::vector<solver::Move>& moves, const solver::StepTime& step) const;

private:
    std::filesystem::path contentRoot_;
    std::optional<std::filesystem::path> levelPack_;
    std::optional<std::string> playedLevel_;
    float dt_;
};

}  // namespace check
