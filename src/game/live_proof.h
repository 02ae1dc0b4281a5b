#pragma once
// The editor's live proof: after every edit the solver searches the level again, a slice a frame
// so that no frame waits for it, and says whether it can be won, in how many steps and ways, and
// how many of the first steps lose; or why it cannot be judged (the layout's first fault, in the
// checker's words, or a search too large to finish).

#include "data/level_do.h"
#include "solver/level_model.h"
#include "solver/search.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace solver {
class Timing;
}

namespace game {

struct ProofResult {
    enum class Kind : std::uint8_t { Searching, Solvable, Unsolvable, Fault, TooLarge };
    Kind kind = Kind::Searching;
    int steps = 0;
    // The distinct shortest ways, counted up to LiveProof::WAYS_COUNTED.
    std::uint64_t ways = 0;
    // Of the first steps that do not lose at once, how many leave no win.
    int lost = 0;
    int first = 0;
    std::string fault;

    friend bool operator==(const ProofResult&, const ProofResult&) = default;
};

class LiveProof {
public:
    static constexpr std::uint64_t WAYS_COUNTED = 3;

    // `timing` must outlive the proof. Each slice expands at most `statesPerSlice` states; a
    // search beyond `maxStates` is too large.
    LiveProof(solver::Timing& timing, std::size_t statesPerSlice = 2000, std::size_t maxStates = 2'000'000);
    ~LiveProof();

    // Starts again on `level`, dropping whatever the last proof had found.
    void prove(const data::LevelDO& level);
    // One slice; true when this slice decided the result.
    bool advance();
    bool searching() const { return result_.kind == ProofResult::Kind::Searching; }
    const ProofResult& result() const { return result_; }

private:
    void startFirstSteps();
    bool nextFirstStep();
    void decide(ProofResult::Kind kind);

    solver::Timing& timing_;
    std::size_t statesPerSlice_;
    std::size_t maxStates_;
    std::unique_ptr<solver::LevelModel> model_;
    std::unique_ptr<solver::Search> search_;
    // The first steps still to be searched on from, and whether the main search is done.
    std::vector<solver::SearchState> openings_;
    bool main_ = true;
    ProofResult found_;
    ProofResult result_;
};

// The line --trace prints for a decided result ("proof 12 solvable 7 1 0/2"), or nothing while
// the search goes on.
std::optional<std::string> proofTraceLine(std::uint64_t frame, const ProofResult& result);

}  // namespace game
