/*
 * Keeps two progress integers in a store handed in from outside, the last level and a finished
 * flag held as 0 or 1, under key names built once at construction.
 */
#include "data/player_controller.h"

#include "engine/prefs_store.h"

namespace data {

PlayerController::PlayerController(engine::PrefsStore& store, const ProgressKeys& keys)
    : store_(store), lastLevelKey_(keys.key(LAST_LEVEL_KEY)), lastLevelFinishedKey_(keys.key(LAST_LEVEL_FINISHED_KEY)) {
    store_.declare({lastLevelKey_, engine::PrefsMerge::Highest, 0});
    store_.declare({lastLevelFinishedKey_, engine::PrefsMerge::Highest, 0});
}

std::int32_t PlayerController::getLastLevel() {
    if (!store_.hasKey(lastLevelKey_)) {
        store_.setInt(lastLevelKey_, 0);
        return 0;
    }
    return store_.getInt(lastLevelKey_);
}

// The number is passed on as given: nothing here compares it with the stored one.
void PlayerController::setLastLevel(std::int32_t level) { store_.setInt(lastLevelKey_, level); }

void PlayerController::finishLastLevel() { store_.setInt(lastLevelFinishedKey_, 1); }

bool PlayerController::lastLevelFinished() {
    if (!store_.hasKey(lastLevelFinishedKey_)) {
        store_.setInt(lastLevelFinishedKey_, 0);
        return false;
    }
    // 1 is what finishLastLevel stores; 0 or less reads as unfinished.
    return store_.getInt(lastLevelFinishedKey_) > 0;
}

}  // namespace data
