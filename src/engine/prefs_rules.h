#pragma once
// What each stored key may hold and how two games' values of it become one: the store reads and
// merges by these rules, and the code that owns a key declares them, as the engine knows no key.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class PrefsMerge {
    // A setting: the value last set wins, this game's when it set the key since it last saved.
    Newer,
    // Progress that only moves forward (the highest level reached).
    Highest,
    // A record that only improves downwards (the fewest steps a level was won in).
    Lowest,
};

struct PrefsKeyRule {
    // The keys the rule is for, as a shell pattern ("level.*.best.steps"); a key the first
    // matching rule does not cover is any 32-bit whole number, merged as Newer.
    std::string pattern;
    PrefsMerge merge = PrefsMerge::Newer;
    // The key's type: the whole numbers it may hold. A stored value outside is dropped.
    std::int32_t minimum = std::numeric_limits<std::int32_t>::min();
    std::int32_t maximum = std::numeric_limits<std::int32_t>::max();
};

class PrefsRules {
public:
    // Adds the rule, or replaces the one of the same pattern; true when that changed anything.
    bool declare(const PrefsKeyRule& rule);
    // The rule for `key`: the first declared that matches, else the rule for any number.
    const PrefsKeyRule& ruleFor(std::string_view key) const;
    // Why `value` does not fit the key's rule ("below 1"), or nothing when it does.
    std::optional<std::string> rangeFault(std::string_view key, std::int32_t value) const;
    // One value of `key` from this game and the other's stored one; `oursIsNewer` when this game
    // set the key since it last read the stored values.
    std::int32_t merge(std::string_view key, std::int32_t ours, std::int32_t stored, bool oursIsNewer) const;

private:
    std::vector<PrefsKeyRule> rules_;
};

}  // namespace engine
