// The level generator on every rung: the time to a proven level on one core, and the measured
// curve (the shortest steps, the states the search needed, the share of first steps that leave no
// win), each over a fixed set of seeds. STEPFALL_GENERATOR_SEEDS sets how many a rung (default
// 1,000), STEPFALL_GENERATOR_FIRST_RUNG the lowest rung measured; STEPFALL_GENERATOR_CSV=FILE also writes every level's figures, one line each, for the
// plot (tools/levels/difficulty.py rungs).
#include "check/measure_timing.h"
#include "generator/level_generator.h"
#include "generator/rungs.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int DEFAULT_SEEDS = 1000;

// Unset, non-numeric, zero and negative values all end in the default: atoi gives 0 for text such
// as "abc", and anything not above 0 becomes 1000. Every measured rung therefore has at least one
// run, which median and max_element below depend on.
int seedCount() {
    const char* text = std::getenv("STEPFALL_GENERATOR_SEEDS");
    const int count = text != nullptr ? std::atoi(text) : DEFAULT_SEEDS;
    return count > 0 ? count : DEFAULT_SEEDS;
}

// STEPFALL_GENERATOR_FIRST_RUNG=R leaves out the rungs below R.
int firstRung() {
    const char* text = std::getenv("STEPFALL_GENERATOR_FIRST_RUNG");
    // The upper bound keeps at least the last rung in the run, however large the number given.
    return std::clamp(text != nullptr ? std::atoi(text) : generator::FIRST_RUNG, generator::FIRST_RUNG, generator::LAST_RUNG);
}

solver::Timing& timing() {
    // Measured on the first call and kept for the life of the process, so every seed of every rung
    // is generated against the same timing.
    static const auto measured = check::measureGameTiming(STEPFALL_CONTENT_DIR, std::nullopt);
    return *measured;
}

struct Made {
    double milliseconds = 0.0;
    generator::GeneratedLevel level;
};

// Takes a copy, so sorting leaves the caller's order alone. For an even count it picks the upper
// of the two middle values: of 1000 it returns index 500, the 501st smallest. The vector must not
// be empty.
template <class T>
T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double lostShare(const generator::GeneratedLevel& level) {
    // A level with no first steps taken counts as 0 instead of dividing by zero. The cast comes
    // before the division, so 1 lost of 4 gives 0.25.
    return level.firstSteps.taken == 0 ? 0.0 : static_cast<double>(level.firstSteps.lost) / level.firstSteps.taken;
}

void GenerateEveryRung(benchmark::State& state) {
    const int seeds = seedCount();
    // Indexed by rung - 1. Rungs below firstRung() keep an empty vector, which is never read
    // because the printing loop starts at the same rung.
    std::vector<std::vector<Made>> made(generator::LAST_RUNG);
    for (auto _ : state) {
        for (int rung = firstRung(); rung <= generator::LAST_RUNG; ++rung) {
            std::vector<Made>& runs = made[static_cast<std::size_t>(rung - 1)];
            // A repeated pass replaces the rung's runs, so the figures cover exactly one run per
            // seed.
            runs.clear();
            for (int seed = 1; seed <= seeds; ++seed) {
                // Each level has its own clock, because the library's timer only sees the whole
                // pass over all rungs and seeds.
                const auto started = std::chrono::steady_clock::now();
                Made one{0.0, generator::generate(static_cast<std::uint64_t>(seed), rung, timing())};
                one.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
                benchmark::DoNotOptimize(one.level.steps);
                runs.push_back(std::move(one));
            }
        }
    }
    std::printf("Time to a proven level and the measured curve, %d seeds a rung:\n", seeds);
    std::printf("%4s %10s %10s %8s %10s %10s %10s %9s %11s\n", "rung", "median ms", "worst ms", "steps", "states",
                "lost share", "all lost", "on target", "candidates");
    const char* csvPath = std::getenv("STEPFALL_GENERATOR_CSV");
    std::ofstream csv;
    if (csvPath != nullptr) {
        // Binary mode keeps each line ending a single byte on every platform, and truncating drops
        // the rows of an earlier run.
        csv.open(csvPath, std::ios::binary | std::ios::trunc);
        csv << "rung,seed,steps,solutions,states,first_steps,dead_first_steps,milliseconds,on_target\n";
    }
    for (int rung = firstRung(); rung <= generator::LAST_RUNG; ++rung) {
        const std::vector<Made>& runs = made[static_cast<std::size_t>(rung - 1)];
        std::vector<double> times;
        std::vector<int> steps;
        std::vector<std::size_t> states;
        std::vector<double> lost;
        std::vector<int> candidates;
        int onTarget = 0;
        // Summed over the rung for the pooled share, which differs from the median of the levels'
        // shares. With 1 lost of 2 in one level and 0 of 8 in another, the shares are 0.5 and 0,
        // but the pooled share is 1 / 10 = 0.1.
        int taken = 0;
        int lostSteps = 0;
        for (std::size_t s = 0; s < runs.size(); ++s) {
            const generator::GeneratedLevel& level = runs[s].level;
            times.push_back(runs[s].milliseconds);
            steps.push_back(level.steps);
            states.push_back(level.states);
            lost.push_back(lostShare(level));
            // Shown as a count starting at one: candidate 0 is reported as 1.
            candidates.push_back(level.candidate + 1);
            onTarget += level.metTargets ? 1 : 0;
            taken += level.firstSteps.taken;
            lostSteps += level.firstSteps.lost;
            // A stream that was never opened still tests true here; the first insertion fails and
            // sets its error state, so later rows are skipped. A file that failed to open tests
            // false from the start.
            if (csv) {
                csv << rung << ',' << s + 1 << ',' << level.steps << ',' << level.solutions << ',' << level.states << ','
                    << level.firstSteps.taken << ',' << level.firstSteps.lost << ',' << runs[s].milliseconds << ','
                    << (level.metTargets ? 1 : 0) << '\n';
            }
        }
        // "all lost": the share over every first step of the rung's levels together.
        std::printf("%4d %10.2f %10.2f %8d %10zu %10.2f %10.3f %8.1f%% %11d\n", rung, median(times),
                    *std::max_element(times.begin(), times.end()), median(steps), median(states), median(lost),
                    taken == 0 ? 0.0 : static_cast<double>(lostSteps) / taken, 100.0 * onTarget / static_cast<double>(runs.size()),
                    median(candidates));
        state.counters["rung" + std::to_string(rung) + "_median_ms"] = median(times);
        state.counters["rung" + std::to_string(rung) + "_worst_ms"] = *std::max_element(times.begin(), times.end());
    }
}

// One pass already covers the full set of seeds. Left to itself, the library would choose the
// number of passes and could call the function, and print the table, more than once.
BENCHMARK(GenerateEveryRung)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
