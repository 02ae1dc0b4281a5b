/*
 * Turns the words of the command line into one CheckOptions record, or throws UsageError with a
 * text that names the trouble. parseCheckOptions walks the arguments once from left to right, and
 * an option that takes a value also consumes the word after it, which a helper converts and
 * range-checks where it is a number or a date. Rules that tie several options together are applied
 * after the walk, so they hold in whatever order the options were given. Folders and levels are
 * recorded as named; whether they exist is settled later, when the check runs.
 */
#include "check/check_options.h"

#include "generator/daily_date.h"
#include "generator/rungs.h"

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
constexpr std::string_view GENERATE_OPTION = "--generate";
constexpr std::string_view RUNG_OPTION = "--rung";
constexpr std::string_view DAILY_OPTION = "--daily";
constexpr std::string_view OUT_OPTION = "--out";
constexpr std::string_view HELP_OPTION = "--help";
constexpr std::string_view VERSION_OPTION = "--version";

// Reads the whole of `text` as a decimal number of the type asked for. from_chars skips no blanks
// and takes no plus sign, and the test of `end` refuses anything left over, so "", " 5" and "12x"
// all fail, as does a number too large for the type. With an unsigned type a minus sign is already
// a parse error; with int, "-3" parses and is then refused by the comparison with 0.
template <class Number>
Number positive(std::string_view text, std::string_view what) {
    Number value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value <= 0) {
        throw UsageError(std::string(what) + ": '" + std::string(text) + "' is not a whole number above 0");
    }
    return value;
}

// Differs from positive in that 0 is a valid result, so a seed may be any 64-bit unsigned value:
// 18446744073709551615 is accepted, and one more is out of range.
std::uint64_t wholeNumber(std::string_view text, std::string_view what) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw UsageError(std::string(what) + ": '" + std::string(text) + "' is not a whole number from 0");
    }
    return value;
}

// Works in two stages with two messages: "abc" or "0" fails in positive as no whole number above
// 0, while a number such as 99 parses and is then refused here with the limits spelled out.
int rungNumber(std::string_view text) {
    const int value = positive<int>(text, RUNG_OPTION);
    if (value < generator::FIRST_RUNG || value > generator::LAST_RUNG) {
        throw UsageError(std::string(RUNG_OPTION) + ": '" + std::string(text) + "' is no rung from " +
                         std::to_string(generator::FIRST_RUNG) + " to " + std::to_string(generator::LAST_RUNG));
    }
    return value;
}

// Returns the text and not the date read from it. makeLevel reads the same text again and takes
// the date without a test, which holds because a text with no valid date throws here.
std::string dailyDate(const std::string& text) {
    const generator::DateReading reading = generator::readDailyDate(text);
    if (!reading.date) {
        throw UsageError(std::string(DAILY_OPTION) + ": '" + text + "' " + reading.fault);
    }
    return text;
}

// A made level is asked for whole: a seed with its rung, or a date, and never levels to check beside it.
void checkGenerateCall(const CheckOptions& options) {
    // Comes first, so that the tests below can take a seed and a date as exclusive.
    if (options.generateSeed && options.daily) {
        throw UsageError(std::string(GENERATE_OPTION) + " and " + std::string(DAILY_OPTION) + " each make a level: give one");
    }
    // The comparison is true when exactly one of the two is present: "--generate 7" alone or
    // "--rung 3" alone fails, both or neither pass. With a date the rung is left to the next test,
    // whose message fits that case.
    if (options.generateSeed.has_value() != options.rung.has_value() && !options.daily) {
        throw UsageError(std::string(GENERATE_OPTION) + " needs " + std::string(RUNG_OPTION) + " and " +
                         std::string(RUNG_OPTION) + " needs " + std::string(GENERATE_OPTION));
    }
    if (options.daily && options.rung) {
        throw UsageError(std::string(DAILY_OPTION) + " has its rung from its day: " + std::string(RUNG_OPTION) +
                         " does not go with it");
    }
    if (options.out && !options.generates()) {
        throw UsageError(std::string(OUT_OPTION) + " writes a made level: it needs " + std::string(GENERATE_OPTION) +
                         " or " + std::string(DAILY_OPTION));
    }
    if (options.generates() && !options.levels.empty()) {
        throw UsageError("a made level is written, not checked beside level " + std::to_string(options.levels.front()));
    }
}

}  // namespace

CheckOptions parseCheckOptions(const std::vector<std::string>& arguments) {
    CheckOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // Fetches the word after the current option and moves i onto it, so that the loop does not
        // read it again as an argument. The word is taken as it stands, even with a leading dash:
        // "--out --json" names a file "--json". Since each call moves i, a branch must call this
        // just once.
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) {
                throw UsageError(std::string(argument) + " needs a value");
            }
            return arguments[++i];
        };
        // An option given twice keeps its last value, whereas level numbers add up in the order
        // given, duplicates included.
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
        } else if (argument == GENERATE_OPTION) {
            options.generateSeed = wholeNumber(value(), GENERATE_OPTION);
        } else if (argument == RUNG_OPTION) {
            options.rung = rungNumber(value());
        } else if (argument == DAILY_OPTION) {
            options.daily = dailyDate(value());
        } else if (argument == OUT_OPTION) {
            options.out = value();
        } else if (argument == HELP_OPTION) {
            // Only recorded: the walk goes on, so a bad argument elsewhere in the call still
            // throws.
            options.help = true;
        } else if (argument == VERSION_OPTION) {
            // Must stay behind the known options, as it catches whatever else starts with a dash.
            // A negative level such as "-3" therefore ends here as an unknown option and does not
            // reach the number parser.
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
    // At most one of share and code is set by now, so looking at share alone is enough to name the
    // right option in the message.
    if ((options.share || options.code) && (options.content || !options.levels.empty())) {
        throw UsageError(std::string(options.share ? SHARE_OPTION : CODE_OPTION) +
                         " takes one level of its own: no --content and no level numbers beside it");
    }
    if ((options.share || options.code) && options.generates()) {
        throw UsageError(std::string(options.share ? SHARE_OPTION : CODE_OPTION) + " and " +
                         std::string(options.daily ? DAILY_OPTION : GENERATE_OPTION) + " cannot be used together");
    }
    // Runs last, so "--share FILE --generate 5" is told that the two do not go together, and not
    // that a rung is missing.
    checkGenerateCall(options);
    return options;
}

// The figures in this text are written by hand: the defaults 2 and 8000000 repeat the initial
// values in CheckOptions, and 1 to 10 the limits that rungNumber takes from the generator. A
// change in either place has to be made here too.
std::string checkUsage() {
    return "usage: stepfall-check [--content DIR] [--json] [--solutions K] [--write-scripts DIR] [--max-states N] "
           "[--first-steps] [LEVEL...]\n"
           "       stepfall-check --share FILE | --code CODE [--json] [--solutions K] ...\n"
           "       stepfall-check --generate SEED --rung R [--out FILE]\n"
           "       stepfall-check --daily YYYY-MM-DD [--out FILE]\n"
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
           "  --generate SEED      make the level of SEED at --rung R, proven by the solver\n"
           "  --rung R             the rung of --generate, from 1 (easy) to 10 (hard)\n"
           "  --daily YYYY-MM-DD   make the daily level of that date (2000 to 2999; Monday easy, Sunday hard)\n"
           "  --out FILE           write the made level there instead of to the standard output\n"
           "  --version            print the version and exit\n"
           "  --help               print this help and exit\n";
}

}  // namespace check
