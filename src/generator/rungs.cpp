/*
 * Builds the ladder as one table and hands out entries by rung number. Each entry pairs several
 * walk recipes with one set of targets and three search limits. The recipes start from a grid
 * size, a character count and a cube count, and a small lambda then adds the special features. The
 * table is filled once and only read afterwards.
 */
#include "generator/rungs.h"

#include <algorithm>
#include <array>

namespace generator {

namespace {

// Settings not named here keep their WalkSettings defaults.
WalkSettings walk(int width, int height, int characters, int cubes) {
    WalkSettings settings;
    settings.width = width;
    settings.height = height;
    settings.characters = characters;
    settings.cubes = cubes;
    return settings;
}

// The settings come in by value, so the change edits a copy and the result can stand directly
// inside a braced list.
template <class Change>
WalkSettings with(WalkSettings settings, Change change) {
    change(settings);
    return settings;
}

// Rung 1 is like the first chapter's early levels (a dozen steps on one character, nothing
// special); each rung after it adds kinds, characters and length, and asks more of the opening.
std::array<Rung, LAST_RUNG> makeLadder() {
    std::array<Rung, LAST_RUNG> ladder{};
    // The braces fill Rung and RungTargets by position, so reordering fields in either struct
    // would shift these numbers without an error. Here a board needs 8 to 12 steps and at most 2
    // solutions, with no minimum of states, no losing share (0/1) and 1 first step. Then come
    // 20,000 states, 40 candidates and no climbs.
    ladder[0] = {{walk(4, 4, 1, 12), walk(5, 4, 1, 14)}, {8, 12, 2, 0, 0, 1, 1}, 20'000, 40, 0};
    ladder[1] = {{with(walk(5, 5, 1, 18), [](WalkSettings& s) { s.doubles = 1; }),
                  with(walk(5, 5, 1, 19), [](WalkSettings& s) { s.doubles = 2; })},
                 {13, 16, 2, 0, 0, 1, 1}, 20'000, 40, 0};
    // The first rung to ask for losing openings: at least 1/3 of the first steps, with 2 or more
    // first steps to choose from.
    ladder[2] = {{with(walk(5, 6, 1, 22), [](WalkSettings& s) { s.doubles = 1; s.bridges = 1; }),
                  with(walk(5, 6, 1, 22), [](WalkSettings& s) { s.bridges = 1; s.sections = 1; }),
                  with(walk(5, 5, 2, 16), [](WalkSettings& s) { s.togetherPercent = 50; })},
                 {17, 19, 2, 20, 1, 3, 2}, 50'000, 60, 0};
    ladder[3] = {{with(walk(5, 6, 1, 24), [](WalkSettings& s) { s.doubles = 1; s.transfers = 1; }),
                  with(walk(5, 6, 2, 24), [](WalkSettings& s) { s.doubles = 1; s.togetherPercent = 50; }),
                  with(walk(5, 6, 1, 22), [](WalkSettings& s) { s.sections = 1; s.transfers = 1; })},
                 {20, 21, 2, 50, 1, 3, 2}, 80'000, 60, 0};
    // Climbs begin here, with 4, and the losing share rises to 1/2.
    ladder[4] = {{with(walk(5, 6, 2, 26), [](WalkSettings& s) { s.locks = 1; s.togetherPercent = 35; }),
                  with(walk(5, 6, 2, 24), [](WalkSettings& s) { s.transfers = 1; s.locks = 1; s.togetherPercent = 35; }),
                  with(walk(5, 6, 1, 24), [](WalkSettings& s) { s.doubles = 1; s.removers = 1; s.decoys = 3; })},
                 {22, 23, 2, 100, 1, 2, 2}, 80'000, 80, 4};
    ladder[5] = {{with(walk(6, 6, 2, 28), [](WalkSettings& s) { s.locks = 1; s.timers = 1; s.togetherPercent = 35; }),
                  with(walk(6, 6, 1, 28), [](WalkSettings& s) { s.doubles = 1; s.bridges = 1; s.removers = 1; }),
                  with(walk(6, 6, 1, 24), [](WalkSettings& s) { s.sections = 1; s.hiddenCharacters = 1; s.locks = 1; })},
                 {24, 25, 2, 300, 1, 2, 2}, 80'000, 80, 6};
    // The step ranges leave no gap from rung to rung, but from here on some touch: 28 steps fits
    // this rung and the next, and 30 fits the next two.
    ladder[6] = {{with(walk(6, 7, 2, 36), [](WalkSettings& s) { s.doubles = 1; s.locks = 2; s.togetherPercent = 40; }),
                  with(walk(6, 7, 1, 36), [](WalkSettings& s) { s.doubles = 2; s.removers = 2; s.walkedLinks = 2; s.decoys = 1; }),
                  with(walk(6, 7, 1, 38), [](WalkSettings& s) { s.doubles = 2; s.transfers = 2; })},
                 {26, 28, 2, 1'000, 1, 2, 2}, 80'000, 300, 8};
    // The losing share is now 2/3 with at least 3 first steps, so with exactly three, two must
    // lose.
    ladder[7] = {{with(walk(6, 7, 2, 38), [](WalkSettings& s) { s.transfers = 2; s.locks = 1; s.togetherPercent = 35; }),
                  with(walk(6, 7, 2, 30), [](WalkSettings& s) { s.locks = 1; s.timers = 1; s.race = true; s.togetherPercent = 30; }),
                  with(walk(7, 8, 2, 44), [](WalkSettings& s) {
                      s.doubles = 1; s.locks = 1; s.removers = 1; s.walkedLinks = 2; s.togetherPercent = 35; })},
                 {28, 30, 2, 2'500, 2, 3, 3}, 80'000, 400, 12};
    ladder[8] = {{with(walk(7, 8, 3, 50), [](WalkSettings& s) { s.doubles = 1; s.transfers = 1; s.locks = 2; s.togetherPercent = 40; }),
                  with(walk(7, 8, 3, 44), [](WalkSettings& s) { s.locks = 2; s.timers = 1; s.race = true; s.togetherPercent = 30; }),
                  with(walk(7, 8, 2, 44), [](WalkSettings& s) {
                      s.doubles = 1; s.transfers = 1; s.locks = 1; s.removers = 1; s.togetherPercent = 40; })},
                 {30, 32, 2, 5'000, 2, 3, 3}, 80'000, 500, 16};
    // This range spans 33 to 44 steps, far wider than those below it. Fewer candidates are tried
    // than on the rung before, 400 against 500, but the climbs go up from 16 to 24.
    ladder[9] = {{with(walk(7, 9, 3, 58), [](WalkSettings& s) { s.doubles = 1; s.transfers = 2; s.locks = 2; s.togetherPercent = 45; }),
                  with(walk(7, 8, 1, 48), [](WalkSettings& s) { s.doubles = 2; s.bridges = 1; s.transfers = 1; s.removers = 1; }),
                  with(walk(7, 8, 2, 52), [](WalkSettings& s) {
                      s.doubles = 1; s.transfers = 1; s.locks = 1; s.removers = 1; s.togetherPercent = 40; })},
                 {33, 44, 2, 8'000, 2, 3, 3}, 80'000, 400, 24};
    return ladder;
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const Rung& rung(int number) {
    static const std::array<Rung, LAST_RUNG> LADDER = makeLadder();
    // Clamping comes before the subtraction, so the index stays inside the array: 0 becomes rung 1
    // and index 0, and 15 becomes rung 10 and index 9.
    return LADDER[static_cast<std::size_t>(std::clamp(number, FIRST_RUNG, LAST_RUNG) - FIRST_RUNG)];
}

}  // namespace generator
