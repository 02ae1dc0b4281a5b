#pragma once
// Whose progress a stored key holds. The game's own levels keep the keys they always had, so the
// files players have stored still read; a pack brought with --content keeps its progress under
// keys of its own, marked with its identity, so no pack's progress opens or blocks another's.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Engine;
class Resources;
}  // namespace engine

namespace data {

class ProgressKeys {
public:
    // A pack's keys are "pack.<identity>." followed by the game's own name of the key.
    static constexpr std::string_view PACK_KEY_START = "pack.";

    // The game's own keys.
    ProgressKeys() = default;
    // The keys of the pack known by `identity` (see levelsIdentity).
    explicit ProgressKeys(std::string_view identity);

    // The stored key for the key the game calls `name` ("player.last.level"); a pattern
    // ("level.*.best.steps") gives the pattern of the same keys.
    std::string key(std::string_view name) const;

private:
    std::string prefix_;
};

// Sixteen hexadecimal digits that stand for the texts of the level files, in order: the same
// levels have the same identity on every machine and in every build, other levels another.
std::string levelsIdentity(const engine::Resources& resources);

// The keys for the levels `resources` plays: the game's own where they are the game's own levels
// (or a pack holding exactly those), else the pack's.
ProgressKeys progressKeysOf(const engine::Resources& resources);

// The keys of the run, found once and kept for the run.
const ProgressKeys& progressKeys(engine::Engine& engine);

}  // namespace data
