// The hint's search on every shipped level: from the start and from every state along one
// shortest solution, a search for one shortest win (its first move is the hint). Per level the
// worst and the median time of those searches; at the end the same over every level.
#include "data/level_validator.h"
#include "check/measure_timing.h"
#include "data/level_controller.h"
#include "engine/resources.h"
#include "solver/search.h"
#include "solver/step_rules.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

struct HintLevel {
    solver::LevelModel model;
    // The start, then the state after each move of one shortest solution but the winning one.
    std::vector<solver::SearchState> along;
};

// Counts upwards from 1 and stops at the first number without a resource, so the levels must be
// numbered without gaps: with 1, 2 and 4 present the result is 2.
int shippedLevelCount() {
    int count = 0;
    const engine::Resources resources(STEPFALL_CONTENT_DIR, std::nullopt);
    while (resources.has(data::LevelController::levelResource(count + 1))) {
        ++count;
    }
    return count;
}

HintLevel hintLevel(int level) {
    static const auto timing = check::measureGameTiming(STEPFALL_CONTENT_DIR, std::nullopt);
    const engine::Resources resources(STEPFALL_CONTENT_DIR, std::nullopt);
    const std::string resource = data::LevelController::levelResource(level);
    // The validated level is dereferenced without a test, so the resource must exist and pass
    // validation.
    HintLevel out{solver::buildLevelModel(level, *data::validateLevel(resource, resources.text(resource)).level, *timing), {}};
    const solver::SolveResult solution = solver::solve(out.model);
    solver::SearchState state = solver::initialState(out.model);
    out.along.push_back(state);
    // Stops before the last move, since no hint is needed once the level is won. Five moves give
    // five states: the start and four more. Writing m + 1 < size() instead of m < size() - 1
    // matters when there are no moves, where the unsigned subtraction would wrap; then only the
    // start is kept.
    for (std::size_t m = 0; m + 1 < solution.moves.size(); ++m) {
        const solver::Move& move = solution.moves[m];
        // The successor is written to a separate state, because the rules read the old state while
        // filling in the new one. A wait is replayed by its number of frames, any other move by
        // its direction.
        solver::SearchState next;
        if (move.kind == solver::Move::Kind::Wait) {
            solver::applyWait(out.model, state, move.frames, next);
        } else {
            solver::applyStep(out.model, state, move.direction, next);
        }
        state = next;
        out.along.push_back(state);
    }
    return out;
}

const HintLevel& cachedLevel(int level) {
    // A map's nodes do not move when others are added, so the references handed out stay valid
    // while further levels are cached. The per-level benchmarks and the one over all levels share
    // these entries.
    static std::map<int, HintLevel> levels;
    auto found = levels.find(level);
    if (found == levels.end()) {
        found = levels.emplace(level, hintLevel(level)).first;
    }
    return found->second;
}

double hintSeconds(const HintLevel& level, const solver::SearchState& from) {
    solver::SolveOptions options;
    // The search may stop at one shortest win, as the hint needs only a first move.
    options.solutionsWanted = 1;
    const auto started = std::chrono::steady_clock::now();
    // Setting up the search is part of the measured time. The largest possible budget lets a
    // single advance call carry it to its end, instead of spreading it over slices.
    solver::Search search(level.model, from, options);
    search.advance(std::numeric_limits<std::size_t>::max());
    benchmark::DoNotOptimize(search.result().steps);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// Each state's fastest time over the runs, so that a slow moment of the machine does not count.
void timeHints(const HintLevel& level, std::vector<double>& fastest) {
    // Only the first call, on an empty vector, fills in the maximum, which any real time then
    // beats. Later calls find the size unchanged and keep the earlier minima: runs of 3, 2 and 4
    // ms leave 2 ms.
    fastest.resize(level.along.size(), std::numeric_limits<double>::max());
    for (std::size_t s = 0; s < level.along.size(); ++s) {
        fastest[s] = std::min(fastest[s], hintSeconds(level, level.along[s]));
    }
}

struct Spread {
    double worst = 0.0;
    double median = 0.0;
};

// Needs at least one value. Sorting the copy puts the worst last; with four values the median is
// index 2, the third smallest.
Spread spreadOf(std::vector<double> seconds) {
    std::sort(seconds.begin(), seconds.end());
    return {seconds.back(), seconds[seconds.size() / 2]};
}

void report(benchmark::State& state, const std::vector<double>& seconds) {
    const Spread spread = spreadOf(seconds);
    state.counters["hints"] = static_cast<double>(seconds.size());
    state.counters["worst_ms"] = spread.worst * 1000.0;
    state.counters["median_ms"] = spread.median * 1000.0;
}

void printSpread(const std::string& name, const std::vector<double>& seconds) {
    const Spread spread = spreadOf(seconds);
    std::printf("%-6s %6zu %10.3f %10.3f\n", name.c_str(), seconds.size(), spread.worst * 1000.0, spread.median * 1000.0);
}

void HintOnLevel(benchmark::State& state, int level) {
    const HintLevel& hints = cachedLevel(level);
    std::vector<double> fastest;
    for (auto _ : state) {
        timeHints(hints, fastest);
    }
    report(state, fastest);
}

void HintOnEveryLevel(benchmark::State& state, int levels) {
    std::vector<std::vector<double>> fastest(static_cast<std::size_t>(levels));
    for (auto _ : state) {
        for (int level = 1; level <= levels; ++level) {
            // Building a level on its first use may fall inside this loop, but hintSeconds keeps
            // its own clock, so the reported counters do not include it.
            timeHints(cachedLevel(level), fastest[static_cast<std::size_t>(level - 1)]);
        }
    }
    std::vector<double> all;
    std::printf("The hint's search, the fastest of %lld runs from each state (ms):\n%-6s %6s %10s %10s\n",
                static_cast<long long>(state.iterations()), "level", "hints", "worst", "median");
    for (std::size_t level = 0; level < fastest.size(); ++level) {
        printSpread(std::to_string(level + 1), fastest[level]);
        // States are pooled, not levels, so a level with a long solution weighs more in the
        // overall median than a short one.
        all.insert(all.end(), fastest[level].begin(), fastest[level].end());
    }
    printSpread("all", all);
    report(state, all);
}

// The number of levels is known only at run time, so the benchmarks are registered by this
// initialiser, before main runs them, instead of by the BENCHMARK macro. The content directory is
// therefore read at every start, even when a filter selects none of these benchmarks.
const bool REGISTERED = [] {
    const int levels = shippedLevelCount();
    for (int level = 1; level <= levels; ++level) {
        benchmark::RegisterBenchmark(("HintOnLevel/" + std::to_string(level)).c_str(), HintOnLevel, level)
            ->Unit(benchmark::kMillisecond);
    }
    // Each state is timed three times, and timeHints keeps the fastest.
    benchmark::RegisterBenchmark("HintOnEveryLevel", HintOnEveryLevel, levels)->Unit(benchmark::kMillisecond)->Iterations(3);
    return true;
}();

}  // namespace
