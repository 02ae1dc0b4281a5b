#pragma once
// The player's progress in the persistent store: how many levels are completed in order.

#include "data/progress_keys.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class PrefsStore;
}

namespace data {

class PlayerController {
public:
    static constexpr std::string_view LAST_LEVEL_KEY = "player.last.level";
    static constexpr std::string_view LAST_LEVEL_FINISHED_KEY = "last.level.finished";

    // Progress under the keys of the levels played (the game's own unless told otherwise). Both
    // keys only move forward when two games on one data folder merge what they stored.
    explicit PlayerController(engine::PrefsStore& store, const ProgressKeys& keys = {});

    // The number of levels completed in order; 0, and stored as 0, when nothing is stored yet.
    std::int32_t getLastLevel();
    void setLastLevel(std::int32_t level);
    void finishLastLevel();
    // Whether the flag is set; stores 0 first when it is absent.
    bool lastLevelFinished();

private:
    engine::PrefsStore& store_;
    std::string lastLevelKey_;
    std::string lastLevelFinishedKey_;
};

}  // namespace data
