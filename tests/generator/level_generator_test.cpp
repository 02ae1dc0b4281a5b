// Generated levels: the same bytes for a date or seed on every platform (a table of their SHA-256,
// which the WebAssembly run holds too), every level proven (by a fresh search, by the checker's
// validator and, for one level a rung, by the game itself replaying the win), only the kinds a
// rung allows, and a curve that rises with the rung. The counts here are a sample that fits the
// test suite under AddressSanitizer (a release build can be given more, below);
// bench/generator_bench.cpp runs 1,000 seeds on every rung.
#include "tools/check_stage.h"

#include "board/cell_code.h"
#include "board/cube_kinds.h"
#include "data/level_validator.h"
#include "check/replay.h"
#include "generator/daily_date.h"
#include "generator/level_generator.h"
#include "generator/level_text.h"
#include "generator/rungs.h"
#include "support/case_name.h"
#include "support/sha256.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

solver::Timing& timing() { return test::gameTiming(); }

test::Grid rowsOf(const data::LevelDO& level) {
    test::Grid rows;
    for (const data::LevelRowDO& row : level.level) {
        rows.push_back(row.row);
    }
    return rows;
}

// The kinds a rung's walks can place, and the double cube its climb can make.
std::set<std::string> kindsOf(const generator::Rung& rung) {
    namespace kind = board::kind;
    std::set<std::string> kinds = {std::string(kind::ORDINARY), std::string(kind::FINISH)};
    for (const generator::WalkSettings& walk : rung.walks) {
        const auto allow = [&](int count, std::initializer_list<std::string_view> codes) {
            for (std::string_view code : codes) {
                if (count > 0) {
                    kinds.insert(std::string(code));
                }
            }
        };
        allow(walk.doubles + rung.climbs, {kind::DOUBLE});
        allow(walk.bridges, {kind::BRIDGE, kind::BRIDGE_CREATED});
        allow(walk.sections, {kind::NEW_SECTION});
        allow(walk.transfers, {kind::TRANSFER, kind::TRANSFER_DESTINATION});
        allow(walk.locks, {kind::LOCK});
        allow(walk.removers, {kind::REMOVER});
        allow(walk.timers, {kind::TIMER});
    }
    return kinds;
}

struct Characters {
    int count = 0;
    std::set<std::string> kinds;
};

Characters charactersAndKinds(const data::LevelDO& level) {
    Characters found;
    for (const data::LevelRowDO& row : level.level) {
        for (const std::string& code : row.row) {
            const std::string kind = board::cellKind(code);
            if (kind == board::kind::CHARACTER) {
                ++found.count;
            } else if (kind != board::kind::EMPTY) {
                found.kinds.insert(kind);
            }
        }
    }
    return found;
}

struct HashCase {
    const char* name;      // the date, or the seed's name
    std::uint64_t seed;
    int rung;
    const char* sha256;
};

void PrintTo(const HashCase& row, std::ostream* out) { *out << row.name; }

class LevelHashes : public ::testing::TestWithParam<HashCase> {};

TEST_P(LevelHashes, AreTheSameBytesEverywhere) {
    const HashCase& row = GetParam();
    const generator::GeneratedLevel level = generator::generate(row.seed, row.rung, timing());
    EXPECT_EQ(test::sha256Hex(generator::levelText(level.level)), row.sha256) << generator::levelText(level.level);
}

// A week of daily levels (Monday 2027-02-01 to Sunday), and seeds for the rungs no day has.
INSTANTIATE_TEST_SUITE_P(
    DatesAndSeeds, LevelHashes,
    ::testing::Values(
        HashCase{"2027-02-01", 20270201, 1, "f1b8a645debcf1b145c585d90f0834c27533d78e760e6ead6f5be65d67b315a1"},
        HashCase{"2027-02-02", 20270202, 2, "d85dd09a3353aed4b117c17e090e6623aa1512db0e9fe938e37e44cc2b9c4dbf"},
        HashCase{"2027-02-03", 20270203, 4, "40dcd5b4a1981275f33f98f61591a2947cf55309b2e19d1de5d3023cecb86011"},
        HashCase{"2027-02-04", 20270204, 5, "b78dff0666909c79a935b51a635e8fe5e3f6b1565cac568bbad6e328a5fc1ba3"},
        HashCase{"2027-02-05", 20270205, 6, "cfba9d1a0d6e19b913b931ffb5d6dacddee8f57cb7201728d2bf3a8b4170b374"},
        HashCase{"2027-02-06", 20270206, 8, "d1eccd962daa6060335efa401487706456c0250a6f6a97a5cf11d1b6cba06b34"},
        HashCase{"2027-02-07", 20270207, 10, "099b39371b326a448243996b41eb709de161f95c0d3e9d88bbe6aae3f015cd97"},
        HashCase{"seed 3 rung 3", 3, 3, "b4512b5b745f12cfb89560e6536cfd4e85566c1565496ed472dc8b26c1ac8a41"},
        HashCase{"seed 7 rung 7", 7, 7, "eafd814d16bc89fde809fa0f81220b32b0b2c051c1a757a2478ff6669cd59f71"},
        HashCase{"seed 9 rung 9", 9, 9, "bbd23d0070d9f870825c533b72fb15bfd1f32add5ac79deab10c2380d7d3b504"}),
    [](const auto& row) { return test::caseName(row.param.name); });

TEST(LevelHashes, TheDailyTableRowsAreTheirDatesSeedAndRung) {
    for (const char* date : {"2027-02-01", "2027-02-04", "2027-02-07"}) {
        const generator::DailyDate day = *generator::readDailyDate(date).date;
        const std::uint64_t seed = generator::dailySeed(day);
        EXPECT_EQ(std::to_string(seed), std::string(date).erase(7, 1).erase(4, 1));
        EXPECT_EQ(generator::dailyRung(day), day.day == 1 ? 1 : day.day == 4 ? 5 : 10) << date;
    }
}

// A count of the environment's, for a run that affords more than the test suite: a release build
// runs the soundness over STEPFALL_GENERATOR_SOUND_SEEDS seeds a rung, the first
// STEPFALL_GENERATOR_REPLAYS of them replayed in the game.
int countFromEnvironment(const char* name, int otherwise) {
    const char* text = std::getenv(name);
    const int count = text != nullptr ? std::atoi(text) : 0;
    return count > 0 ? count : otherwise;
}

// Seeds a rung's soundness is tried on: the cheap rungs many, the dear ones a few, the top one once.
int soundSeeds(int rung) {
    return countFromEnvironment("STEPFALL_GENERATOR_SOUND_SEEDS", rung <= 6 ? 16 : rung < generator::LAST_RUNG ? 2 : 1);
}
int replayedSeeds() { return countFromEnvironment("STEPFALL_GENERATOR_REPLAYS", 1); }

class GeneratedLevels : public ::testing::TestWithParam<int> {};

TEST_P(GeneratedLevels, AreProvenWithTheRungsKindsAndWonByTheGame) {
    const int rungNumber = GetParam();
    const generator::Rung& rung = generator::rung(rungNumber);
    const std::set<std::string> allowed = kindsOf(rung);
    for (int seed = 1; seed <= soundSeeds(rungNumber); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const generator::GeneratedLevel level = generator::generate(static_cast<std::uint64_t>(seed), rungNumber, timing());
        const std::string text = generator::levelText(level.level);
        const data::ValidatedLevel validated = data::validateLevel("Levels/1", text);
        ASSERT_TRUE(validated.level.has_value()) << text;
        EXPECT_TRUE(validated.findings.errors.empty() && validated.findings.warnings.empty()) << text;

        solver::SolveOptions options;
        options.solutionsWanted = 3;
        const solver::SolveResult fresh = solver::solve(solver::buildLevelModel(1, *validated.level, timing()), options);
        ASSERT_EQ(fresh.verdict, solver::SolveResult::Verdict::Solved) << text;
        EXPECT_EQ(fresh.steps, level.steps);
        EXPECT_EQ(fresh.solutions, level.solutions);
        EXPECT_LE(fresh.solutions, 2u) << "one or at most two shortest ways";
        EXPECT_EQ(fresh.moves, level.solution);

        const Characters found = charactersAndKinds(level.level);
        EXPECT_GE(found.count, 1);
        for (const std::string& kind : found.kinds) {
            EXPECT_TRUE(allowed.count(kind) == 1) << "rung " << rungNumber << " has no '" << kind << "': " << text;
        }
        if (seed <= replayedSeeds()) {
            const test::LevelPack pack({rowsOf(level.level)});
            const check::Replayer replayer(STEPFALL_CONTENT_DIR, pack.path(), solver::Timing::FRAME_TIME);
            const check::ReplayResult replay = replayer.replay(1, level.solution, test::modelOf(pack.path(), 1, timing()).step);
            EXPECT_TRUE(replay.confirmed) << replay.detail << '\n' << text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRung, GeneratedLevels, ::testing::Range(generator::FIRST_RUNG, generator::LAST_RUNG + 1),
                         [](const auto& row) { return "Rung" + std::to_string(row.param); });

TEST(GeneratedLevels, ComeAsOneWhetherMadeAtOnceOrACandidateAtATime) {
    const generator::GeneratedLevel whole = generator::generate(42, 6, timing());
    generator::LevelGeneration sliced(42, 6, timing());
    int calls = 0;
    while (!sliced.advance()) {
        ++calls;
    }
    EXPECT_EQ(calls + 1, sliced.candidatesTried());
    EXPECT_EQ(sliced.result().candidate + 1, sliced.candidatesTried());
    EXPECT_EQ(generator::levelText(sliced.result().level), generator::levelText(whole.level));
    EXPECT_TRUE(sliced.advance()) << "a finished generation stays finished";
}

TEST(GeneratedLevels, DifferFromSeedToSeed) {
    std::set<std::string> texts;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        texts.insert(generator::levelText(generator::generate(seed, 4, timing()).level));
    }
    EXPECT_EQ(texts.size(), 12u);
}

// The curve over the rungs a test run can afford, nine seeds each; bench/generator_bench.cpp
// measures every rung over 1,000 seeds, the top ones against levels 46 to 60.
constexpr int CURVE_SEEDS = 9;
constexpr int CURVE_TOP_RUNG = 6;

struct RungFigures {
    int medianSteps = 0;
    double lostShare = 0.0;   // over every first step of the rung's levels together
};

TEST(GeneratedLevels, GrowLongerAndLessForgivingRungByRung) {
    std::vector<RungFigures> curve;
    for (int rung = generator::FIRST_RUNG; rung <= CURVE_TOP_RUNG; ++rung) {
        std::vector<int> steps;
        int taken = 0;
        int lost = 0;
        for (int seed = 101; seed < 101 + CURVE_SEEDS; ++seed) {
            const generator::GeneratedLevel level = generator::generate(static_cast<std::uint64_t>(seed), rung, timing());
            steps.push_back(level.steps);
            taken += level.firstSteps.taken;
            lost += level.firstSteps.lost;
        }
        std::sort(steps.begin(), steps.end());
        curve.push_back({steps[steps.size() / 2], static_cast<double>(lost) / taken});
    }
    for (std::size_t r = 1; r < curve.size(); ++r) {
        EXPECT_GT(curve[r].medianSteps, curve[r - 1].medianSteps) << "rung " << r + 1;
    }
    EXPECT_GT(curve.back().lostShare, curve.front().lostShare);
    EXPECT_GT(curve[3].lostShare, curve[0].lostShare) << "rung 4 against rung 1";
}

}  // namespace
