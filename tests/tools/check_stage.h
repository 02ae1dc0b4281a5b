#pragma once
// A stage for the checker's tests: level packs written from rows of cell codes, the solver's model
// of a level, and the real game playing the same moves side by side with the solver's rules.

#include "check/measure_timing.h"
#include "check/move_key.h"
#include "solver/level_model.h"
#include "solver/search_state.h"
#include "solver/solver.h"
#include "solver/step_rules.h"
#include "support/game_harness.h"
#include "support/test_engine.h"

#include "board/cube.h"
#include "data/level_validator.h"
#include "engine/resources.h"
#include "game/game_script.h"
#include "player/player.h"
#include "rules/play_outcome.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace test {

using Grid = std::vector<std::vector<std::string>>;

// The game's frame timing, measured once for every case of the test binary.
inline solver::Timing& gameTiming() {
    static const std::unique_ptr<game::MeasuredTiming> measured = check::measureGameTiming(STEPFALL_CONTENT_DIR, std::nullopt);
    return *measured;
}


// A pack of levels 1..N in a temporary folder, with an English file of empty introductions.
class LevelPack {
public:
    explicit LevelPack(const std::vector<Grid>& levels);
    const std::filesystem::path& path() const { return folder_.path(); }

private:
    TempDir folder_;
};


// One level played in the real game and in the solver's rules at once, action by action.
class SideBySide {
public:
    SideBySide(const std::filesystem::path& pack, int level, solver::Timing& timing);

    // Plays a step or a wait in both; returns what the rules say came of it.
    solver::Outcome play(const solver::Move& move);
    // "" when the game shows what the rules say; otherwise what differs. After a win or a loss, the
    // game must have won or lost; otherwise the cubes, characters and flags must match.
    std::string disagreement() const;

    const solver::LevelModel& model() const { return model_; }
    const solver::SearchState& state() const { return state_; }

private:
    solver::LevelModel model_;
    solver::SearchState state_;
    solver::Outcome outcome_ = solver::Outcome::Continues;
    std::unique_ptr<GameHarness> game_;
    bool gameWon_ = false;
    bool gameLost_ = false;
    // Hidden before the latest move: one shown by it has not started, and its grid position still
    // reads row 0, column 0.
};

namespace stage {

constexpr int INTRODUCTIONS = 50;

inline void writeFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace stage

// The text of a level file with these rows.
inline std::string levelText(const Grid& rows, int number) {
    nlohmann::json level;
    level["levelNumber"] = number;
    level["level"] = nlohmann::json::array();
    for (const auto& row : rows) {
        level["level"].push_back({{"row", row}});
    }
    level["width"] = rows.empty() ? 0 : rows.front().size();
    level["height"] = rows.size();
    level["rotationY"] = 0.0;
    level["position"] = {{"x", 0}, {"y", 0}, {"z", 0}};
    level["dieCount"] = 0;
    level["finishCount"] = 0;
    return level.dump(2);
}

inline LevelPack::LevelPack(const std::vector<Grid>& levels) {
    for (std::size_t n = 0; n < levels.size(); ++n) {
        stage::writeFile(path() / "Levels" / (std::to_string(n + 1) + ".json"), levelText(levels[n], static_cast<int>(n + 1)));
    }
    nlohmann::json english = {{"introduction", std::vector<std::string>(stage::INTRODUCTIONS)},
                              {"tutorial", "Clear every cube."},
                              {"gameover", "Fallen."},
                              {"play", "Play"},
                              {"pause", "Pause"}};
    stage::writeFile(path() / "Languages" / "English.json", english.dump(2));
}

// The solver's model of a level of a pack folder (the level must be sound).
inline solver::LevelModel modelOf(const std::filesystem::path& pack, int level, solver::Timing& timing) {
    const engine::Resources resources(STEPFALL_CONTENT_DIR, pack);
    const std::string resource = "Levels/" + std::to_string(level);
    const data::ValidatedLevel validated = data::validateLevel(resource, resources.text(resource));
    if (!validated.level) {
        throw std::runtime_error(resource + " has faults: " + validated.findings.errors.front().describe());
    }
    return solver::buildLevelModel(level, *validated.level, timing);
}

inline SideBySide::SideBySide(const std::filesystem::path& pack, int level, solver::Timing& timing)
    : model_(modelOf(pack, level, timing)), state_(solver::initialState(model_)),
      game_(std::make_unique<GameHarness>(pack)) {
    game_->startLevel(level);
}

inline solver::Outcome SideBySide::play(const solver::Move& move) {
    if (outcome_ == solver::Outcome::Won || outcome_ == solver::Outcome::Lost) {
        return outcome_;
    }
    solver::SearchState next;
    const int frames = solver::moveFrames(move, model_.step);
    if (move.kind == solver::Move::Kind::Wait) {
        outcome_ = solver::applyWait(model_, state_, move.frames, next);
    } else {
        outcome_ = solver::applyStep(model_, state_, move.direction, next);
        app::ScriptEvent event;
        event.kind = app::ScriptEvent::Kind::Key;
        event.key = check::keyOf(move.direction);
        game_->session().apply(event);
    }
    if (outcome_ == solver::Outcome::NoMove) {
        // A key nobody takes is a wait as long as a step.
        outcome_ = solver::applyWait(model_, state_, frames, next);
    }
    if (outcome_ == solver::Outcome::Continues) {
        state_ = next;
    }
    game_->frames(frames);
    const rules::PlayOutcome decided = game_->game().rules.outcome;
    gameWon_ = gameWon_ || decided == rules::PlayOutcome::Won;
    gameLost_ = gameLost_ || decided == rules::PlayOutcome::Lost;
    return outcome_;
}

inline std::string SideBySide::disagreement() const {
    if (outcome_ == solver::Outcome::Won) {
        return gameWon_ && !gameLost_ ? "" : "the rules say won; the game did not win";
    }
    if (outcome_ == solver::Outcome::Lost) {
        return gameLost_ && !gameWon_ ? "" : "the rules say lost; the game did not lose";
    }
    if (gameWon_ || gameLost_) {
        return std::string("the rules say play goes on; the game ") + (gameWon_ ? "won" : "lost");
    }
    auto& game = game_->game();
    std::string out;
    for (int cell = 0; cell < model_.cellCount; ++cell) {
        const int row = cell / model_.width;
        const int column = cell % model_.width;
        const board::Cube* cube = game.board.platformCubes->at(row, column).get();
        const bool stands = cube != nullptr;
        if (stands != state_.standing.test(cell)) {
            out += " cell " + std::to_string(row) + "," + std::to_string(column) + (stands ? " stands" : " is empty") +
                   " in the game;";
        } else if (stands && cube->object().activeSelf() == solver::cellHidden(model_, state_, cell)) {
            out += " cell " + std::to_string(row) + "," + std::to_string(column) + " hidden differs;";
        } else if (stands && cube->cubeInfo.health != (model_.cells[static_cast<std::size_t>(cell)].isDouble && !state_.damaged.test(cell) ? 2 : 1)) {
            out += " cell " + std::to_string(row) + "," + std::to_string(column) + " health differs;";
        }
    }
    // A cube taken off the board sinks away; one off the grid that does not fall is still there
    // to see (a removed double cube left with health, say).
    if (const engine::SceneObject* platform = game.board.platform.get()) {
        for (std::size_t i = 0; i < platform->childCount(); ++i) {
            const board::Cube* cube = platform->child(i).getComponent<board::Cube>();
            if (cube == nullptr || cube->falling) {
                continue;
            }
            const engine::Vec3 at = cube->object().localPosition;
            const int row = static_cast<int>(std::lround(-at.z));
            const int column = static_cast<int>(std::lround(at.x));
            if (game.board.platformCubes->at(row, column).get() != cube) {
                out += " the cube " + cube->cubeInfo.cubeRealCode + " at " + std::to_string(row) + "," +
                       std::to_string(column) + " is off the grid but does not sink;";
            }
        }
    }
    for (std::size_t c = 0; c < model_.characters.size(); ++c) {
        const player::Player* character = game.board.playerCubes[c].get();
        const solver::CharacterState& mine = state_.characters[c];
        const std::string name = " character " + std::to_string(c);
        if (character == nullptr) {
            out += name + " is gone in the game;";
            continue;
        }
        const bool hidden = solver::characterHidden(model_, state_, static_cast<int>(c));
        if (character->object().activeSelf() == hidden) {
            out += name + " hidden differs;";
            continue;
        }
        if (hidden) {
            continue;
        }
        const int at = character->pInfo.x * model_.width + character->pInfo.y;
        if (at != mine.cell || character->locked != mine.locked || character->finished != mine.finished) {
            out += name + " is at " + std::to_string(character->pInfo.x) + "," + std::to_string(character->pInfo.y) +
                   (character->locked ? " locked" : "") + (character->finished ? " finished" : "") + " in the game, at " +
                   std::to_string(mine.cell / model_.width) + "," + std::to_string(mine.cell % model_.width) +
                   (mine.locked ? " locked" : "") + (mine.finished ? " finished" : "") + " in the rules;";
        }
    }
    return out;
}

}  // namespace test
