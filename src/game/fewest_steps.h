#pragma once
// The level's fewest steps: a search from the level's start, in slices across frames, whose figure
// a won attempt's steps are measured against for the level list's star; and the keeping of both
// figures when the level is won.

#include "data/best_steps.h"
#include "engine/ui.h"
#include "engine/handle.h"
#include "solver/level_model.h"
#include "solver/search.h"
#include "solver/solver.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace game {

class FewestSteps final {
public:
    FewestSteps(engine::PrefsStore& store, engine::Log& log, const data::ProgressKeys& keys);

    // Each level button's star, as the store has them now.
    void showStars(const std::vector<engine::Handle<engine::Button>>& buttons);

    // A new level in play: searched from `model`'s start, or, with no model (a level beyond the
    // solver), known to have no figure.
    void follow(std::int32_t level, const solver::LevelModel* model, const solver::SolveOptions& options);

    // One frame's slice of the search; true when the search ended in it.
    bool advance(std::size_t work);
    // The rest of the search at once (a win wants the figure now); true when it ended here.
    bool finish();
    bool searching() const { return search_ != nullptr; }

    // A won attempt of `stepsTaken`: the best and the fewest kept, and the stars shown again.
    void recordWin(std::int32_t stepsTaken, const std::vector<engine::Handle<engine::Button>>& buttons);

    // The search's result, once it is over.
    const std::optional<solver::SolveResult>& result() const { return result_; }
    // The fewest steps the level in play can be won in, once the search is over and found a win.
    std::optional<int> steps() const;
    // The search is over (or the level is beyond the solver).
    bool known() const { return level_ > 0 && !search_; }

private:
    void searchDone();

    data::BestSteps bestSteps_;
    std::int32_t level_ = 0;
    std::unique_ptr<solver::Search> search_;
    std::optional<solver::SolveResult> result_;
};

}  // namespace game
