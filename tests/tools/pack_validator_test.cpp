// The language files of a pack checked together: the credits' texts as the game reads them.
#include "check/pack_validator.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

const char* const SOUND_LEVEL = R"({"level": [{"row": ["p", "o", "f"]}], "rotationY": 0, "position": {"x": 0, "y": 0, "z": 0}})";
const char* const ENGLISH = R"({"introduction": [""], "tutorial": "t", "gameover": "g", "play": "p", "pause": "p",
    "credits": "Credits", "creditsMakers": "By us", "creditsBuiltWith": "Built with",
    "creditsLibraries": ["A - MIT licence", "B - zlib licence"], "creditsThanks": "Thanks"})";

struct LanguageCase {
    const char* name;
    std::string german;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

void PrintTo(const LanguageCase& row, std::ostream* out) { *out << row.name; }

std::vector<std::string> lines(const std::vector<engine::ContentError>& findings) {
    std::vector<std::string> out;
    for (const auto& finding : findings) {
        out.push_back(finding.describe());
    }
    return out;
}

class PackValidatorLanguages : public ::testing::TestWithParam<LanguageCase> {
protected:
    void write(const std::string& resource, const std::string& text) const {
        const auto file = pack_.path() / (resource + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    test::TempDir pack_;
};

TEST_P(PackValidatorLanguages, KnowsTheCreditsKeys) {
    write("Levels/1", SOUND_LEVEL);
    write("Languages/English", ENGLISH);
    write("Languages/German", GetParam().german);
    const engine::Resources resources(STEPFALL_CONTENT_DIR, pack_.path());
    const check::Findings findings = check::validatePack(resources, check::listPack(resources));
    EXPECT_EQ(lines(findings.errors), GetParam().errors);
    EXPECT_EQ(lines(findings.warnings), GetParam().warnings);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PackValidatorLanguages,
    ::testing::Values(
        LanguageCase{"EveryKeyTranslated",
                     R"({"introduction": [""], "tutorial": "t", "gameover": "g", "play": "p", "pause": "p",
                         "credits": "Mitwirkende", "creditsMakers": "Von uns", "creditsBuiltWith": "Entwickelt mit",
                         "creditsLibraries": ["A - MIT-Lizenz", "B - zlib-Lizenz"], "creditsThanks": "Danke"})",
                     {},
                     {}},
        LanguageCase{"CreditsLeftOutShowInEnglish",
                     R"({"introduction": [""], "tutorial": "t", "gameover": "g", "play": "p", "pause": "p",
                         "credits": "Mitwirkende"})",
                     {},
                     {"Languages/German: the keys \"creditsMakers\", \"creditsBuiltWith\", \"creditsThanks\", "
                      "\"creditsLibraries\" are missing, so the English texts show instead"}},
        LanguageCase{"WrongTypes",
                     R"({"introduction": [""], "tutorial": "t", "gameover": "g", "play": "p", "pause": "p",
                         "credits": 1, "creditsMakers": "m", "creditsBuiltWith": "b", "creditsThanks": "d",
                         "creditsLibraries": ["A", ["B"]]})",
                     {"Languages/German: key \"credits\" has the wrong type (a number)",
                      "Languages/German: library line 1 must be a text, not an array"},
                     {}},
        LanguageCase{"ALibraryLineLessThanEnglish",
                     R"({"introduction": [""], "tutorial": "t", "gameover": "g", "play": "p", "pause": "p",
                         "credits": "c", "creditsMakers": "m", "creditsBuiltWith": "b", "creditsThanks": "d",
                         "creditsLibraries": ["A - MIT-Lizenz"]})",
                     {},
                     {"Languages/German: it has 1 library line, English 2; each line names one library, so the two "
                      "must match"}},
        LanguageCase{"CounterLabelsCheckedForTheirNumbersMark",
                     R"({"introduction": [""], "tutorial": "t", "gameover": "g", "play": "p", "pause": "p",
                         "credits": "c", "creditsMakers": "m", "creditsBuiltWith": "b", "creditsThanks": "d",
                         "creditsLibraries": ["A", "B"], "levelNumber": "Level", "stepsTaken": 3})",
                     {"Languages/German: key \"stepsTaken\" has the wrong type (a number)"},
                     {"Languages/German: the key \"levelNumber\" has no \"{0}\" for its number, which then follows "
                      "the words"}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
