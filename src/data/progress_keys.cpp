#include "data/progress_keys.h"

#include "data/level_controller.h"
#include "engine/content_error.h"
#include "engine/engine.h"
#include "engine/resources.h"

#include <array>
#include <cstdio>
#include <optional>

namespace data {

namespace {

// 64-bit FNV-1a: a few lines that give the same figure under every compiler and standard library,
// which std::hash does not promise, and the identity only has to tell one player's packs apart.
constexpr std::uint64_t FNV_OFFSET = 0xcbf29ce484222325u;
constexpr std::uint64_t FNV_PRIME = 0x100000001b3u;

class LevelsHash {
public:
    void add(std::string_view text) {
        for (const char c : text) {
            value_ = (value_ ^ static_cast<unsigned char>(c)) * FNV_PRIME;
        }
    }
    // A text and its length, so that no two different sequences of texts run together alike.
    void addPart(std::string_view text) {
        add(std::to_string(text.size()));
        add(":");
        add(text);
    }
    std::string hex() const {
        std::array<char, 17> digits{};
        std::snprintf(digits.data(), digits.size(), "%016llx", static_cast<unsigned long long>(value_));
        return digits.data();
    }

private:
    std::uint64_t value_ = FNV_OFFSET;
};

// What a level file stands for in the identity: its text, or that it cannot be read.
std::string levelPart(const engine::Resources& resources, std::int32_t level) {
    try {
        const std::optional<std::string> text =
            resources.text("Levels/" + std::to_string(level), LevelController::MAX_FILE_BYTES);
        return text ? "text " + *text : "none";
    } catch (const engine::ContentFault&) {
        return "unreadable";
    }
}

struct RunProgressKeys {
    std::optional<ProgressKeys> keys;
};

}  // namespace

ProgressKeys::ProgressKeys(std::string_view identity)
    : prefix_(std::string(PACK_KEY_START) + std::string(identity) + ".") {}

std::string ProgressKeys::key(std::string_view name) const { return prefix_ + std::string(name); }

std::string levelsIdentity(const engine::Resources& resources) {
    LevelsHash hash;
    const int count = resources.count("Levels/");
    hash.addPart(std::to_string(count));
    for (std::int32_t level = 1; level <= count; ++level) {
        hash.addPart(levelPart(resources, level));
    }
    return hash.hex();
}

ProgressKeys progressKeysOf(const engine::Resources& resources) {
    if (!resources.hasLevelPack()) {
        return {};
    }
    const std::string played = levelsIdentity(resources);
    if (played == levelsIdentity(engine::Resources(resources.contentRoot()))) {
        return {};
    }
    return ProgressKeys(played);
}

const ProgressKeys& progressKeys(engine::Engine& engine) {
    RunProgressKeys& run = engine.runServices().get<RunProgressKeys>();
    if (!run.keys) {
        run.keys = progressKeysOf(engine.resources());
    }
    return *run.keys;
}

}  // namespace data
