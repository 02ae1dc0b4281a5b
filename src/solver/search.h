#pragma once
// A breadth-first search for a shortest win from one state of play, advanced in slices so that
// the game can spread it over frames; solve() runs one to the end from the level's start.

#include "solver/level_model.h"
#include "solver/search_state.h"
#include "solver/solver.h"
#include "solver/state_table.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

namespace solver {

class Search final {
public:
    // `model` must outlive the search.
    Search(const LevelModel& model, const SearchState& start, const SolveOptions& options = {});

    // Expands at most `maxStates` more states, and stops sooner once `maxWork` units of work have
    // been spent (see workOfOneMove); true once the search is over and result() says how it ended.
    bool advance(std::size_t maxStates, std::size_t maxWork = std::numeric_limits<std::size_t>::max());
    // What the rules cost to play one step or wait of this level, in units of work: the frames a
    // move runs visit every timer and every character, so a board of 32 timers pays some thirty
    // times what a board of one character does for each state. A slice bounded in work is
    // bounded in time on every board, where one bounded in states is not.
    std::size_t workOfOneMove() const { return workOfOneMove_; }
    bool done() const { return done_; }
    // The verdict, once done; before that, the states seen so far.
    const SolveResult& result() const { return result_; }

private:
    enum class Phase : std::uint8_t { Waits, Steps };

    void startLayer();
    void endLayer();
    void finish(SolveResult::Verdict verdict);
    // The number of `state` if it has been seen; its packed key and hash are kept for add().
    std::optional<std::uint32_t> seen(const SearchState& state);
    // Adds the state seen() last looked up and did not find; returns its number.
    std::uint32_t add(std::uint32_t parent, std::uint8_t move, int frames, bool byWait);
    std::uint64_t paths(std::uint32_t i) const;
    bool full() const { return table_.size() >= stateCap_; }
    bool expandWaits(std::uint32_t i);
    bool expandSteps(std::uint32_t i);
    // `next`, reached from state `i` by `move` (a step, or a wait of `frames`), joins the table
    // unless it is a dead end; `paths` more shortest paths reach it, counted in `via` where it is
    // new or lies at or beyond `countedFrom`, past which it belongs to the layer under way. False
    // when the table is full.
    bool reach(std::uint32_t i, const SearchState& next, std::uint8_t move, int frames, std::uint64_t paths,
               std::vector<std::uint64_t>& via, std::size_t countedFrom);
    std::vector<Move> pathTo(std::uint32_t i) const;

    const LevelModel& model_;
    SolveOptions options_;
    StateLayout layout_;
    StateTable table_;
    // The fewer of maxStates and the states maxBytes holds.
    std::size_t stateCap_ = 0;
    std::size_t workOfOneMove_ = 1;
    // Work spent in the slice that runs.
    std::size_t work_ = 0;
    std::vector<std::uint64_t> key_;
    std::uint64_t keyHash_ = 0;
    std::vector<std::uint32_t> parent_;
    std::vector<std::uint8_t> move_;
    // Shortest paths to each state ending in a step and ending in a wait (a wait never follows a
    // wait: two waits in a row are one longer wait).
    std::vector<std::uint64_t> viaStep_;
    std::vector<std::uint64_t> viaWait_;
    std::unordered_map<std::uint32_t, int> waitFrames_;
    std::uint64_t wins_ = 0;
    std::uint32_t winner_ = 0;
    Direction winningDirection_ = Direction::Left;

    // Layer by layer: the states first reached after `depth_` steps sit in [layerBegin_, movedEnd_)
    // when reached by a step, and in [movedEnd_, layerEnd_) when reached by a wait after one.
    int depth_ = 0;
    std::size_t layerBegin_ = 0;
    std::size_t movedEnd_ = 0;
    std::size_t layerEnd_ = 0;
    std::size_t next_ = 0;
    Phase phase_ = Phase::Steps;
    bool done_ = false;
    SolveResult result_;
};

}  // namespace solver
