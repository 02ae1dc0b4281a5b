/*
 * Plays input into a game session: each input method applies a script event and then runs at least
 * one frame, so the game has had a frame to act on it by the time the call returns. Log lines and
 * named messages gather in lists through callbacks handed to the session at construction, and the
 * query methods read those lists or the live board.
 */
#include "support/game_harness.h"

#include "board/cube.h"
#include "game/game_script.h"
#include "player/player.h"

namespace test {

GameHarness::GameHarness(std::optional<std::filesystem::path> levelPack, std::string language,
                         std::optional<std::filesystem::path> dataDir)
    : dataDir_(dataDir.value_or(ownDataDir_.path())) {
    engine::EngineConfig config;
    config.contentRoot = STEPFALL_CONTENT_DIR;
    config.levelPack = std::move(levelPack);
    config.dataDir = dataDir_;
    config.language = std::move(language);
    session_ = std::make_unique<app::GameSession>(std::move(config), [this](engine::Engine& e) {
        e.log().addSink([lines = lines_](std::string_view line) { lines->emplace_back(line); });
        // This callback writes into the harness itself. The trace is declared before the session
        // and so destroyed after it, which keeps it valid while the session shuts down.
        e.messages().setTrace([this, &e](std::string_view name) { trace_.push_back({e.frameNumber(), std::string(name)}); });
    });
}

void GameHarness::frames(int count, float dt) {
    for (int i = 0; i < count; ++i) {
        session_->runFrame(dt);
    }
}

void GameHarness::key(app::ScriptKey key) {
    app::ScriptEvent event;
    event.kind = app::ScriptEvent::Kind::Key;
    event.key = key;
    session_->apply(event);
    frames(1);
}

void GameHarness::swipe(engine::Vec2 from, engine::Vec2 to) {
    app::ScriptEvent press;
    press.kind = app::ScriptEvent::Kind::Press;
    press.position = from;
    session_->apply(press);
    frames(1);
    app::ScriptEvent release;
    release.kind = app::ScriptEvent::Kind::Release;
    release.position = to;
    session_->apply(release);
    frames(1);
}

void GameHarness::drag(engine::Vec2 from, engine::Vec2 to, int frameCount, int restFrames) {
    app::ScriptEvent event;
    event.kind = app::ScriptEvent::Kind::Press;
    event.position = from;
    session_->apply(event);
    frames(1);
    event.kind = app::ScriptEvent::Kind::Move;
    // With a frameCount of 4 the moves land at 1/4, 2/4 and 3/4 of the way and the release at
    // `to`: five frames, counting the press. A frameCount of 1 gives no moves, just press and
    // release.
    for (int i = 1; i < frameCount; ++i) {
        event.position = from + (to - from) * (static_cast<float>(i) / static_cast<float>(frameCount));
        session_->apply(event);
        frames(1);
    }
    // The move to `to` comes first, so the finger rests at the end point and not at the last step
    // short of it.
    if (restFrames > 0) {
        event.position = to;
        session_->apply(event);
        frames(restFrames);
    }
    event.kind = app::ScriptEvent::Kind::Release;
    event.position = to;
    session_->apply(event);
    frames(1);
}

void GameHarness::click(const std::string& buttonName) {
    app::ScriptEvent event;
    event.kind = app::ScriptEvent::Kind::Click;
    event.buttonName = buttonName;
    session_->apply(event);
    frames(1);
}

player::Player* GameHarness::player(std::size_t index) {
    auto& players = game().board.playerCubes;
    return index < players.size() ? players[index].get() : nullptr;
}

board::Cube* GameHarness::cube(std::int32_t row, std::int32_t column) {
    auto& grid = game().board.platformCubes;
    // An unset grid and a cell outside it both give nullptr, so callers need not check the range
    // first.
    if (!grid || !grid->contains(row, column)) {
        return nullptr;
    }
    return grid->at(row, column).get();
}

bool GameHarness::logContains(std::string_view fragment) const {
    for (const std::string& line : *lines_) {
        if (line.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> GameHarness::traceNames(std::size_t from) const {
    std::vector<std::string> names;
    for (std::size_t i = from; i < trace_.size(); ++i) {
        names.push_back(trace_[i].name);
    }
    return names;
}

std::vector<std::string> GameHarness::board() {
    // The log keeps growing, so its length before the print marks where the board's lines start.
    const std::size_t before = lines_->size();
    game().printCurrentLevel();
    return std::vector<std::string>(lines_->begin() + static_cast<std::ptrdiff_t>(before), lines_->end());
}

}  // namespace test
