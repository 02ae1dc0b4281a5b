/*
 * Tests the language lookup, the random numbers, the content files and the timed routines through
 * what their callers see. The language rows run as tables of input and expected name, while the
 * other tests build the object they need and drive it directly. Two of them touch state outside
 * themselves: the environment test puts the process's variables back at its end, and the pack test
 * writes into a temporary folder. The routine test depends on exact frame lengths, so its frame
 * counts and waits have to be changed together.
 */
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/system_language.h"
#include "engine/timed_routines.h"
#include "support/case_name.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

struct LocaleCase {
    const char* locale;
    const char* language;
};

class LocaleMapping : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleMapping, NamesTheLanguageAsTheFilesAre) {
    EXPECT_EQ(engine::languageFromLocale(GetParam().locale), GetParam().language);
}

// The codeset and region don't change the result, so zh_CN and zh_TW both give "Chinese". "C" and
// "POSIX" count as English, whereas a code that isn't known gives the word "Unknown" rather than
// an empty string.
INSTANTIATE_TEST_SUITE_P(Locales, LocaleMapping,
                         ::testing::Values(LocaleCase{"de_DE.UTF-8", "German"}, LocaleCase{"zh_CN.UTF-8", "Chinese"},
                                           LocaleCase{"zh_TW", "Chinese"}, LocaleCase{"ar_EG.UTF-8", "Arabic"},
                                           LocaleCase{"fr", "French"}, LocaleCase{"pt-BR", "Portuguese"},
                                           LocaleCase{"tr_TR", "Turkish"}, LocaleCase{"C", "English"},
                                           LocaleCase{"C.UTF-8", "English"}, LocaleCase{"POSIX", "English"},
                                           LocaleCase{"xx_XX", "Unknown"}, LocaleCase{"tlh", "Unknown"}),
                         [](const auto& row) { return test::caseName(row.param.locale); });

struct NamedCase {
    const char* given;
    const char* language;  // empty: not a language
};

class LanguageNaming : public ::testing::TestWithParam<NamedCase> {};

TEST_P(LanguageNaming, TakesANameInAnyCaseOrACodeAndNothingElse) {
    const std::optional<std::string> named = engine::languageNamed(GetParam().given);
    // No language becomes an empty string here, so a row with "" expects nullopt. A region suffix
    // ("ar-EG") or a three-letter code ("ara") is turned down, although the locale mapping takes
    // the former.
    EXPECT_EQ(named.value_or(""), GetParam().language);
}

INSTANTIATE_TEST_SUITE_P(
    Names, LanguageNaming,
    ::testing::Values(NamedCase{"Arabic", "Arabic"}, NamedCase{"arabic", "Arabic"}, NamedCase{"ARABIC", "Arabic"},
                      NamedCase{"ar", "Arabic"}, NamedCase{"AR", "Arabic"}, NamedCase{"de", "German"},
                      NamedCase{"zh", "Chinese"}, NamedCase{"chinesesimplified", "ChineseSimplified"},
                      NamedCase{"iw", "Hebrew"}, NamedCase{"ar-EG", ""}, NamedCase{"ara", ""},
                      NamedCase{"Klingon", ""}, NamedCase{"", ""}, NamedCase{"../../etc", ""}),
    [](const auto& row) { return test::caseName(row.param.given[0] == '\0' ? "empty" : row.param.given); });

TEST(SystemLanguage, TheFirstNonEmptyVariableDecides) {
    // Copies the value, because a later setenv may invalidate the pointer getenv gave. nullopt
    // keeps an unset variable apart from one set to an empty string.
    const auto keep = [](const char* name) {
        const char* value = std::getenv(name);
        return std::pair<std::string, std::optional<std::string>>(name, value ? std::optional<std::string>(value) : std::nullopt);
    };
    const auto saved = {keep("LANGUAGE"), keep("LC_ALL"), keep("LC_MESSAGES"), keep("LANG")};
    ::setenv("LANGUAGE", "", 1);
    ::setenv("LC_ALL", "", 1);
    ::setenv("LC_MESSAGES", "it_IT.UTF-8", 1);
    ::setenv("LANG", "ru_RU.UTF-8", 1);
    // LANGUAGE and LC_ALL are set but empty and are passed over, so LC_MESSAGES decides before
    // LANG is reached.
    EXPECT_EQ(engine::systemLanguageFromEnvironment(), "Italian");
    ::setenv("LANGUAGE", "es:en", 1);
    // LANGUAGE may hold a list parted by colons; its first entry, "es", is the one taken.
    EXPECT_EQ(engine::systemLanguageFromEnvironment(), "Spanish");
    // The checks above are EXPECTs, which carry on after a failure, so the variables are restored
    // for later tests even then.
    for (const auto& [name, value] : saved) {
        value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    }
}

TEST(Random, StaysInTheClosedRangeAndRepeatsWithTheSeed) {
    engine::Random a(42);
    engine::Random b(42);
    for (int i = 0; i < 1000; ++i) {
        const float value = a.range(-1.0f, 3.0f);
        EXPECT_GE(value, -1.0f);
        EXPECT_LE(value, 3.0f);
        // Both generators must draw exactly once a round, or their sequences drift apart and equal
        // seeds no longer compare.
        EXPECT_EQ(value, b.range(-1.0f, 3.0f));
    }
    EXPECT_EQ(a.range(2.0f, 2.0f), 2.0f);
}

TEST(Resources, RefusePathsThatLeaveTheContent) {
    for (const char* path : {"../etc/passwd", "Levels/../../x", "/etc/passwd", "Levels/./1", "", "a\\b"}) {
        EXPECT_FALSE(engine::isSafeResourcePath(path)) << path;
    }
    EXPECT_TRUE(engine::isSafeResourcePath("Languages/German"));
    const engine::Resources resources(STEPFALL_CONTENT_DIR);
    EXPECT_FALSE(resources.text("../CMakeLists").has_value());
}

TEST(Resources, CountOnlyTheLevelFiles) {
    test::TempDir pack;
    std::filesystem::create_directories(pack.path() / "Levels");
    for (const char* name : {"1.json", "2.json", "3.json", "notes.txt"}) {
        std::ofstream(pack.path() / "Levels" / name) << "{}";
    }
    // A folder whose name ends in .json is there to be left out: of five entries in Levels, three
    // count.
    std::filesystem::create_directories(pack.path() / "Levels" / "drafts.json");
    const engine::Resources resources(STEPFALL_CONTENT_DIR, pack.path());
    EXPECT_EQ(resources.count("Levels/"), 3);
    EXPECT_TRUE(resources.text("Languages/English").has_value()) << "a pack without Languages keeps the game's own";
}

TEST(TimedRoutines, WaitFromTheFrameTheyStartedAndEndWithTheirObject) {
    test::TestEngine engine;
    auto& owner = engine->scene().createObject("owner");
    engine->scene().wake(owner);
    int steps = 0;
    // A routine returns the seconds to wait before its next step, or nullopt to end. This one
    // waits twice and ends on its third step.
    engine->routines().start(owner, [&]() -> std::optional<float> {
        ++steps;
        return steps < 3 ? std::optional<float>(0.05f) : std::nullopt;
    });
    EXPECT_EQ(steps, 1) << "the first step runs at once";
    // The first of these frames doesn't count towards the wait, so three frames of 0.02 s make
    // 0.04 s. The fourth brings it to 0.06 s, past 0.05 s, and the second step runs.
    engine.runFrames(3, 0.02f);
    EXPECT_EQ(steps, 1) << "0.04 s of a 0.05 s wait have passed";
    engine.runFrames(1, 0.02f);
    EXPECT_EQ(steps, 2);
    engine.runFrames(3, 0.02f);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(engine->routines().running(), 0u);

    int orphanSteps = 0;
    engine->routines().start(owner, [&]() -> std::optional<float> {
        ++orphanSteps;
        // This routine never ends by itself, so only the destruction of its owner can hold the
        // count at the one step made by start.
        return 0.01f;
    });
    engine->scene().destroy(owner);
    engine.runFrames(5, 0.02f);
    EXPECT_EQ(orphanSteps, 1);
    EXPECT_EQ(engine->routines().running(), 0u);
}

}  // namespace
