#pragma once
// The player's progress in the persistent store: how many levels are completed in order.

#include <cstdint>
#include <string_view>

namespace engine {
class PrefsStore;
}

namespace data {

class PlayerController {
public:
    static constexpr std::string_view LAST_LEVEL_KEY = "player.last.level";
    static constexpr std::string_view LAST_LEVEL_FINISHED_KEY = "last.level.finished";

    explicit PlayerController(engine::PrefsStore& store) : store_(store) {}

    // The number of levels completed in order; 0, and stored as 0, when nothing is stored yet.
    std::int32_t getLastLevel();
    void setLastLevel(std::int32_t level);
    void finishLastLevel();
    // Whether the flag is set; stores 0 first when it is absent.
    bool lastLevelFinished();

private:
    engine::PrefsStore& store_;
};

}  // namespace data
