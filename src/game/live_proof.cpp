/*
 * Decides a level in slices: prove() validates it and sets up the main search, and repeated
 * advance() calls run that search, then one more for each first step left open. Counts gather in
 * found_ while result_ stays Searching; decide() copies them over with the verdict, so a caller
 * polling result() sees no half-made numbers. A fault or a model beyond the solver is settled
 * inside prove(), without a call to advance().
 */
#include "game/live_proof.h"

#include "data/level_file_text.h"
#include "data/level_validator.h"
#include "solver/dead_ends.h"
#include "solver/search_state.h"
#include "solver/step_rules.h"

namespace game {

namespace {

constexpr std::string_view PROOF_TRACE = "proof ";

// The checker's words for a fault, with where it is.
std::string faultText(const engine::ContentError& error) {
    std::string text;
    if (error.row) {
        text += "row " + std::to_string(*error.row) + (error.column ? ", " : ": ");
    }
    if (error.column) {
        text += "column " + std::to_string(*error.column) + ": ";
    }
    return text + error.reason;
}

}  // namespace

LiveProof::LiveProof(solver::Timing& timing, std::size_t statesPerSlice, std::size_t maxStates)
    : timing_(timing), statesPerSlice_(statesPerSlice), maxStates_(maxStates) {}

LiveProof::~LiveProof() = default;

void LiveProof::prove(const data::LevelDO& level) {
    search_.reset();
    openings_.clear();
    main_ = true;
    found_ = {};
    result_ = {};
    // The board is checked in its file text form. A refusal that lists no error gives a Fault with
    // an empty text.
    const data::ValidatedLevel validated = data::validateLevel("level", data::levelFileText(level));
    if (!validated.level) {
        result_.kind = ProofResult::Kind::Fault;
        result_.fault = validated.findings.errors.empty() ? std::string() : faultText(validated.findings.errors.front());
        return;
    }
    model_ = std::make_unique<solver::LevelModel>(solver::buildLevelModel(1, *validated.level, timing_));
    if (model_->beyondSolver) {
        decide(ProofResult::Kind::TooLarge);
        return;
    }
    search_ = std::make_unique<solver::Search>(*model_, solver::initialState(*model_),
                                               solver::SolveOptions{WAYS_COUNTED, maxStates_});
}

// The kind is set after the copy because found_ itself still says Searching. TooLarge reached
// during the first-step searches therefore carries the steps and ways found before it.
void LiveProof::decide(ProofResult::Kind kind) {
    search_.reset();
    openings_.clear();
    result_ = found_;
    result_.kind = kind;
}

// An outcome that neither wins nor continues is counted nowhere. With two directions that
// continue, one of them into a dead end, first is 2, lost is 1 and one opening is left to search.
void LiveProof::startFirstSteps() {
    const solver::SearchState start = solver::initialState(*model_);
    for (const solver::Direction direction : solver::DIRECTIONS) {
        solver::SearchState next;
        const solver::Outcome outcome = solver::applyStep(*model_, start, direction, next);
        if (outcome == solver::Outcome::Won) {
            ++found_.first;
        } else if (outcome == solver::Outcome::Continues) {
            ++found_.first;
            if (solver::isDeadEnd(*model_, next)) {
                ++found_.lost;
            } else {
                openings_.push_back(next);
            }
        }
    }
}

bool LiveProof::nextFirstStep() {
    if (openings_.empty()) {
        decide(ProofResult::Kind::Solvable);
        return true;
    }
    // Here it matters just whether a win exists, so one way is enough to end the search.
    search_ = std::make_unique<solver::Search>(*model_, openings_.back(), solver::SolveOptions{1, maxStates_});
    openings_.pop_back();
    return false;
}

bool LiveProof::advance() {
    if (!searching() || !search_) {
        return false;
    }
    if (!search_->advance(statesPerSlice_)) {
        return false;
    }
    const solver::SolveResult& found = search_->result();
    // One search that gives up leaves the whole proof undecided, even after the main search has
    // found a win, since lost could not be counted to the end.
    if (found.verdict == solver::SolveResult::Verdict::GaveUp) {
        decide(ProofResult::Kind::TooLarge);
        return true;
    }
    if (main_) {
        main_ = false;
        if (found.verdict == solver::SolveResult::Verdict::Unsolvable) {
            decide(ProofResult::Kind::Unsolvable);
            return true;
        }
        found_.steps = found.steps;
        found_.ways = found.solutions;
        startFirstSteps();
    } else if (found.verdict == solver::SolveResult::Verdict::Unsolvable) {
        // A search without a win adds to the dead ends that startFirstSteps has counted already.
        ++found_.lost;
    }
    return nextFirstStep();
}

std::optional<std::string> proofTraceLine(std::uint64_t frame, const ProofResult& result) {
    const std::string head = std::string(PROOF_TRACE) + std::to_string(frame) + " ";
    switch (result.kind) {
        case ProofResult::Kind::Searching: return std::nullopt;
        case ProofResult::Kind::Solvable:
            return head + "solvable " + std::to_string(result.steps) + " " + std::to_string(result.ways) + " " +
                   std::to_string(result.lost) + "/" + std::to_string(result.first);
        case ProofResult::Kind::Unsolvable: return head + "unsolvable";
        case ProofResult::Kind::Fault: return head + "fault " + result.fault;
        case ProofResult::Kind::TooLarge: return head + "undecided";
    }
    return std::nullopt;
}

}  // namespace game
