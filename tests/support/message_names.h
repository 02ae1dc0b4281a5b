#pragma once
// A list of message names as a trace holds them, written with the game's name constants.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace test {

inline std::vector<std::string> messageNames(std::initializer_list<std::string_view> names) {
    return std::vector<std::string>(names.begin(), names.end());
}

}  // namespace test
