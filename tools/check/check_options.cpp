#include "check/check_options.h"

#include <charconv>
#include <string_view>

namespace check {

namespace {

constexpr std::string_view CONTENT_OPTION = "--content";
constexpr std::string_view JSON_OPTION = "--json";
constexpr std::string_view SOLUTIONS_OPTION = "--solutions";
constexpr std::string_view SCRIPTS_OPTION = "--write-scripts";
constexpr std::string_view MAX_STATES_OPTION = "--max-states";
constexpr std::string_view FIRST_STEPS_OPTION = "--first-steps";
constexpr std::string_view SHARE_OPTION = "--share";
constexpr std::string_view CODE_OPTION = "--code";
constexpr std::string_view HELP_OPTION = "--help";
constexpr std::string_view VERSION_OPTION = "--version";

template <class Number>
Number positive(std::string_view text, std::string_view what) {
    Number value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value <= 0) {
        throw UsageError(std::string(what) + ": '" + std::string(text) + "' is not a whole number above 0");
    }
    return value;
}

}  // namespace

CheckOptions parseCheckOptions(const std::vector<std::string>& arguments) {
    CheckOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) {
                throw UsageError(std::string(argument) + " needs a value");
            }
            return arguments[++i];
        };
        if (argument == CONTENT_OPTION) {
            options.content = value();
        } else if (argument == JSON_OPTION) {
            options.json = true;
        } else if (argument == SOLUTIONS_OPTION) {
            options.solutions = positive<std::uint64_t>(value(), SOLUTIONS_OPTION);
        } else if (argument == SCRIPTS_OPTION) {
            options.writeScripts = value();
        } else if (argument == MAX_STATES_OPTION) {
            options.maxStates = positive<std::size_t>(value(), MAX_STATES_OPTION);
        } else if (argument == FIRST_STEPS_OPTION) {
            options.firstSteps = true;
        } else if (argument == SHARE_OPTION) {
            options.share = value();
        } else if (argument == CODE_OPTION) {
            options.code = value();
        } else if (argument == HELP_OPTION) {
            options.help = true;
        } else if (argument == VERSION_OPTION) {
            options.version = true;
        } else if (argument.starts_with("-")) {
            throw UsageError("unknown option '" + std::string(argument) + "'");
        } else {
            options.levels.push_back(positive<int>(argument, "level"));
        }
    }
    if (options.share && options.code) {
        throw UsageError("--share and --code cannot be used together");
    }
    if ((options.share || options.code) && (options.content || !options.levels.empty())) {
        throw UsageError(std::string(options.share ? SHARE_OPTION : CODE_OPTION) +
                         " takes one level of its own: no --content and no level numbers beside it");
    }
    return options;
}

std::string checkUsage() {
    return "usage: stepfall-check [--content DIR] [--json] [--solutions K] [--write-scripts DIR] [--max-states N] "
           "[--first-steps] [LEVEL...]\n"
           "       stepfall-check --share FILE | --code CODE [--json] [--solutions K] ...\n"
           "Checks every level (or the levels named) for faults, finds a shortest winning play, proves it by\n"
           "replaying it through the game, and reports. Exit status 0: every level is sound and can be won.\n"
           "  --content DIR        a level pack (Levels/, optionally Languages/) instead of the game's content\n"
           "  --json               one JSON document instead of text\n"
           "  --solutions K        count up to K distinct shortest solutions (default 2)\n"
           "  --write-scripts DIR  write each solution as DIR/<level>.script for stepfall --script\n"
           "  --max-states N       give a search up beyond N states (default 8000000)\n"
           "  --first-steps        also count the first steps from which no win remains (a search from each),\n"
           "                       and for a level with timers the time to spare and the slowest winning pace\n"
           "  --share FILE         print the share code of a level file (checked first)\n"
           "  --code CODE          check and solve the level of a share code as its file would be\n"
           "  --version            print the version and exit\n"
           "  --help               print this help and exit\n";
}

}  // namespace check
