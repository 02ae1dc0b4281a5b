#include "game/text_rules.h"

#include <algorithm>
#include <cctype>

namespace game {

bool isBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace game
