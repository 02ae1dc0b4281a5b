/*
 * Fills the language's pattern in a single pass from left to right, copying through whatever is
 * not a complete known mark.
 */
#include "game/level_summary.h"

#include <array>

namespace game {

std::string levelSummaryText(const data::LanguageDO& language, std::int32_t won, std::int32_t levels,
                             std::int32_t stars) {
    const std::array<std::int32_t, 3> numbers{won, levels, stars};
    std::string text;
    const std::string& pattern = language.levelsSummary;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        // Three numbers allow the digits 0 to 2, so "{3}" or an unclosed "{1" stays in the text as
        // written.
        const bool mark = pattern[at] == '{' && at + 2 < pattern.size() && pattern[at + 2] == '}' &&
                          pattern[at + 1] >= '0' && pattern[at + 1] < static_cast<char>('0' + numbers.size());
        if (mark) {
            text += std::to_string(numbers[static_cast<std::size_t>(pattern[at + 1] - '0')]);
            at += 2;
        } else {
            text += pattern[at];
        }
    }
    return text;
}

}  // namespace game
