#pragma once
// The fewest steps each level was won in, kept in the persistent store beside the progress, and
// the fewest steps the solver says the level can be won in at all: where the two meet, the level's
// button carries a star. Each level has keys of its own, so a damaged entry costs that level's
// record and nothing else.

#include "data/progress_keys.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace engine {
class Log;
class PrefsStore;
}  // namespace engine

namespace data {

class BestSteps {
public:
    // "level.<number>.best.steps": the fewest steps of a won attempt. "level.<number>.fewest.steps":
    // the fewest the level can be won in, as the solver found when it was last won or played.
    // Each under the keys of the levels played.
    static std::string bestKey(std::int32_t level, const ProgressKeys& keys = {});
    static std::string fewestKey(std::int32_t level, const ProgressKeys& keys = {});

    // When two games on one data folder merge what they stored, the fewer best steps are kept,
    // and the solver's figure last found.
    BestSteps(engine::PrefsStore& store, engine::Log& log, const ProgressKeys& keys = {});

    // The stored figures; nothing when absent or damaged (a damaged entry is logged once a run).
    std::optional<std::int32_t> best(std::int32_t level);
    std::optional<std::int32_t> fewest(std::int32_t level);
    // Won in the fewest steps possible.
    bool starred(std::int32_t level);

    // A won attempt of `steps`: kept when it beats the stored best (or replaces a damaged one).
    void recordWin(std::int32_t level, std::int32_t steps);
    // The solver's figure for the level, written when it differs from the stored one.
    void recordFewest(std::int32_t level, std::int32_t steps);

private:
    // The entry under `key` when it is a count of steps (at least 1); a damaged one is logged.
    std::optional<std::int32_t> steps(const std::string& key);
    void reportOnce(const std::string& key, const std::string& why);

    engine::PrefsStore& store_;
    engine::Log& log_;
    ProgressKeys keys_;
    std::set<std::string> reported_;
};

}  // namespace data
