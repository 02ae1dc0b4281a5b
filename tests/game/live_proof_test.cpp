/*
 * Runs the live proof on small boards and compares the line it writes for scripts. A proof is
 * started by prove and moved on by advance, one slice at a time, until searching() is false; only
 * then does its result give a trace line. The table checks solvable, unsolvable and faulty boards,
 * and the tests after it check that slice size does not change the answer, that a new board
 * replaces the old search and that a state limit leaves the question open.
 */
#include "game/live_proof.h"

#include "support/case_name.h"
#include "tools/check_stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Needs at least one row, since the width is taken from the first; the rows are expected to be
// equally long.
data::LevelDO levelOf(const test::Grid& rows) {
    data::LevelDO level;
    level.levelNumber = 1;
    for (const auto& row : rows) {
        level.level.push_back({row});
    }
    level.width = static_cast<std::int32_t>(rows.front().size());
    level.height = static_cast<std::int32_t>(rows.size());
    return level;
}

// Runs slices until the proof is decided; the slices it took.
int proveToTheEnd(game::LiveProof& proof, const data::LevelDO& level) {
    // Only starts the proof. A board with a fault may be decided right here, in which case the
    // loop does not run.
    proof.prove(level);
    int slices = 0;
    while (proof.searching()) {
        proof.advance();
        ++slices;
    }
    return slices;
}

struct ProofCase {
    const char* about;
    test::Grid rows;
    // For a solvable board the numbers are the steps, the ways to solve it, and the losing first
    // steps out of all first steps. A full 3 by 3 board has nine cells and so takes 8 steps.
    const char* trace;
};

class LiveProofResults : public testing::TestWithParam<ProofCase> {};

TEST_P(LiveProofResults, AreTracedAsScriptsReadThem) {
    game::LiveProof proof(test::gameTiming());
    proveToTheEnd(proof, levelOf(GetParam().rows));
    // The 7 is a label that comes back in the line. An undecided search would show as
    // "(searching)" instead of failing on an empty optional.
    EXPECT_EQ(game::proofTraceLine(7, proof.result()).value_or("(searching)"), GetParam().trace);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, LiveProofResults,
    testing::Values(
        ProofCase{"a straight walk", {{"p", "o", "f"}}, "proof 7 solvable 2 1 0/1"},
        ProofCase{"two ways across a square", {{"p", "o", "o"}, {"o", "o", "o"}, {"o", "o", "f"}}, "proof 7 solvable 8 2 0/2"},
        ProofCase{"a first step that loses", {{"p", "o", "o"}, {"o", "o", "f"}}, "proof 7 solvable 5 1 1/2"},
        ProofCase{"every first step loses", {{"o", "p", "o"}, {"e", "e", "f"}}, "proof 7 unsolvable"},
        ProofCase{"a cube that stays behind", {{"f", "p", "o"}}, "proof 7 unsolvable"},
        ProofCase{"no finish", {{"p", "o"}}, "proof 7 fault the level has no finish cube 'f'"},
        ProofCase{"no character", {{"o", "f"}}, "proof 7 fault the level has no character 'p'"},
        ProofCase{"a transfer without its destination", {{"p", "t_01", "f"}},
                  "proof 7 fault row 0, column 1: the transfer has no destination 'td' number 1"}),
    [](const auto& one) { return test::caseName(one.param.about); });

TEST(LiveProof, SlicesOfOneStateFindWhatOneLongSearchFinds) {
    const data::LevelDO level = levelOf({{"p", "o", "o", "o"}, {"o", "o", "o", "o"}, {"o", "o", "o", "f"}});
    // A budget far larger than this board needs, so each search fits in one slice: one for the
    // board and one for each of the two first steps, three in all.
    game::LiveProof whole(test::gameTiming(), 1'000'000);
    EXPECT_EQ(proveToTheEnd(whole, level), 1 + 2) << "the search and one for each first step that goes on";
    EXPECT_EQ(game::proofTraceLine(0, whole.result()), "proof 0 solvable 11 3 0/2");
    // One state per slice stops the search as often as possible, so whatever it must remember
    // between slices is put to the test.
    game::LiveProof sliced(test::gameTiming(), 1);
    EXPECT_GT(proveToTheEnd(sliced, level), 20);
    EXPECT_EQ(sliced.result(), whole.result());
    // Without this the comparison above would also hold for two proofs that both failed to decide.
    EXPECT_EQ(sliced.result().kind, game::ProofResult::Kind::Solvable);
}

TEST(LiveProof, AnEditStartsAfreshAndTheOldSearchIsForgotten) {
    game::LiveProof proof(test::gameTiming(), 1);
    proof.prove(levelOf({{"p", "o", "o", "o", "o", "o", "f"}}));
    // One state is too little for seven cells, so the search is still open when the next board
    // arrives.
    proof.advance();
    ASSERT_TRUE(proof.searching());
    EXPECT_EQ(game::proofTraceLine(3, proof.result()), std::nullopt);
    // The new board is solved in 1 step and the old one would take 6, so anything left over from
    // the old search would show in the line.
    proveToTheEnd(proof, levelOf({{"p", "f"}}));
    EXPECT_EQ(game::proofTraceLine(3, proof.result()), "proof 3 solvable 1 1 0/1");
}

TEST(LiveProof, ASearchPastTheStateLimitIsUndecided) {
    // Ten states a slice but three in total. The board has twelve cells, so the limit comes first,
    // and the answer is "undecided", not "unsolvable".
    game::LiveProof proof(test::gameTiming(), 10, 3);
    proveToTheEnd(proof, levelOf({{"p", "o", "o", "o"}, {"o", "o", "o", "o"}, {"o", "o", "o", "f"}}));
    EXPECT_EQ(game::proofTraceLine(0, proof.result()), "proof 0 undecided");
}

}  // namespace
