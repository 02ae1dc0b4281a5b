/*
 * Searches for the fewest steps from a level's start, one slice of work per call, and passes
 * solved figures on to the stored best steps. follow drops the former search and result; advance
 * or finish then brings the new search to its end, where searchDone takes the result and destroys
 * the search. A null search_ therefore means that nothing is left to run.
 */
#include "game/fewest_steps.h"

#include "game/level_stars.h"

#include <limits>

namespace game {

namespace {

// A frame's slice is bounded by its work, never by a count of states.
constexpr std::size_t ANY_NUMBER_OF_STATES = std::numeric_limits<std::size_t>::max();

}  // namespace

FewestSteps::FewestSteps(engine::PrefsStore& store, engine::Log& log, const data::ProgressKeys& keys)
    : bestSteps_(store, log, keys) {}

void FewestSteps::showStars(const std::vector<engine::Handle<engine::Button>>& buttons) {
    showLevelStars(buttons, bestSteps_);
}

void FewestSteps::follow(std::int32_t level, const solver::LevelModel* model, const solver::SolveOptions& options) {
    level_ = level;
    result_.reset();
    search_.reset();
    // Without a model both stay empty, so advance and finish return false and steps has no value.
    if (model != nullptr) {
        search_ = std::make_unique<solver::Search>(*model, solver::initialState(*model), options);
    }
}

bool FewestSteps::advance(std::size_t work) {
    if (!search_ || !search_->advance(ANY_NUMBER_OF_STATES, work)) {
        return false;
    }
    searchDone();
    return true;
}

bool FewestSteps::finish() {
    if (!search_) {
        return false;
    }
    search_->advance(ANY_NUMBER_OF_STATES);
    if (!search_->done()) {
        return false;
    }
    searchDone();
    return true;
}

void FewestSteps::searchDone() {
    // Taken before the reset, which destroys the search the result is read from.
    result_ = search_->result();
    search_.reset();
    // The star's measure follows the levels as they are now, once the level has a best.
    if (result_->verdict == solver::SolveResult::Verdict::Solved && bestSteps_.best(level_)) {
        bestSteps_.recordFewest(level_, result_->steps);
    }
}

void FewestSteps::recordWin(std::int32_t stepsTaken, const std::vector<engine::Handle<engine::Button>>& buttons) {
    bestSteps_.recordWin(level_, stepsTaken);
    // A search that ended without a solution gives no figure here: the win is still kept, but no
    // fewest steps.
    if (const std::optional<int> fewest = steps()) {
        bestSteps_.recordFewest(level_, *fewest);
    }
    showStars(buttons);
}

std::optional<int> FewestSteps::steps() const {
    if (result_ && result_->verdict == solver::SolveResult::Verdict::Solved) {
        return result_->steps;
    }
    return std::nullopt;
}

}  // namespace game
