// stepfall-check: tells a level designer whether levels are broken or cannot be won, and proves
// every win it finds by replaying it through the game.
#include "app/content_folder.h"
#include "app/version.h"
#include "check/check_options.h"
#include "check/checker.h"
#include "check/made_level.h"
#include "check/report.h"
#include "check/share_check.h"

#include <fstream>
#include <iostream>

namespace {

// Parses the command line into options and does the one job they ask for, then reports how it went
// through the exit code. The jobs are tried in a fixed order and the first that applies returns,
// so with both help and a level to check, only the usage text is printed. Jobs that need the
// game's content come after the content folder has been found and accepted. Bad calls travel as
// UsageError to a single handler at the end of main.
constexpr const char* PROGRAM_NAME = "stepfall-check";
constexpr int EXIT_PASSED = 0;
// Covers both a level that did not pass and output that could not be written; a script tells these
// from a bad call by the 2 below.
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_BAD_CALL = 2;
constexpr int JSON_INDENT = 2;

// The level goes to --out, or to the standard output with its summary on the standard error.
int writeMadeLevel(const std::filesystem::path& content, const check::CheckOptions& options) {
    const check::MadeLevel made = check::makeLevel(content, options);
    if (!options.out) {
        std::cout << made.text;
        std::cout.flush();
        // The flush above pushes buffered text out first, so a failed write shows in the stream
        // state here.
        if (!std::cout) {
            std::cerr << PROGRAM_NAME << ": the level could not be written whole\n";
            return EXIT_FAILED;
        }
        std::cerr << check::madeLevelSummary(made) << '\n';
        return EXIT_PASSED;
    }
    // Checked after flush and close, where a full disk shows.
    std::ofstream file(*options.out, std::ios::binary | std::ios::trunc);
    file << made.text;
    file.flush();
    file.close();
    if (!file) {
        std::cerr << PROGRAM_NAME << ": cannot write the level to '" << options.out->string() << "'\n";
        return EXIT_FAILED;
    }
    std::cout << check::madeLevelSummary(made) << '\n';
    return EXIT_PASSED;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const check::CheckOptions options = check::parseCheckOptions(std::vector<std::string>(argv + 1, argv + argc));
        if (options.help) {
            std::cout << check::checkUsage();
            return EXIT_PASSED;
        }
        if (options.version) {
            std::cout << PROGRAM_NAME << ' ' << app::programVersion() << '\n';
            return EXIT_PASSED;
        }
        // Handled before the content folder is looked up, so a share code can be made without one.
        if (options.share) {
            const auto code = check::shareCodeOfFile(*options.share);
            if (const auto* faults = std::get_if<std::vector<std::string>>(&code)) {
                for (const std::string& line : *faults) {
                    std::cerr << line << '\n';
                }
                return EXIT_FAILED;
            }
            std::cout << std::get<std::string>(code) << '\n';
            return EXIT_PASSED;
        }
        const std::filesystem::path content = app::gameContentFolder(argc > 0 ? argv[0] : nullptr);
        if (const auto problem = app::contentFolderProblem(content)) {
            throw check::UsageError(*problem);
        }
        if (options.generates()) {
            return writeMadeLevel(content, options);
        }
        // Either call yields a report or one line of fault, so everything below treats a code and
        // level files alike.
        auto checked = options.code ? check::checkShareCode(content, options) : check::runCheck(content, options);
        if (const auto* fault = std::get_if<std::string>(&checked)) {
            std::cerr << *fault << '\n';
            return EXIT_FAILED;
        }
        const check::CheckReport& report = std::get<check::CheckReport>(checked);
        if (options.json) {
            std::cout << check::jsonReport(report).dump(JSON_INDENT) << '\n';
        } else {
            std::cout << check::textReport(report);
        }
        // A report the disk did not take is no pass, however sound the levels.
        std::cout.flush();
        if (!std::cout) {
            std::cerr << PROGRAM_NAME << ": the report could not be written whole\n";
            return EXIT_FAILED;
        }
        return report.passed() ? EXIT_PASSED : EXIT_FAILED;
    } catch (const check::UsageError& error) {
        std::cerr << PROGRAM_NAME << ": " << error.what() << '\n';
        return EXIT_BAD_CALL;
    }
}
