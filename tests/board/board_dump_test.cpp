/*
 * Checks the text dump of the board, read back as a list of lines: one per row, each cell written
 * as its kind and a space, between two equal rules of asterisks.
 */
#include "game/game_script.h"
#include "player/player.h"
#include "support/game_harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string RULE(41, '*');

TEST(BoardDump, ShowsEachCellsKindAndNForAnEmptyCellBetweenTwoRules) {
    test::GameHarness h{test::fixtures("board")};
    h.startLevel(1);
    EXPECT_EQ(h.board(), (std::vector<std::string>{RULE, "o o o o ", "o n o o ", "o o o o ", RULE}));
}

TEST(BoardDump, ACellEmptiedByTheRulesShowsAsN) {
    test::GameHarness h{test::fixtures("board")};
    h.startLevel(7);
    // The cell is emptied through the game's own rules, not by editing the board.
    h.game().breakCube(h.player(0)->pInfo);
    EXPECT_EQ(h.board(), (std::vector<std::string>{RULE, "n o o ", RULE}));
}

TEST(BoardDump, WithoutABoardOnlyTheRulesAreWritten) {
    test::GameHarness h{test::fixtures("board")};
    EXPECT_EQ(h.board(), (std::vector<std::string>{RULE, RULE}));
}

}  // namespace
