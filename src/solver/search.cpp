/*
 * Searches play breadth first by number of steps, waits costing none, and counts the shortest wins
 * on the way. A layer runs in two passes: waits from the states a step reached, then steps, also
 * from the states those waits added, which fill the next layer. Both passes go through reach(),
 * where seen() leaves the packed key and hash that add() stores, so no other state may be looked
 * up between the two. State numbers index the table and the parallel lists alike, and the layer
 * bounds are such numbers.
 */
#include "solver/search.h"

#include "solver/dead_ends.h"
#include "solver/step_rules.h"

#include <algorithm>

namespace solver {

namespace {

// One past the directions, so that a byte in move_ holds either a step's direction or a wait.
constexpr std::uint8_t WAIT_MOVE = static_cast<std::uint8_t>(DIRECTIONS.size());
constexpr std::uint32_t NO_PARENT = 0xffffffffu;

// Counts saturate: with a cap of 2, 1 + 2 gives 2, enough to tell a single solution from several.
std::uint64_t addCapped(std::uint64_t a, std::uint64_t b, std::uint64_t cap) { return std::min(a + b, cap); }

}  // namespace

// With 3 words a state, 21 bytes lie beside the key: 2 * (24 + 21) + 48 = 138 bytes. The
// constructor divides maxBytes by this.
std::size_t worstBytesPerState(std::size_t words) {
    constexpr std::size_t WORD = sizeof(std::uint64_t);
    // Beside the key: its parent, its move and its two path counts.
    constexpr std::size_t BESIDE = sizeof(std::uint32_t) + sizeof(std::uint8_t) + 2 * sizeof(std::uint64_t);
    // Lists at twice their size; hash slots at four a state after they doubled, and the old ones
    // while they are copied over.
    return 2 * (words * WORD + BESIDE) + 6 * WORD;
}

Search::Search(const LevelModel& model, const SearchState& start, const SolveOptions& options)
    : model_(model), options_(options), layout_(model), table_(layout_.words()),
      stateCap_(std::min(options.maxStates, options.maxBytes / worstBytesPerState(layout_.words()))),
      workOfOneMove_(1 + model.timers.size() + model.characters.size()), key_(layout_.words()) {
    // Called for the key and hash it leaves behind, which add() stores as state 0.
    seen(start);
    add(NO_PARENT, 0, 0, false);
    if (isDeadEnd(model_, start)) {
        finish(SolveResult::Verdict::Unsolvable);
        return;
    }
    // The empty path to the start counts as ending in a step; at 0, expandWaits() would pass over
    // the start and no win would be counted.
    viaStep_[0] = 1;
    startLayer();
}

bool Search::advance(std::size_t maxStates, std::size_t maxWork) {
    work_ = 0;
    for (std::size_t expanded = 0; !done_ && expanded < maxStates && work_ < maxWork;) {
        if (phase_ == Phase::Waits) {
            if (next_ == movedEnd_) {
                // The waits have added their last state, so the layer's end and its path counts
                // are now final, as the steps need them.
                layerEnd_ = table_.size();
                phase_ = Phase::Steps;
                next_ = layerBegin_;
                continue;
            }
            if (!expandWaits(static_cast<std::uint32_t>(next_))) {
                finish(SolveResult::Verdict::GaveUp);
                break;
            }
        } else {
            // Short of the wins wanted, the layer runs to its end, so that other wins of the same
            // length are counted.
            if (next_ == layerEnd_ || wins_ >= options_.solutionsWanted) {
                endLayer();
                continue;
            }
            if (!expandSteps(static_cast<std::uint32_t>(next_))) {
                finish(SolveResult::Verdict::GaveUp);
                break;
            }
        }
        ++next_;
        ++expanded;
    }
    result_.states = table_.size();
    return done_;
}

void Search::startLayer() {
    movedEnd_ = table_.size();
    next_ = layerBegin_;
    if (model_.timers.empty()) {
        layerEnd_ = movedEnd_;
        phase_ = Phase::Steps;
    } else {
        phase_ = Phase::Waits;
    }
}

void Search::endLayer() {
    if (wins_ > 0) {
        result_.moves = pathTo(winner_);
        result_.moves.push_back({Move::Kind::Step, winningDirection_, 0});
        result_.steps = depth_ + 1;
        result_.solutions = wins_;
        finish(SolveResult::Verdict::Solved);
        return;
    }
    if (layerEnd_ == table_.size()) {
        finish(SolveResult::Verdict::Unsolvable);
        return;
    }
    layerBegin_ = layerEnd_;
    ++depth_;
    startLayer();
}

void Search::finish(SolveResult::Verdict verdict) {
    result_.verdict = verdict;
    result_.states = table_.size();
    done_ = true;
}

std::optional<std::uint32_t> Search::seen(const SearchState& state) {
    layout_.pack(state, key_.data());
    keyHash_ = table_.hashOf(key_.data());
    return table_.find(key_.data(), keyHash_);
}

std::uint32_t Search::add(std::uint32_t parent, std::uint8_t move, int frames, bool byWait) {
    const std::uint32_t index = table_.add(key_.data(), keyHash_);
    parent_.push_back(parent);
    move_.push_back(move);
    viaStep_.push_back(0);
    viaWait_.push_back(0);
    // pathTo() reads this with at(), so a state added with WAIT_MOVE must have its entry.
    if (byWait) {
        waitFrames_.emplace(index, frames);
    }
    return index;
}

std::uint64_t Search::paths(std::uint32_t i) const {
    return addCapped(viaStep_[i], viaWait_[i], options_.solutionsWanted);
}

bool Search::expandWaits(std::uint32_t i) {
    if (viaStep_[i] == 0) {
        return true;
    }
    // A copy, since reach() may grow the table and move the words key() points at.
    const SearchState state = layout_.unpack(table_.key(i));
    for (int frames : usefulWaits(model_, state)) {
        work_ += workOfOneMove_;
        SearchState next;
        // viaStep_ rather than paths(i), so that a wait straight after a wait is not counted.
        if (applyWait(model_, state, frames, next) == Outcome::Continues &&
            !reach(i, next, WAIT_MOVE, frames, viaStep_[i], viaWait_, layerBegin_)) {
            return false;
        }
    }
    return true;
}

bool Search::expandSteps(std::uint32_t i) {
    const SearchState state = layout_.unpack(table_.key(i));
    // One scratch state for the four steps: each overwrites it whole.
    SearchState next;
    for (Direction direction : DIRECTIONS) {
        work_ += workOfOneMove_;
        const Outcome outcome = applyStep(model_, state, direction, next);
        if (outcome == Outcome::Won) {
            if (wins_ == 0) {
                winner_ = i;
                winningDirection_ = direction;
            }
            wins_ = addCapped(wins_, paths(i), options_.solutionsWanted);
            continue;
        }
        // A known state below layerEnd_ was reached in fewer steps, so this longer way to it is
        // not counted.
        if (outcome == Outcome::Continues &&
            !reach(i, next, static_cast<std::uint8_t>(direction), 0, paths(i), viaStep_, layerEnd_)) {
            return false;
        }
    }
    return true;
}

bool Search::reach(std::uint32_t i, const SearchState& next, std::uint8_t move, int frames, std::uint64_t paths,
                   std::vector<std::uint64_t>& via, std::size_t countedFrom) {
    // A state seen before passed the dead-end test then.
    const std::optional<std::uint32_t> known = seen(next);
    // Dead ends stay out of the table, so one met again is tested again.
    if (!known && isDeadEnd(model_, next)) {
        return true;
    }
    if (full()) {
        return false;
    }
    const std::uint32_t index = known ? *known : add(i, move, frames, move == WAIT_MOVE);
    if (!known || index >= countedFrom) {
        via[index] = addCapped(via[index], paths, options_.solutionsWanted);
    }
    return true;
}

std::vector<Move> Search::pathTo(std::uint32_t i) const {
    std::vector<Move> moves;
    // Runs from the last move back to the start, whose own move is a filler and is not read.
    for (std::uint32_t at = i; parent_[at] != NO_PARENT; at = parent_[at]) {
        if (move_[at] == WAIT_MOVE) {
            moves.push_back({Move::Kind::Wait, Direction::Left, waitFrames_.at(at)});
        } else {
            moves.push_back({Move::Kind::Step, static_cast<Direction>(move_[at]), 0});
        }
    }
    std::reverse(moves.begin(), moves.end());
    return moves;
}

}  // namespace solver
