// The game as a player meets it, drawn offscreen by whatever GL driver the machine has, beside a
// bare SDL window with an OpenGL ES 3.0 context that only clears and swaps (the lower bound), in
// the same run: rounds alternate between the two and each figure is the median of its rounds. The
// time from starting the program to its first frame on screen (and to the lobby shown whole), what
// a frame of the largest level and of the lobby costs at 1280x720 (wall time, processor time of
// every thread), peak memory in the lobby (and on level 1 in English and in Chinese, which loads the large CJK font), and the
// longest frame while the first level's music starts. Start and memory are measured beside the
// same window drawing one quad with one trivial shader too (bare_window --shader): on a software
// rasteriser that alone pays for waking the shader compiler. Run it under `taskset -c 0,1` for two
// cores.
#include "app/game_session.h"
#include "board/cube_kinds.h"
#include "frontend/run_window.h"
#include "scene/game_scene.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

const std::filesystem::path CONTENT = STEPFALL_CONTENT_DIR;
const std::string GAME = STEPFALL_EXE;
const std::string BARE_WINDOW = BARE_WINDOW_EXE;
constexpr const char* FIRST_FRAME_LINE = "window: first frame on screen after ";
// The game's first frames show its backdrop alone; then the whole screen shows at once.
constexpr const char* WHOLE_SCREEN_LINE = "window: whole screen on screen after ";
// Frames enough for the lobby to show whole.
constexpr const char* START_FRAMES = "8";
constexpr const char* FRAME_LINE = "frame: ";
constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;
constexpr int ROUNDS = 5;
// Frames before measuring: the shaders are compiled and the texts drawn on first use.
constexpr std::uint64_t WARM_UP_FRAMES = 30;
constexpr std::uint64_t MEASURED_FRAMES = 200;
constexpr const char* MEMORY_FRAMES = "400";
// The first level's intro fades in and its music starts well within this many frames.
constexpr std::uint64_t MUSIC_FRAMES = 300;
// The first frames build what the game draws; a stall among them is the start's, not the music's.
constexpr std::uint64_t SETTLING_FRAMES = 3;
// Longer than a frame may take while the music starts.
constexpr double LONG_FRAME_MS = 20.0;

std::filesystem::path freshDataDir() {
    const auto dir = std::filesystem::temp_directory_path() / ("stepfall-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The level with the most cubes (empty cells are none): what a frame can cost at most.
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
                cubes += cell.get<std::string>() != board::kind::EMPTY ? 1u : 0u;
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

double median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

struct Child {
    pid_t pid = -1;
    FILE* output = nullptr;
};

// Starts a program with its standard output on a pipe and its errors dropped.
Child startProgram(const std::string& program, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), program);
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
    if (posix_spawn(&child.pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
        child.pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    child.output = fdopen(pipeEnds[0], "r");
    return child;
}

Child startGame(const std::vector<std::string>& extra, const std::filesystem::path& dataDir) {
    std::vector<std::string> arguments = {"--offscreen", "--data-dir", dataDir.string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return startProgram(GAME, arguments);
}

Child startBareWindow(const std::vector<std::string>& extra) {
    std::vector<std::string> arguments = {"--offscreen"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return startProgram(BARE_WINDOW, arguments);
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

// Milliseconds from starting the child to the line that says a frame is on screen (its first, or
// the game's whole screen); nothing when it drew none.
std::optional<double> shownAfter(Child child, const std::string& line = FIRST_FRAME_LINE) {
    const auto started = std::chrono::steady_clock::now();
    const std::string rest = readUntil(child, line);
    const auto onScreen = std::chrono::steady_clock::now();
    if (finish(child) < 0 || rest.empty()) {
        return std::nullopt;
    }
    return std::chrono::duration<double, std::milli>(onScreen - started).count();
}

struct FrameCost {
    double wallMs = 0.0;
    double processorMs = 0.0;
    double mainThreadMs = 0.0;
    int drawCalls = 0;
};

std::optional<FrameCost> bareWindowFrame() {
    Child child = startBareWindow({"--frames", std::to_string(WARM_UP_FRAMES + MEASURED_FRAMES), "--warm-up",
                                   std::to_string(WARM_UP_FRAMES)});
    const std::string rest = readUntil(child, FRAME_LINE);
    if (finish(child) < 0 || rest.empty()) {
        return std::nullopt;
    }
    FrameCost cost;
    if (std::sscanf(rest.c_str(), "%lf ms wall, %lf ms processor", &cost.wallMs, &cost.processorMs) != 2) {
        return std::nullopt;
    }
    cost.mainThreadMs = cost.processorMs;
    return cost;
}

frontend::WindowOptions offscreenWindow(std::uint64_t frames) {
    frontend::WindowOptions options;
    options.width = WIDTH;
    options.height = HEIGHT;
    options.offscreen = true;
    options.framedObject = scene::PLATFORM_OBJECT;
    options.frameLimit = frames;
    // As the game's own window shows its first frames.
    options.backdropUntilReady = true;
    return options;
}

engine::EngineConfig englishConfig(const std::filesystem::path& dataDir) {
    engine::EngineConfig config;
    config.contentRoot = CONTENT;
    config.dataDir = dataDir;
    config.language = "English";
    return config;
}

// A frame of the game in this process, on `level` or in the lobby.
std::optional<FrameCost> gameFrame(std::optional<int> level, const std::filesystem::path& dataDir) {
    app::GameSession session(englishConfig(dataDir));
    if (level) {
        session.startLevel(*level);
    }
    frontend::WindowOptions options = offscreenWindow(WARM_UP_FRAMES + MEASURED_FRAMES);
    double wallStart = 0.0;
    double processorStart = 0.0;
    double threadStart = 0.0;
    FrameCost cost;
    options.onFrameDrawn = [&](const frontend::gl::DrawStats& stats, std::uint64_t frame) {
        if (frame == WARM_UP_FRAMES) {
            wallStart = seconds(CLOCK_MONOTONIC);
            processorStart = seconds(CLOCK_PROCESS_CPUTIME_ID);
            threadStart = seconds(CLOCK_THREAD_CPUTIME_ID);
        } else if (frame == WARM_UP_FRAMES + MEASURED_FRAMES - 1) {
            const double frames = static_cast<double>(MEASURED_FRAMES - 1) / 1e3;
            cost.wallMs = (seconds(CLOCK_MONOTONIC) - wallStart) / frames;
            cost.processorMs = (seconds(CLOCK_PROCESS_CPUTIME_ID) - processorStart) / frames;
            cost.mainThreadMs = (seconds(CLOCK_THREAD_CPUTIME_ID) - threadStart) / frames;
            cost.drawCalls = stats.drawCalls;
        }
    };
    if (frontend::runWindow(session.engine(), options) != 0) {
        return std::nullopt;
    }
    return cost;
}

// The medians of the rounds as counters, with the game's ratio to the bare window and to the window
// that draws with one trivial shader.
void report(benchmark::State& state, const std::string& figure, const std::vector<double>& bare,
            const std::vector<double>& game) {
    const double bareMedian = median(bare);
    const double gameMedian = median(game);
    state.counters["bare_" + figure] = bareMedian;
    state.counters["game_" + figure] = gameMedian;
    state.counters["ratio"] = bareMedian > 0.0 ? gameMedian / bareMedian : 0.0;
}

void report(benchmark::State& state, const std::string& figure, const std::vector<double>& bare,
            const std::vector<double>& shader, const std::vector<double>& game) {
    report(state, figure, bare, game);
    const double shaderMedian = median(shader);
    state.counters["one_shader_" + figure] = shaderMedian;
    state.counters["ratio_to_one_shader"] = shaderMedian > 0.0 ? median(game) / shaderMedian : 0.0;
}

using Measure = std::function<std::optional<double>()>;

// Each side measured in turn, round after round, into its list; false when one side failed.
bool alternate(const std::vector<Measure>& sides, std::vector<std::vector<double>>& values) {
    values.assign(sides.size(), {});
    for (int round = 0; round < ROUNDS; ++round) {
        for (std::size_t side = 0; side < sides.size(); ++side) {
            const std::optional<double> value = sides[side]();
            if (!value) {
                return false;
            }
            values[side].push_back(*value);
        }
    }
    return true;
}

// Megabytes the child held at most; nothing when it failed.
std::optional<double> peakMegabytes(Child child) {
    const long peak = finish(child);
    return peak < 0 ? std::nullopt : std::optional<double>(static_cast<double>(peak) / (1024.0 * 1024.0));
}

// A child's peak memory, as the system counts it, starts from what this process held when it
// started the child: the memory figures come first, before any game has run in this process.
void BM_PeakMemoryLobby(benchmark::State& state) {
    const auto dataDir = freshDataDir();
    std::vector<std::vector<double>> peaks;
    for (auto _ : state) {
        if (!alternate({[] { return peakMegabytes(startBareWindow({"--frames", MEMORY_FRAMES})); },
                        [] { return peakMegabytes(startBareWindow({"--shader", "--frames", MEMORY_FRAMES})); },
                        [&dataDir] { return peakMegabytes(startGame({"--frames", MEMORY_FRAMES}, dataDir)); }},
                       peaks)) {
            state.SkipWithError("a window did not run");
            return;
        }
    }
    report(state, "peak_MB", peaks[0], peaks[1], peaks[2]);
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_PeakMemoryLobby)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PeakMemory(benchmark::State& state, const std::string& language) {
    const auto dataDir = freshDataDir();
    long peak = 0;
    for (auto _ : state) {
        // Level 1 opens on its welcome card: a text in the language on screen.
        Child child = startGame({"--language", language, "--level", "1", "--frames", MEMORY_FRAMES}, dataDir);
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

void BM_StartToFirstFrame(benchmark::State& state) {
    const auto dataDir = freshDataDir();
    std::vector<std::vector<double>> starts;
    for (auto _ : state) {
        if (!alternate({[] { return shownAfter(startBareWindow({"--frames", "2"})); },
                        [] { return shownAfter(startBareWindow({"--shader", "--frames", "2"})); },
                        [&dataDir] { return shownAfter(startGame({"--frames", START_FRAMES}, dataDir)); },
                        [&dataDir] {
                            return shownAfter(startGame({"--frames", START_FRAMES}, dataDir), WHOLE_SCREEN_LINE);
                        }},
                       starts)) {
            state.SkipWithError("a window did not draw a frame");
            return;
        }
        state.SetIterationTime(median(starts[2]) / 1e3);
    }
    report(state, "ms", starts[0], starts[1], starts[2]);
    state.counters["game_whole_screen_ms"] = median(starts[3]);
    state.counters["whole_screen_ratio"] = median(starts[0]) > 0.0 ? median(starts[3]) / median(starts[0]) : 0.0;
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void measureFrames(benchmark::State& state, std::optional<int> level) {
    const auto dataDir = freshDataDir();
    std::vector<double> bare;
    std::vector<double> game;
    std::vector<double> bareProcessor;
    std::vector<double> gameProcessor;
    std::vector<double> gameMainThread;
    int drawCalls = 0;
    for (auto _ : state) {
        for (int round = 0; round < ROUNDS; ++round) {
            const std::optional<FrameCost> bareCost = bareWindowFrame();
            const std::optional<FrameCost> gameCost = gameFrame(level, dataDir);
            if (!bareCost || !gameCost) {
                state.SkipWithError("no offscreen window");
                return;
            }
            bare.push_back(bareCost->wallMs);
            game.push_back(gameCost->wallMs);
            bareProcessor.push_back(bareCost->processorMs);
            gameProcessor.push_back(gameCost->processorMs);
            gameMainThread.push_back(gameCost->mainThreadMs);
            drawCalls = gameCost->drawCalls;
        }
        state.SetIterationTime(median(game) / 1e3);
    }
    report(state, "ms", bare, game);
    state.counters["bare_all_threads_cpu_ms"] = median(bareProcessor);
    state.counters["game_all_threads_cpu_ms"] = median(gameProcessor);
    state.counters["game_main_thread_cpu_ms"] = median(gameMainThread);
    state.counters["draw_calls"] = drawCalls;
    std::filesystem::remove_all(dataDir);
}

void BM_LargestLevelFrame(benchmark::State& state) {
    const int level = largestLevel();
    state.SetLabel("level " + std::to_string(level));
    measureFrames(state, level);
}
BENCHMARK(BM_LargestLevelFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LobbyFrame(benchmark::State& state) { measureFrames(state, std::nullopt); }
BENCHMARK(BM_LobbyFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The first level from its start, in real time, with a sound device (SDL's dummy one where the
// machine has none): the longest frame once the first few are drawn, which is where its music
// starts.
void BM_MusicStartWorstFrame(benchmark::State& state) {
    const auto dataDir = freshDataDir();
    const bool driverGiven = std::getenv("SDL_AUDIODRIVER") != nullptr;
    if (!driverGiven) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    std::vector<double> worst;
    std::vector<double> overLong;
    // The longer of the board's first two frames, after its intro card: the first that draws more
    // meshes than the card.
    std::vector<double> boardStart;
    std::uint64_t worstFrame = 0;
    for (auto _ : state) {
        for (int round = 0; round < ROUNDS; ++round) {
            app::GameSession session(englishConfig(dataDir));
            session.startLevel(1);
            frontend::WindowOptions options = offscreenWindow(MUSIC_FRAMES);
            double last = 0.0;
            double longest = 0.0;
            int longFrames = 0;
            int cardMeshes = -1;
            std::uint64_t boardFrame = 0;
            double boardLongest = 0.0;
            options.onFrameDrawn = [&](const frontend::gl::DrawStats& stats, std::uint64_t frame) {
                const double now = seconds(CLOCK_MONOTONIC);
                if (frame > SETTLING_FRAMES && (now - last) * 1e3 > longest) {
                    longest = (now - last) * 1e3;
                    worstFrame = frame;
                }
                if (frame > SETTLING_FRAMES && (now - last) * 1e3 > LONG_FRAME_MS) {
                    ++longFrames;
                }
                if (boardFrame == 0 && cardMeshes >= 0 && stats.meshInstances > cardMeshes) {
                    boardFrame = frame;
                }
                if (boardFrame != 0 && frame <= boardFrame + 1) {
                    boardLongest = std::max(boardLongest, (now - last) * 1e3);
                }
                cardMeshes = boardFrame == 0 ? stats.meshInstances : cardMeshes;
                last = now;
            };
            if (frontend::runWindow(session.engine(), options) != 0) {
                state.SkipWithError("no offscreen window");
                return;
            }
            worst.push_back(longest);
            overLong.push_back(longFrames);
            boardStart.push_back(boardLongest);
        }
        state.SetIterationTime(median(worst) / 1e3);
    }
    state.counters["game_worst_frame_ms"] = median(worst);
    state.counters["board_first_frames_ms"] = median(boardStart);
    // One long frame may be the machine's, not the game's: how many there are tells them apart.
    state.counters["frames_over_20_ms"] = median(overLong);
    state.SetLabel("last round's at frame " + std::to_string(worstFrame));
    if (!driverGiven) {
        unsetenv("SDL_AUDIODRIVER");
    }
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_MusicStartWorstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
