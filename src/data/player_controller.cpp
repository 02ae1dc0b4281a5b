/*
 * Reads and writes two integer entries of the preferences store; reading an absent one stores its
 * 0, so even the getters can change the store.
 */
#include "data/player_controller.h"

#include "engine/prefs_store.h"

namespace data {

std::int32_t PlayerController::getLastLevel() {
    if (!store_.hasKey(LAST_LEVEL_KEY)) {
        store_.setInt(LAST_LEVEL_KEY, 0);
        return 0;
    }
    return store_.getInt(LAST_LEVEL_KEY);
}

void PlayerController::setLastLevel(std::int32_t level) { store_.setInt(LAST_LEVEL_KEY, level); }

// Nothing in this class puts the flag back to 0 once it is 1.
void PlayerController::finishLastLevel() { store_.setInt(LAST_LEVEL_FINISHED_KEY, 1); }

bool PlayerController::lastLevelFinished() {
    if (!store_.hasKey(LAST_LEVEL_FINISHED_KEY)) {
        store_.setInt(LAST_LEVEL_FINISHED_KEY, 0);
        return false;
    }
    return store_.getInt(LAST_LEVEL_FINISHED_KEY) > 0;
}

}  // namespace data
