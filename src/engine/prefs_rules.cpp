/*
 * Keeps an ordered list of key rules and answers range and merge questions from it. Both
 * rangeFault and merge go through ruleFor, where the first matching pattern wins, so narrow
 * patterns must be declared before broad ones.
 */
#include "engine/prefs_rules.h"

#include <algorithm>

#include <fnmatch.h>

namespace engine {

namespace {

// Its default limits span all of int32, so rangeFault accepts every value under it.
const PrefsKeyRule ANY_NUMBER{"*", PrefsMerge::Newer};

bool matchesPattern(const PrefsKeyRule& rule, std::string_view key) {
    return ::fnmatch(rule.pattern.c_str(), std::string(key).c_str(), 0) == 0;
}

}  // namespace

bool PrefsRules::declare(const PrefsKeyRule& rule) {
    const auto same = std::find_if(rules_.begin(), rules_.end(),
                                   [&rule](const PrefsKeyRule& known) { return known.pattern == rule.pattern; });
    if (same == rules_.end()) {
        rules_.push_back(rule);
        return true;
    }
    // Replacing in place keeps the rule's position, and so its precedence.
    const bool changed = same->merge != rule.merge || same->minimum != rule.minimum || same->maximum != rule.maximum;
    *same = rule;
    return changed;
}

// The reference may point into rules_, so a later declare can invalidate it.
const PrefsKeyRule& PrefsRules::ruleFor(std::string_view key) const {
    const auto found =
        std::find_if(rules_.begin(), rules_.end(), [key](const PrefsKeyRule& rule) { return matchesPattern(rule, key); });
    return found != rules_.end() ? *found : ANY_NUMBER;
}

std::optional<std::string> PrefsRules::rangeFault(std::string_view key, std::int32_t value) const {
    const PrefsKeyRule& rule = ruleFor(key);
    if (value < rule.minimum) {
        return "below " + std::to_string(rule.minimum);
    }
    if (value > rule.maximum) {
        return "above " + std::to_string(rule.maximum);
    }
    return std::nullopt;
}

// With ours 30 and stored 25, Highest gives 30 and Lowest 25; only Newer looks at the flag.
std::int32_t PrefsRules::merge(std::string_view key, std::int32_t ours, std::int32_t stored, bool oursIsNewer) const {
    switch (ruleFor(key).merge) {
        case PrefsMerge::Newer: return oursIsNewer ? ours : stored;
        case PrefsMerge::Highest: return std::max(ours, stored);
        case PrefsMerge::Lowest: return std::min(ours, stored);
    }
    return ours;
}

}  // namespace engine
