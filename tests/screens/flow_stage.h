#pragma once
// The real game scene over one of the flow fixture packs, with the look-ups the tests of the
// screens, the transitions and the level endings share: when a message went out, how often, the
// covers' alphas and the stored progress.

#include "data/player_controller.h"
#include "data/progress_keys.h"
#include "engine/resources.h"
#include "game/game_script.h"
#include "screens/panel_transition.h"
#include "support/game_harness.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace test {

// The keys a run over the fixture pack stores its progress under; `pack` nullptr: the game's own.
inline data::ProgressKeys packProgressKeys(const char* pack) {
    return data::progressKeysOf(
        engine::Resources(STEPFALL_CONTENT_DIR, pack != nullptr ? std::optional(fixtures(pack)) : std::nullopt));
}

// A data folder whose store already holds the given number of completed levels of the pack.
inline void storeProgress(const std::filesystem::path& dataDir, std::int32_t lastLevel, const char* pack = "flow") {
    std::ofstream(dataDir / "prefs.json") << "{\"" << packProgressKeys(pack).key(data::PlayerController::LAST_LEVEL_KEY)
                                          << "\": " << lastLevel << "}";
}

struct FlowStage {
    // `pack` nullptr: the game's own levels.
    explicit FlowStage(const char* pack = "flow", std::optional<std::filesystem::path> dataDir = {})
        : h(pack != nullptr ? std::optional(fixtures(pack)) : std::nullopt, "English", std::move(dataDir)) {}

    game::GameScript& game() { return h.game(); }
    screens::PanelTransition& transition() { return *h.game().navigation.panelTransition; }

    // The frame of the first message of that name at or after trace index `from`.
    std::optional<std::uint64_t> firstFrame(std::string_view name, std::size_t from = 0) const {
        const auto& trace = h.trace();
        for (std::size_t i = from; i < trace.size(); ++i) {
            if (trace[i].name == name) {
                return trace[i].frame;
            }
        }
        return std::nullopt;
    }
    int count(std::string_view name) const {
        const auto& trace = h.trace();
        return static_cast<int>(
            std::count_if(trace.begin(), trace.end(), [&](const TracedMessage& m) { return m.name == name; }));
    }
    // Runs frames until the message has gone out; false if it did not within `limit` frames.
    bool runUntilSent(std::string_view name, int limit = 1200) {
        return h.framesUntil([&] { return count(name) > 0; }, limit);
    }
    // Index in the trace of the first message of that name, or the trace's length.
    std::size_t indexOf(std::string_view name) const {
        const auto names = h.traceNames();
        return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
    }

    float gameCover() { return transition().gameBlockObject->color.a; }
    float levelCover() { return transition().levelBlockObject->color.a; }
    float lobbyCover() { return transition().lobbyBlockObject->color.a; }
    std::int32_t storedProgress() {
        return h.engine().prefs().getInt(data::progressKeys(h.engine()).key(data::PlayerController::LAST_LEVEL_KEY), -1);
    }

    // Builds the level released, as --level does, and lets every part of it start.
    void play(std::int32_t level) {
        h.startLevel(level);
        h.frames(1);
    }

    // From the lobby to the level-select screen with its buttons faded in and pressable.
    void enterLevelSelect() {
        h.click("lobby.play");
        h.framesUntil([&] { return !transition().lobbyToLevel; });
        h.frames(60);
    }

    GameHarness h;
};

}  // namespace test
