// The language files of a pack checked together: the credits' texts as the game reads them.
#include "check/pack_validator.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <system_error>
#include <string>
#include <vector>

namespace {

// The smallest level these tests need: one row of three cells. It must stay free of findings,
// because the expected lists below name only language files and a fault here would fail every
// case.
const char* const SOUND_LEVEL = R"({"level": [{"row": ["p", "o", "f"]}], "rotationY": 0, "position": {"x": 0, "y": 0, "z": 0}})";
// Left without its closing brace so that SCREEN_TEXTS, which opens with a comma, and a "}" can be
// appended; parsed alone it is not valid JSON. Its two library lines are the count a German file
// is compared with, so a third line here would add a warning to cases that expect none.
const char* const ENGLISH = R"({"introduction": [""], "tutorial": "t", "gameover": "g", "play": "p", "pause": "p",
    "credits": "Credits", "creditsMakers": "By us", "creditsBuiltWith": "Built with",
    "creditsLibraries": ["A - MIT licence", "B - zlib licence"], "creditsThanks": "Thanks",
    "levelNumber": "Level {0}", "stepsTaken": "Steps: {0}", "levelsSummary": "{0} / {1} · {2}", "chapters": ["One", "Two"], "hintNoWin": "No win",
    "hintNone": "No hint", "restoring": "Restoring", "pictureLost": "Lost", "reload": "Reload")";
// The texts of the level editor, the loss's try again and the quit question, the same in both files.
const std::string SCREEN_TEXTS =
    R"(, "editorKeep": "x", "editorKept": "x {0}", "editorDefaultName": "x {0}", "proofSearching": "x", )"
    R"("proofSolvable": "x {0}", "proofOneWay": "x", "proofWays": "x {0}", "proofLost": "{0} {1}", )"
    R"("proofUnsolvable": "x", "proofFault": "x {0}", "proofTooLarge": "x", )"
    R"("tryAgain": "a", "quitQuestion": "q", "yes": "y", "no": "n")";
// The keys a German file of the cases below may leave to English, each given.
const std::string CORNER_CHAPTER_AND_HINTS =
    R"("levelNumber": "Stufe {0}", "stepsTaken": "Schritte: {0}", "levelsSummary": "{0} / {1} · {2}", )"
    R"("chapters": ["Eins"], "hintNoWin": "Kein Weg", )"
    R"("hintNone": "Kein Tipp", "restoring": "r", "pictureLost": "p", "reload": "l")" + SCREEN_TEXTS;

// One German file and the findings it must lead to. For PackValidatorLanguages the text is a whole
// JSON object; for PackValidatorChapters it is only the tail of one, either empty or starting with
// a comma, which the test body joins to the other keys.
struct LanguageCase {
    // Becomes the last part of the GoogleTest name, so it may hold only letters, digits and
    // underscores and must be unique within its suite.
    const char* name;
    std::string german;
    // Full texts in the order the validator reports them; the vectors are compared whole, so a
    // reworded, reordered or extra finding fails the case.
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside the struct.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const LanguageCase& row, std::ostream* out) { *out << row.name; }

// Turns findings into their printed form, order kept, so a failed comparison shows readable
// sentences rather than objects.
std::vector<std::string> lines(const std::vector<engine::ContentError>& findings) {
    std::vector<std::string> out;
    for (const auto& finding : findings) {
        out.push_back(finding.describe());
    }
    return out;
}

// GoogleTest builds a new fixture for each case, so each one starts with a pack folder of its own
// and no files left from another case.
class PackValidatorLanguages : public ::testing::TestWithParam<LanguageCase> {
protected:
    // Takes the resource name as the findings print it, such as "Languages/German", and adds the
    // ".json" itself.
    void write(const std::string& resource, const std::string& text) const {
        const auto file = pack_.path() / (resource + ".json");
        // An output stream does not create folders, so without this the first file of "Levels" or
        // "Languages" would silently not be written.
        std::filesystem::create_directories(file.parent_path());
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before the validator reads it.
        std::ofstream(file) << text;
    }

    // A member rather than a local of write(), so the folder outlasts the resources that the test
    // bodies open on its path.
    test::TempDir pack_;
};

// English is complete and the same in every case, so each expected finding comes from the German
// file alone. Errors and warnings are both compared, which means a case with two empty lists
// proves silence.
TEST_P(PackValidatorLanguages, KnowsTheCreditsKeys) {
    write("Levels/1", SOUND_LEVEL);
    write("Languages/English", ENGLISH + SCREEN_TEXTS + "}");
    write("Languages/German", GetParam().german);
    const engine::Resources resources(STEPFALL_CONTENT_DIR, pack_.path());
    const data::Findings findings = check::validatePack(resources, check::listPack(resources));
    EXPECT_EQ(lines(findings.errors), GetParam().errors);
    EXPECT_EQ(lines(findings.warnings), GetParam().warnings);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PackValidatorLanguages,
    ::testing::Values(
        LanguageCase{"EveryKeyTranslated",
                     R"({"introduction": [""], "tutorial": "t", "gameover": "g", "play": "p", "pause": "p",
                         "credits": "Mitwirkende", "creditsMakers": "Von uns", "creditsBuiltWith": "Entwickelt mit",
                         "creditsLibraries": ["A - MIT-Lizenz", "B - zlib-Lizenz"], "creditsThanks": "Danke", )"
                         + CORNER_CHAPTER_AND_HINTS + "}",
                     {},
                     {}},
        LanguageCase{"EveryKeyLeftToEnglishIsOneLine",
                     R"({"introduction": [""], "tutorial": "t", "gameover": "g", "play": "p", "pause": "p"})",
                     {},
                     {"Languages/German: the keys \"credits\", \"creditsMakers\", \"creditsBuiltWith\", "
                      "\"creditsThanks\", \"creditsLibraries\", \"levelNumber\", \"stepsTaken\", \"chapters\", "
                      "\"levelsSummary\", \"hintNoWin\", \"hintNone\", \"restoring\", \"pictureLost\", \"reload\", \"editorKeep\", "
                      "\"editorKept\", \"editorDefaultName\", \"proofSearching\", \"proofSolvable\", \"proofOneWay\", "
                      "\"proofWays\", \"proofLost\", \"proofUnsolvable\", \"proofFault\", \"proofTooLarge\", "
                      "\"tryAgain\", \"quitQuestion\", \"yes\", \"no\" are missing, so the English texts show "
                      "instead"}},
        LanguageCase{"ARequiredKeyLeftOutIsAFault",
                     R"({"introduction": [""], "tutorial": "t", "gameover": "g", "play": "p", )"
                     R"("credits": "c", "creditsMakers": "m", "creditsBuiltWith": "b", "creditsThanks": "d", )"
                     R"("creditsLibraries": ["A", "B"], )" + CORNER_CHAPTER_AND_HINTS + "}",
                     {"Languages/German: the key \"pause\" is missing"},
                     {}},
        LanguageCase{"CreditsLeftOutShowInEnglish",
                     R"({"introduction": [""], "tutorial": "t", "gameover": "g", "play": "p", "pause": "p",
                         "credits": "Mitwirkende", )" + CORNER_CHAPTER_AND_HINTS + "}",
                     {},
                     {"Languages/German: the keys \"creditsMakers\", \"creditsBuiltWith\", \"creditsThanks\", "
                      "\"creditsLibraries\" are missing, so the English texts show instead"}},
        LanguageCase{"WrongTypes",
                     R"({"introduction": [""], "tutorial": "t", "gameover": "g", "play": "p", "pause": "p",
                         "credits": 1, "creditsMakers": "m", "creditsBuiltWith": "b", "creditsThanks": "d",
                         "creditsLibraries": ["A", ["B"]], )" + CORNER_CHAPTER_AND_HINTS + "}",
                     {"Languages/German: key \"credits\" has the wrong type (a number)",
                      "Languages/German: library line 1 must be a text, not an array"},
                     {}},
        LanguageCase{"ALibraryLineLessThanEnglish",
                     R"({"introduction": [""], "tutorial": "t", "gameover": "g", "play": "p", "pause": "p",
                         "credits": "c", "creditsMakers": "m", "creditsBuiltWith": "b", "creditsThanks": "d",
                         "creditsLibraries": ["A - MIT-Lizenz"], )" + CORNER_CHAPTER_AND_HINTS + "}",
                     {},
                     {"Languages/German: it has 1 library line, English 2; each line names one library, so the two "
                      "must match"}},
        LanguageCase{"CounterLabelsCheckedForTheirNumbersMark",
                     R"({"introduction": [""], "tutorial": "t", "gameover": "g", "play": "p", "pause": "p",
                         "credits": "c", "creditsMakers": "m", "creditsBuiltWith": "b", "creditsThanks": "d",
                         "creditsLibraries": ["A", "B"], "levelNumber": "Level", "stepsTaken": 3, )"
                     R"("levelsSummary": "{0} / {1}", "chapters": ["Eins"], "hintNoWin": "w", "hintNone": "n", "restoring": "r", "pictureLost": "p", )"
                     R"("reload": "l")" + SCREEN_TEXTS + "}",
                     {"Languages/German: key \"stepsTaken\" has the wrong type (a number)"},
                     {"Languages/German: the key \"levelNumber\" has no \"{0}\" for its number, which then follows "
                      "the words"}},
        LanguageCase{"HintNotesKnownAndCheckedForTheirType",
                     R"({"introduction": [""], "tutorial": "t", "gameover": "g", "play": "p", "pause": "p",
                         "credits": "c", "creditsMakers": "m", "creditsBuiltWith": "b", "creditsThanks": "d",
                         "creditsLibraries": ["A", "B"], "hintNoWin": "Kein Weg mehr", "hintNone": ["k"], )"
                     R"("levelNumber": "Stufe {0}", "stepsTaken": "Schritte: {0}", "chapters": ["Eins"], )"
                     R"("levelsSummary": "{0} / {1} · {2}", "restoring": "r", "pictureLost": "p", "reload": "l")" + SCREEN_TEXTS + "}",
                     {"Languages/German: key \"hintNone\" has the wrong type (an array)"},
                     {}}),
    [](const auto& row) { return std::string(row.param.name); });

// Sixteen levels fill two chapters of the level list.
class PackValidatorChapters : public PackValidatorLanguages {};

// The German text is assembled from a fixed part and the case's tail, so the cases differ only in
// "chapters".
TEST_P(PackValidatorChapters, KnowsTheChapterNames) {
    // The count is tied to the sixteen introductions in the German text below and to the "16
    // levels" in an expected warning; change them together.
    for (int level = 1; level <= 16; ++level) {
        write("Levels/" + std::to_string(level), SOUND_LEVEL);
    }
    write("Languages/English", ENGLISH + SCREEN_TEXTS + "}");
    // Holds every key but "chapters" and stays open at the end, so an empty tail gives a file that
    // lacks just that key.
    const std::string introductions = R"({"introduction": [
        "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""],
        "tutorial": "t", "gameover": "g", "play": "p", "pause": "p", "credits": "c", "creditsMakers": "m",
        "creditsBuiltWith": "b", "creditsLibraries": ["A", "B"], "creditsThanks": "d",
        "levelNumber": "Stufe {0}", "stepsTaken": "Schritte: {0}", "levelsSummary": "{0} / {1}", "hintNoWin": "w",
        "hintNone": "n",
        "restoring": "r", "pictureLost": "p", "reload": "l")" + SCREEN_TEXTS;
    write("Languages/German", introductions + GetParam().german + "}");
    const engine::Resources resources(STEPFALL_CONTENT_DIR, pack_.path());
    const data::Findings findings = check::validatePack(resources, check::listPack(resources));
    std::vector<std::string> german;
    for (const std::string& line : lines(findings.errors)) {
        // ENGLISH has one introduction for sixteen levels, which brings errors of its own;
        // findings start with their resource name, so the prefix keeps the German ones.
        if (line.starts_with("Languages/German")) {
            german.push_back(line);
        }
    }
    EXPECT_EQ(german, GetParam().errors) << "English's sixteen missing introductions are not this test's";
    // Not filtered by language, so this also requires that English and the levels give no
    // warnings.
    EXPECT_EQ(lines(findings.warnings), GetParam().warnings);
}

// Too few names is a warning, but a wrong type is an error. Names count from zero: in ["Eins", 2]
// the number is name 1, and as the list still has two entries no warning about the count joins the
// error.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackValidatorChapters,
    ::testing::Values(
        LanguageCase{"EveryChapterNamed", R"(, "chapters": ["Eins", "Zwei"])", {}, {}},
        LanguageCase{"NoNamesShowEnglishs",
                     "",
                     {},
                     {"Languages/German: the key \"chapters\" is missing, so the English texts show instead"}},
        LanguageCase{"OneNameTooFew",
                     R"(, "chapters": ["Eins"])",
                     {},
                     {"Languages/German: it names 1 of the 2 chapters that the 16 levels fill, so the others have no "
                      "name"}},
        LanguageCase{"NotAList",
                     R"(, "chapters": "Eins")",
                     {"Languages/German: key \"chapters\" has the wrong type (a text)"},
                     {}},
        LanguageCase{"ANameThatIsNoText",
                     R"(, "chapters": ["Eins", 2])",
                     {"Languages/German: chapter name 1 must be a text, not a number"},
                     {}}),
    [](const auto& row) { return std::string(row.param.name); });

// Links that loop where a level and a language would be: each is one finding, and the rest of the
// pack is still checked.
TEST(PackValidatorListing, ALinkLoopIsOneFindingAndTheRestIsChecked) {
    test::TempDir pack;
    const auto write = [&pack](const std::string& resource, const std::string& text) {
        const auto file = pack.path() / (resource + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    };
    write("Levels/1", SOUND_LEVEL);
    write("Languages/English", ENGLISH + SCREEN_TEXTS + "}");
    // A relative link target is resolved from the link's own folder, so "2.json" points at itself
    // and following it fails with ELOOP.
    std::filesystem::create_symlink("2.json", pack.path() / "Levels" / "2.json");
    std::filesystem::create_symlink("German.json", pack.path() / "Languages" / "German.json");
    const engine::Resources resources(STEPFALL_CONTENT_DIR, pack.path());
    const check::PackContents contents = check::listPack(resources);
    // Only the real file counts; the looping 2.json must not raise the number of levels.
    EXPECT_EQ(contents.levelCount, 1);
    const data::Findings findings = check::validatePack(resources, contents);
    // The wording of ELOOP differs between platforms, so it is asked for here instead of being
    // written out.
    const std::string loop = " (" + std::generic_category().message(ELOOP) + ")";
    // Exact equality also shows that level 1 and English were read without errors. The parentheses
    // around the vector keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(lines(findings.errors),
              (std::vector<std::string>{"Levels/2.json: cannot tell what this entry is, so it is not counted" + loop,
                                        "Languages/German.json: cannot tell what this entry is, so it is not counted" +
                                            loop}));
}

}  // namespace
