/*
 * Keeps two step counts per level in the preferences store and reads each back through one check
 * that treats a count below 1 as absent. The best count is also weighed against the fewest
 * possible, so the star and the recording of a win both rest on a pair that agrees. Nothing is
 * cached here but the set of keys already reported.
 */
#include "data/best_steps.h"

#include "engine/log.h"
#include "engine/prefs_store.h"

namespace data {

namespace {

constexpr std::string_view LOG_PREFIX = "prefs: ";

constexpr std::string_view BEST_ENDING = "best.steps";
constexpr std::string_view FEWEST_ENDING = "fewest.steps";
constexpr std::string_view ANY_LEVEL = "*";

std::string levelKey(std::string_view level, std::string_view what) {
    return "level." + std::string(level) + "." + std::string(what);
}

}  // namespace

std::string BestSteps::bestKey(std::int32_t level, const ProgressKeys& keys) {
    return keys.key(levelKey(std::to_string(level), BEST_ENDING));
}

std::string BestSteps::fewestKey(std::int32_t level, const ProgressKeys& keys) {
    return keys.key(levelKey(std::to_string(level), FEWEST_ENDING));
}

BestSteps::BestSteps(engine::PrefsStore& store, engine::Log& log, const ProgressKeys& keys)
    : store_(store), log_(log), keys_(keys) {
    // The keys are declared once with "*" where a level's number goes, built by the same helper as
    // the real keys so that the two forms stay in step.
    store_.declare({keys_.key(levelKey(ANY_LEVEL, BEST_ENDING)), engine::PrefsMerge::Lowest, 1});
    store_.declare({keys_.key(levelKey(ANY_LEVEL, FEWEST_ENDING)), engine::PrefsMerge::Newer, 1});
}

std::optional<std::int32_t> BestSteps::steps(const std::string& key) {
    if (!store_.hasKey(key)) {
        return std::nullopt;
    }
    const std::int32_t value = store_.getInt(key);
    if (value < 1) {
        reportOnce(key, "holds " + std::to_string(value) + ", not a count of steps");
        return std::nullopt;
    }
    return value;
}

void BestSteps::reportOnce(const std::string& key, const std::string& why) {
    // The set is keyed by entry, not by reason: a key logged for one fault stays quiet for
    // another.
    if (reported_.insert(key).second) {
        log_.write(std::string(LOG_PREFIX) + "\"" + key + "\" " + why + "; the entry is ignored");
    }
}

std::optional<std::int32_t> BestSteps::best(std::int32_t level) {
    const std::optional<std::int32_t> won = steps(bestKey(level, keys_));
    const std::optional<std::int32_t> least = steps(fewestKey(level, keys_));
    if (won && least && *won < *least) {
        // No attempt wins in fewer steps than the fewest possible: one of the two is wrong, and the
        // solver's figure is the one that can be found again.
        reportOnce(bestKey(level, keys_), "holds " + std::to_string(*won) + ", fewer than the fewest possible (" +
                                       std::to_string(*least) + ")");
        return std::nullopt;
    }
    return won;
}

std::optional<std::int32_t> BestSteps::fewest(std::int32_t level) { return steps(fewestKey(level, keys_)); }

bool BestSteps::starred(std::int32_t level) {
    const std::optional<std::int32_t> won = best(level);
    const std::optional<std::int32_t> least = fewest(level);
    // best() has already dropped a count below the fewest, so 12 against 12 earns the star and 14
    // against 12 does not.
    return won && least && *won == *least;
}

void BestSteps::recordWin(std::int32_t level, std::int32_t steps) {
    if (steps < 1) {
        return;
    }
    const std::optional<std::int32_t> known = best(level);
    // With 5 stored and 7 the fewest possible, best() gives nothing, so a win in 9 replaces the 5.
    if (!known || steps < *known) {
        store_.setInt(bestKey(level, keys_), steps);
    }
}

void BestSteps::recordFewest(std::int32_t level, std::int32_t steps) {
    // An absent or damaged figure compares unequal to any count and is written; a higher figure
    // replaces a lower one too.
    if (steps < 1 || fewest(level) == steps) {
        return;
    }
    store_.setInt(fewestKey(level, keys_), steps);
}

}  // namespace data
