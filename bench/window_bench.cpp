// The game as a player meets it, drawn offscreen by whatever GL driver the machine has: the time
// from starting the program to its first frame on screen, what a frame of the largest level costs
// at 1280x720 (wall time, processor time of every thread, draw calls), and the peak memory of a
// run in English and in Chinese (which loads the large CJK font).
#include "app/game_session.h"
#include "frontend/run_window.h"
#include "scene/game_scene.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

const std::filesystem::path CONTENT = STEPFALL_CONTENT_DIR;
const std::string GAME = STEPFALL_EXE;
constexpr const char* FIRST_FRAME_LINE = "window: first frame on screen after ";
constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;
// Frames before measuring: the shaders are compiled and the texts drawn on first use.
constexpr std::uint64_t WARM_UP_FRAMES = 30;
constexpr std::uint64_t MEASURED_FRAMES = 300;

std::filesystem::path freshDataDir() {
    const auto dir = std::filesystem::temp_directory_path() / ("stepfall-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The level with the most cubes: what a frame can cost at most.
int largestLevel() {
    int best = 1;
    std::size_t mostCubes = 0;
    for (int number = 1;; ++number) {
        std::ifstream in(CONTENT / "Levels" / (std::to_string(number) + ".json"));
        if (!in) {
            return best;
        }
        const nlohmann::json level = nlohmann::json::parse(in);
        std::size_t cubes = 0;
        for (const auto& row : level.at("level")) {
            for (const auto& cell : row.at("row")) {
                cubes += cell.get<std::string>() != "__" ? 1u : 0u;
            }
        }
        if (cubes > mostCubes) {
            mostCubes = cubes;
            best = number;
        }
    }
}

double seconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Child {
    pid_t pid = -1;
    FILE* output = nullptr;
};

// Starts the game offscreen with its standard output on a pipe.
Child startGame(const std::vector<std::string>& extra, const std::filesystem::path& dataDir) {
    std::vector<std::string> arguments = {GAME, "--offscreen", "--data-dir", dataDir.string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    int pipeEnds[2] = {-1, -1};
    if (pipe(pipeEnds) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    Child child;
    if (posix_spawn(&child.pid, GAME.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
        child.pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    child.output = fdopen(pipeEnds[0], "r");
    return child;
}

// Reads the child's lines until one starts with `prefix`; the rest of that line, or "" at the end.
std::string readUntil(Child& child, const std::string& prefix) {
    char line[512];
    while (child.output != nullptr && std::fgets(line, sizeof line, child.output) != nullptr) {
        const std::string text(line);
        if (text.rfind(prefix, 0) == 0) {
            return text.substr(prefix.size());
        }
    }
    return "";
}

// Waits for the child; its peak resident memory in bytes, or -1 when it failed.
long finish(Child& child) {
    if (child.output != nullptr) {
        char rest[512];
        while (std::fgets(rest, sizeof rest, child.output) != nullptr) {
        }
        std::fclose(child.output);
    }
    int status = 0;
    rusage usage{};
    if (child.pid < 0 || wait4(child.pid, &status, 0, &usage) < 0 || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return -1;
    }
    return usage.ru_maxrss * 1024L;
}

void BM_StartToFirstFrame(benchmark::State& state) {
    const auto dataDir = freshDataDir();
    double reported = 0.0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        Child child = startGame({"--frames", "2"}, dataDir);
        const std::string rest = readUntil(child, FIRST_FRAME_LINE);
        const auto onScreen = std::chrono::steady_clock::now();
        if (finish(child) < 0 || rest.empty()) {
            state.SkipWithError("the game did not draw a frame");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(onScreen - started).count());
        reported += std::atof(rest.c_str());
    }
    state.counters["game_says_ms"] = benchmark::Counter(reported, benchmark::Counter::kAvgIterations);
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_LargestLevelFrame(benchmark::State& state) {
    const int level = largestLevel();
    const auto dataDir = freshDataDir();
    double wall = 0.0;
    double processor = 0.0;
    double mainThread = 0.0;
    double drawCalls = 0.0;
    for (auto _ : state) {
        engine::EngineConfig config;
        config.contentRoot = CONTENT;
        config.dataDir = dataDir;
        config.language = "English";
        app::GameSession session(std::move(config));
        session.startLevel(level);
        frontend::WindowOptions options;
        options.width = WIDTH;
        options.height = HEIGHT;
        options.offscreen = true;
        options.framedObject = scene::PLATFORM_OBJECT;
        options.frameLimit = WARM_UP_FRAMES + MEASURED_FRAMES;
        double wallStart = 0.0;
        double processorStart = 0.0;
        double threadStart = 0.0;
        int calls = 0;
        options.onFrameDrawn = [&](const frontend::gl::DrawStats& stats, std::uint64_t frame) {
            if (frame == WARM_UP_FRAMES) {
                wallStart = seconds(CLOCK_MONOTONIC);
                processorStart = seconds(CLOCK_PROCESS_CPUTIME_ID);
                threadStart = seconds(CLOCK_THREAD_CPUTIME_ID);
            } else if (frame == WARM_UP_FRAMES + MEASURED_FRAMES - 1) {
                const double frames = static_cast<double>(MEASURED_FRAMES - 1);
                wall = (seconds(CLOCK_MONOTONIC) - wallStart) / frames;
                processor = (seconds(CLOCK_PROCESS_CPUTIME_ID) - processorStart) / frames;
                mainThread = (seconds(CLOCK_THREAD_CPUTIME_ID) - threadStart) / frames;
                calls = stats.drawCalls;
            }
        };
        if (frontend::runWindow(session.engine(), options) != 0) {
            state.SkipWithError("no offscreen window");
            break;
        }
        state.SetIterationTime(wall);
        drawCalls = calls;
    }
    state.SetLabel("level " + std::to_string(level));
    state.counters["all_threads_cpu_ms"] = processor * 1e3;
    state.counters["main_thread_cpu_ms"] = mainThread * 1e3;
    state.counters["draw_calls"] = drawCalls;
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_LargestLevelFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PeakMemory(benchmark::State& state, const std::string& language) {
    const auto dataDir = freshDataDir();
    long peak = 0;
    for (auto _ : state) {
        // Level 1 opens on its welcome card: a text in the language on screen.
        Child child = startGame({"--language", language, "--level", "1", "--frames", "400"}, dataDir);
        peak = finish(child);
        if (peak < 0) {
            state.SkipWithError("the game did not run");
            break;
        }
    }
    state.counters["peak_MB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
    std::filesystem::remove_all(dataDir);
}
BENCHMARK_CAPTURE(BM_PeakMemory, English, std::string("English"))->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_PeakMemory, Chinese, std::string("Chinese"))->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
