#pragma once
// The command line of `stepfall-check`, parsed into one record.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace check {

struct CheckOptions {
    // A level pack (a folder with Levels/ and optionally Languages/) instead of the game's content.
    std::optional<std::filesystem::path> content;
    bool json = false;
    // How many distinct shortest solutions to count.
    std::uint64_t solutions = 2;
    std::optional<std::filesystem::path> writeScripts;
    std::size_t maxStates = 8'000'000;
    // Also search on from each first step, to count the ones that leave no win.
    bool firstSteps = false;
    // --share FILE: print the level file's share code instead of checking a pack.
    std::optional<std::filesystem::path> share;
    // --code CODE: check and solve the level a share code holds, as its file would be.
    std::optional<std::string> code;
    // Make a level instead of checking one: from a seed at a rung, or the level of a date.
    std::optional<std::uint64_t> generateSeed;
    std::optional<int> rung;
    std::optional<std::string> daily;
    // Where a made level is written; without it, to the standard output.
    std::optional<std::filesystem::path> out;
    // The levels to check; none: all of them.
    std::vector<int> levels;
    bool help = false;
    bool version = false;

    bool generates() const { return generateSeed.has_value() || daily.has_value(); }
};

// A call the checker cannot carry out: an unknown option, a bad value, a folder that is not there.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws UsageError naming what is wrong.
CheckOptions parseCheckOptions(const std::vector<std::string>& arguments);

std::string checkUsage();

}  // namespace check
