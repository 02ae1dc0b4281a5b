// Two games on one data folder, in two processes, each winning a level of its own at the same
// moment: both wins must be kept however their saves fall. Each round lets both games read the
// folder before either saves, the order in which a save that writes over the other loses a win.
#include "data/best_steps.h"
#include "data/player_controller.h"
#include "data/progress_keys.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/resources.h"
#include "game/game_script.h"
#include "support/game_harness.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int ROUNDS = 20;
constexpr int EXIT_WON = 0;
constexpr int EXIT_FAULT = 1;

struct Win {
    std::int32_t level;
    std::int32_t steps;
};

// What a game does when it wins `win`: the progress it read at its start is raised when the level
// is beyond it (as the rules do), and the steps are kept when they beat the best.
void winLevel(engine::PrefsStore& store, engine::Log& log, std::int32_t lastLevelAtStart, const Win& win) {
    data::PlayerController progress(store);
    if (win.level > lastLevelAtStart) {
        progress.setLastLevel(win.level);
    }
    data::BestSteps(store, log).recordWin(win.level, win.steps);
}

bool readByte(int fd) {
    char byte = 0;
    ssize_t n = 0;
    do {
        n = ::read(fd, &byte, 1);
    } while (n < 0 && errno == EINTR);
    return n == 1;
}

// A game in a process of its own: it reads the folder, says it is ready on `ready`, waits until
// `go` closes, then wins.
pid_t startGame(const std::filesystem::path& dataDir, const Win& win, const std::array<int, 2>& ready,
                const std::array<int, 2>& go) {
    const pid_t child = ::fork();
    if (child != 0) {
        return child;
    }
    ::close(ready[0]);
    ::close(go[1]);
    engine::Log log;
    engine::PrefsStore store(dataDir, log);
    const std::int32_t lastLevel = data::PlayerController(store).getLastLevel();
    const char byte = 1;
    const bool told = ::write(ready[1], &byte, 1) == 1;
    // Nothing is ever written on `go`: the read returns when the test closes it.
    readByte(go[0]);
    winLevel(store, log, lastLevel, win);
    // Straight out, as the test's own process owns everything else.
    ::_exit(told ? EXIT_WON : EXIT_FAULT);
}

bool exitedWon(pid_t child) {
    int status = 0;
    pid_t waited = 0;
    do {
        waited = ::waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    return waited == child && WIFEXITED(status) && WEXITSTATUS(status) == EXIT_WON;
}

TEST(TwoGames, WinningDifferentLevelsAtOnceKeepsBothWins) {
    test::TempDir data;
    for (int round = 0; round < ROUNDS; ++round) {
        const Win first{2 * round + 1, 30 - round};
        const Win second{2 * round + 2, 40 - round};
        std::array<int, 2> ready{-1, -1};
        std::array<int, 2> go{-1, -1};
        ASSERT_EQ(::pipe(ready.data()), 0);
        ASSERT_EQ(::pipe(go.data()), 0);
        const pid_t games[] = {startGame(data.path(), first, ready, go), startGame(data.path(), second, ready, go)};
        ::close(ready[1]);
        const bool bothReady = readByte(ready[0]) && readByte(ready[0]);
        ::close(go[1]);
        ::close(go[0]);
        ::close(ready[0]);
        const bool bothWon = exitedWon(games[0]) && exitedWon(games[1]);
        ASSERT_TRUE(bothReady && bothWon) << "round " << round;

        engine::Log log;
        engine::PrefsStore stored(data.path(), log);
        ASSERT_EQ(stored.getInt(data::PlayerController::LAST_LEVEL_KEY), second.level) << "round " << round;
        for (int earlier = 0; earlier <= round; ++earlier) {
            ASSERT_EQ(stored.getInt(data::BestSteps::bestKey(2 * earlier + 1)), 30 - earlier)
                << "the first game's win of round " << earlier << ", seen after round " << round;
            ASSERT_EQ(stored.getInt(data::BestSteps::bestKey(2 * earlier + 2)), 40 - earlier)
                << "the second game's win of round " << earlier << ", seen after round " << round;
        }
    }
}

// Two games started on one folder; the one that saves last has the lower level: the progress
// once went back from 5 to 1 that way.
TEST(TwoGames, ALaterWinOfALowerLevelDoesNotPutTheProgressBack) {
    test::TempDir data;
    test::GameHarness early(test::fixtures("kills"), "English", data.path());
    test::GameHarness late(test::fixtures("kills"), "English", data.path());
    late.startLevel(4);
    late.key(app::ScriptKey::Right);
    ASSERT_TRUE(late.framesUntil([&] { return late.game().levelSelect.lastLevel == 4; }, 300));
    early.startLevel(1);
    early.key(app::ScriptKey::Right);
    ASSERT_TRUE(early.framesUntil([&] { return early.game().levelSelect.lastLevel == 1; }, 300));
    engine::Log log;
    const data::ProgressKeys keys = data::progressKeysOf(engine::Resources(STEPFALL_CONTENT_DIR, test::fixtures("kills")));
    engine::PrefsStore stored(data.path(), log);
    EXPECT_EQ(stored.getInt(keys.key(data::PlayerController::LAST_LEVEL_KEY)), 4);
}

}  // namespace
