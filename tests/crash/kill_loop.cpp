// Crash safety: the game wins levels on a data folder and is killed with SIGKILL at random moments.
// After every kill the prefs store must load without a word of damage, and the progress must not
// have gone backwards. When the pack is won to its end, a fresh folder starts again.
//   stepfall_kill_loop STEPFALL KILLS [SEED]
#include "data/player_controller.h"
#include "data/progress_keys.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/resources.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::filesystem::path PACK = std::filesystem::path(STEPFALL_TEST_FIXTURES) / "kills";
// The pack keeps its progress under keys of its own.
const std::string LAST_LEVEL_KEY = data::progressKeysOf(engine::Resources(STEPFALL_CONTENT_DIR, PACK))
                                       .key(data::PlayerController::LAST_LEVEL_KEY);
// The pack's levels; winning the last one stores nothing, so progress ends at one below.
constexpr std::int32_t LEVELS = 5;
constexpr std::int32_t FULL_PROGRESS = LEVELS - 1;
// Every so many runs is left to end, so that the progress surely moves.
constexpr int UNKILLED_EVERY = 4;
constexpr int EXIT_FAULT = 1;
constexpr int EXIT_BAD_CALL = 2;

struct Run {
    bool killed = false;
    int status = 0;
    std::chrono::duration<double> took{};
};

// Starts the game on `dataDir` at `level` and kills it after `delay`, unless it ends first.
Run runGame(const std::string& stepfall, const std::filesystem::path& dataDir, std::int32_t level,
            std::chrono::microseconds delay, bool kill) {
    const std::vector<std::string> arguments = {stepfall, "--headless", "--content", PACK.string(),
                                                "--data-dir", dataDir.string(), "--level", std::to_string(level),
                                                "--script", (PACK / "wins.play").string(), "--frames", "60"};
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        std::vector<char*> argv;
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        if (std::freopen("/dev/null", "w", stdout) == nullptr) {
            ::_exit(EXIT_BAD_CALL);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    Run run;
    if (kill) {
        const auto deadline = started + delay;
        int status = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            if (::waitpid(child, &status, WNOHANG) == child) {
                run.status = status;
                run.took = std::chrono::steady_clock::now() - started;
                return run;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ::kill(child, SIGKILL);
        run.killed = true;
    }
    ::waitpid(child, &run.status, 0);
    run.took = std::chrono::steady_clock::now() - started;
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || std::atoi(argv[2]) <= 0) {
        std::cerr << "usage: stepfall_kill_loop STEPFALL KILLS [SEED]\n";
        return EXIT_BAD_CALL;
    }
    const std::string stepfall = argv[1];
    const int kills = std::atoi(argv[2]);
    const auto seed = argc > 3 ? static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10)) : std::random_device{}();
    std::cout << "kill loop: " << kills << " kills, seed " << seed << std::endl;
    std::mt19937 random(seed);

    const std::filesystem::path work = std::filesystem::temp_directory_path() / ("stepfall-kills-" + std::to_string(::getpid()));
    std::filesystem::remove_all(work);
    int folders = 0;
    const auto freshFolder = [&] { return work / ("data-" + std::to_string(++folders)); };
    std::filesystem::path dataDir = freshFolder();

    // One whole run first: how long the game takes is the window the kills fall in.
    const Run whole = runGame(stepfall, dataDir, 1, {}, false);
    if (!WIFEXITED(whole.status) || WEXITSTATUS(whole.status) != 0) {
        std::cerr << "kill loop: the game did not finish a run (status " << whole.status << ")\n";
        return EXIT_FAULT;
    }
    const auto window = std::chrono::duration_cast<std::chrono::microseconds>(whole.took * 1.2);
    std::uniform_int_distribution<std::int64_t> moment(0, window.count());

    std::int32_t progress = 0;
    int killed = 0;
    int advanced = 0;
    for (int run = 1; killed < kills; ++run) {
        engine::Log log;
        std::vector<std::string> lines;
        log.addSink([&lines](std::string_view line) { lines.emplace_back(line); });
        {
            const engine::PrefsStore before(dataDir, log);
            progress = before.getInt(LAST_LEVEL_KEY, 0);
        }
        if (progress >= FULL_PROGRESS) {
            dataDir = freshFolder();
            progress = 0;
        }
        const bool kill = run % UNKILLED_EVERY != 0;
        const Run result = runGame(stepfall, dataDir, progress + 1, std::chrono::microseconds(moment(random)), kill);
        killed += result.killed ? 1 : 0;
        if (!result.killed && (!WIFEXITED(result.status) || WEXITSTATUS(result.status) != 0)) {
            std::cerr << "kill loop: run " << run << " ended with status " << result.status << '\n';
            return EXIT_FAULT;
        }
        const engine::PrefsStore after(dataDir, log);
        const std::int32_t now = after.getInt(LAST_LEVEL_KEY, 0);
        if (!lines.empty()) {
            std::cerr << "kill loop: run " << run << " (seed " << seed << ") left the store damaged: " << lines.front() << '\n';
            return EXIT_FAULT;
        }
        if (now < progress) {
            std::cerr << "kill loop: run " << run << " (seed " << seed << ") lost progress: " << progress << " became " << now << '\n';
            return EXIT_FAULT;
        }
        advanced += now > progress ? 1 : 0;
    }
    std::filesystem::remove_all(work);
    std::cout << "kill loop: " << killed << " kills, progress moved on in " << advanced << " runs, " << folders
              << " data folders; the store loaded cleanly every time" << std::endl;
    if (advanced == 0) {
        std::cerr << "kill loop: the progress never moved, so nothing was tested\n";
        return EXIT_FAULT;
    }
    return 0;
}
