// Packed states: every field of a state comes back from its words, and states that differ only in
// what no future depends on pack alike.
#include "solver/search_state.h"
#include "tools/check_stage.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Checks how solver::StateLayout turns a SearchState into 64-bit words and back, and what
// solver::initialState puts into a fresh one. The tests build their models from the same
// EVERYTHING grid, so a change to that grid reaches all of them, including the fixed timer and
// character indexes used further down.
solver::Timing& timing() { return test::gameTiming(); }

// A level with a field of every sort: doubles, link groups, destinations, timers, three characters.
const test::Grid EVERYTHING = {
    {"p_01", "d", "b_01", "o_00-b_01", "td01", "t_01", "tm01*__09", "o", "o"},
    {"p_02", "d", "n_02", "o_00-n_02", "td02", "t_02", "tm02*__30-n_02", "o", "f"},
    {"p_03-b_01", "d", "o", "o", "o", "o", "o", "o", "f"},
};

TEST(StateLayoutTest, EveryFieldComesBackFromThePackedWords) {
    const test::LevelPack pack({EVERYTHING});
    const solver::LevelModel model = test::modelOf(pack.path(), 1, timing());
    const solver::StateLayout layout(model);
    // The fixed seed draws the same 500 states on every run, so a failure can be repeated.
    std::mt19937 random(7);
    // pack and unpack get a bare pointer, so the buffer must hold layout.words() words. It is
    // reused between trials, so nothing of the previous state may survive a pack.
    std::vector<std::uint64_t> words(layout.words());
    for (int trial = 0; trial < 500; ++trial) {
        solver::SearchState state;
        for (int cell = 0; cell < model.cellCount; ++cell) {
            if (random() % 2 == 0) {
                state.standing.set(cell);
            }
            // Only doubles can be damaged, but the mark is drawn whether or not the cube still
            // stands.
            if (model.doubles.test(cell) && random() % 2 == 0) {
                state.damaged.set(cell);
            }
        }
        // One bit per link group: three groups would give a mask from 0 to 7. The records below do
        // the same per destination.
        state.opened = random() % (1u << model.groups.size());
        state.records = random() % (1u << model.destinations.size());
        for (std::size_t c = 0; c < model.characters.size(); ++c) {
            state.characters[c] = {static_cast<std::int16_t>(random() % static_cast<unsigned>(model.cellCount)),
                                   random() % 2 == 0, random() % 2 == 0};
        }
        for (std::size_t t = 0; t < model.timers.size(); ++t) {
            const int cell = model.timers[t].cell;
            // The time of a gone timer is not kept by the packing, so anything but 0 here would
            // fail the comparison below. A standing timer gets 0 to 5999.
            state.timerLeft[t] = state.standing.test(cell) ? static_cast<std::int32_t>(random() % 6000) : 0;
        }
        layout.pack(state, words.data());
        const solver::SearchState back = layout.unpack(words.data());
        EXPECT_EQ(back.standing, state.standing);
        EXPECT_EQ(back.damaged, state.damaged);
        EXPECT_EQ(back.opened, state.opened);
        EXPECT_EQ(back.records, state.records);
        for (std::size_t c = 0; c < model.characters.size(); ++c) {
            EXPECT_EQ(back.characters[c].cell, state.characters[c].cell);
            EXPECT_EQ(back.characters[c].locked, state.characters[c].locked);
            EXPECT_EQ(back.characters[c].finished, state.characters[c].finished);
        }
        EXPECT_EQ(back.timerLeft, state.timerLeft);
    }
}

TEST(StateLayoutTest, TheTimeOfAGoneTimerDoesNotTellStatesApart) {
    const test::LevelPack pack({EVERYTHING});
    const solver::LevelModel model = test::modelOf(pack.path(), 1, timing());
    const solver::StateLayout layout(model);
    solver::SearchState gone = solver::initialState(model);
    gone.standing.reset(model.timers[0].cell);
    solver::SearchState later = gone;
    // The other state still carries the time timer 0 started with, so the two differ in this field
    // alone.
    later.timerLeft[0] = 17;
    std::vector<std::uint64_t> a(layout.words());
    std::vector<std::uint64_t> b(layout.words());
    layout.pack(gone, a.data());
    layout.pack(later, b.data());
    EXPECT_EQ(a, b);
}

TEST(InitialStateTest, ShownTimersCountFromTheStartAndHiddenOnesWait) {
    const test::LevelPack pack({EVERYTHING});
    const solver::LevelModel model = test::modelOf(pack.path(), 1, timing());
    const solver::SearchState start = solver::initialState(model);
    // Timer 0 is tm01*__09, which has no link; timer 1 is tm02*__30-n_02, which waits for n_02.
    // Likewise character 2 is p_03-b_01, hidden until b_01 acts.
    EXPECT_EQ(start.timerLeft[0], model.timers[0].frames);
    EXPECT_EQ(start.timerLeft[1], 0);
    EXPECT_TRUE(solver::characterHidden(model, start, 2));
    EXPECT_FALSE(solver::characterHidden(model, start, 0));
}

}  // namespace
