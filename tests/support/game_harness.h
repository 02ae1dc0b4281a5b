#pragma once
// Drives the real game scene headless over a content folder: start-up, keys, swipes, clicks,
// frames at a fixed dt; reads the log, the named-message trace, the board and the prefs store.

#include "app/game_session.h"
#include "support/test_engine.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace board {
class Cube;
}
namespace player {
class Player;
}
namespace game {
class GameScript;
}

namespace test {

struct TracedMessage {
    std::uint64_t frame = 0;
    std::string name;
};

class GameHarness {
public:
    static constexpr float DT = 1.0f / 60.0f;

    // `levelPack`: a folder with Levels/ (and optionally Languages/) that replaces the game's own.
    explicit GameHarness(std::optional<std::filesystem::path> levelPack = {}, std::string language = "English",
                         std::optional<std::filesystem::path> dataDir = {});

    app::GameSession& session() { return *session_; }
    engine::Engine& engine() { return session_->engine(); }
    game::GameScript& game() { return session_->game(); }

    // As `--level N`: leaves the lobby and builds level N, released at once.
    void startLevel(std::int32_t levelNumber) { session_->startLevel(levelNumber); }
    void frames(int count, float dt = DT);
    // Runs frames until `done` holds or `limit` frames have passed; true if it held.
    template <class Condition>
    bool framesUntil(Condition done, int limit = 6000, float dt = DT) {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            frames(1, dt);
        }
        return done();
    }
    // One event in the next frame (the frame then runs).
    void key(app::ScriptKey key);
    void swipe(engine::Vec2 from, engine::Vec2 to);
    // A finger pressed at `from` and dragged at an even pace to `to` over `frames` frames, lifting
    // in the last, or held still there for `restFrames` more before it lifts.
    void drag(engine::Vec2 from, engine::Vec2 to, int frames, int restFrames = 0);
    void click(const std::string& buttonName);

    // The characters and the cube in a grid cell of the level in play (nullptr where none).
    player::Player* player(std::size_t index = 0);
    board::Cube* cube(std::int32_t row, std::int32_t column);

    const std::vector<std::string>& log() const { return *lines_; }
    bool logContains(std::string_view fragment) const;
    const std::vector<TracedMessage>& trace() const { return trace_; }
    // Names of the traced messages, in order, from index `from` on.
    std::vector<std::string> traceNames(std::size_t from = 0) const;
    void clearTrace() { trace_.clear(); }
    // The lines printCurrentLevel writes.
    std::vector<std::string> board();

    const std::filesystem::path& dataDir() const { return dataDir_; }

private:
    TempDir ownDataDir_;
    std::filesystem::path dataDir_;
    std::shared_ptr<std::vector<std::string>> lines_ = std::make_shared<std::vector<std::string>>();
    std::vector<TracedMessage> trace_;
    std::unique_ptr<app::GameSession> session_;
};

}  // namespace test
