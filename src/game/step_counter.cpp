/*
 * Fills a label's mark with words or a number, all forms going through `withText`.
 */
#include "game/step_counter.h"

#include <string_view>

namespace game {

namespace {

constexpr std::string_view NUMBER_MARK = "{0}";

}  // namespace

std::string withText(const std::string& label, const std::string& words) {
    const std::size_t mark = label.find(NUMBER_MARK);
    // Only the first mark is replaced: "Level {0}" with 7 gives "Level 7".
    if (mark == std::string::npos) {
        // An empty label yields the words alone, without a leading space.
        return label.empty() ? words : label + " " + words;
    }
    std::string text = label;
    text.replace(mark, NUMBER_MARK.size(), words);
    return text;
}

std::string withNumber(const std::string& label, std::int64_t number) { return withText(label, std::to_string(number)); }

std::string stepCounterText(const data::LanguageDO& language, std::int32_t level, int steps) {
    return withNumber(language.levelNumber, level) + "\n" + withNumber(language.stepsTaken, steps);
}

}  // namespace game
