/*
 * Feeds script text and command lines to the two parsers as plain strings and checks the events,
 * the options or the error that come back; no game is started. Good input is compared field by
 * field, and bad input runs through two parameterized suites that expect the parser's own
 * exception type. The two halves meet in the run length, which adds the frames asked for to the
 * frame of the script's last event.
 */
#include "app/options.h"
#include "app/script.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The lines come in as frames 5, 2, 2, 2, 9, 5 and must come out as 2, 2, 2, 5, 5, 9. The sort has
// to be stable: a press, move and release on one frame make no sense in another order. The comment
// line, the trailing comment and the blank line yield no event, so six remain.
TEST(Script, ParsesEveryEventInFrameOrder) {
    const auto events = app::parseScript("# a comment\n"
                                         "5 key left   # trailing comment\n"
                                         "\n"
                                         "2 press 10 20.5\n"
                                         "2 move 25 8\n"
                                         "2 release 40 -3\n"
                                         "9 click lobby.play\n"
                                         "5 key select\n",
                                         "t.play");
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].kind, app::ScriptEvent::Kind::Press);
    EXPECT_EQ(events[0].position, engine::Vec2(10.0f, 20.5f));
    EXPECT_EQ(events[1].kind, app::ScriptEvent::Kind::Move);
    EXPECT_EQ(events[1].position, engine::Vec2(25.0f, 8.0f));
    EXPECT_EQ(events[2].kind, app::ScriptEvent::Kind::Release);
    EXPECT_EQ(events[3].key, app::ScriptKey::Left);
    EXPECT_EQ(events[4].key, app::ScriptKey::Select) << "same frame: file order";
    EXPECT_EQ(events[5].buttonName, "lobby.play");
}

// The key list is written out by hand, so a key added to the enumeration is covered only once it
// is added here too.
TEST(Script, EveryKeyIsNamedAsItIsRead) {
    for (app::ScriptKey key : {app::ScriptKey::Left, app::ScriptKey::Right, app::ScriptKey::Up, app::ScriptKey::Down,
                               app::ScriptKey::Select, app::ScriptKey::Undo, app::ScriptKey::Hint,
                               app::ScriptKey::Restart, app::ScriptKey::Pause}) {
        EXPECT_EQ(app::keyFromName(app::keyName(key)), key) << app::keyName(key);
    }
    // The round trip above would pass with any consistent spelling; this pins the word a script
    // file really uses.
    EXPECT_EQ(app::parseScript("4 key undo\n", "u.play").at(0).key, app::ScriptKey::Undo);
}

class BadScriptLines : public ::testing::TestWithParam<const char*> {};

TEST_P(BadScriptLines, NameTheLine) {
    try {
        app::parseScript(std::string("1 key up\n") + GetParam() + "\n", "s.play");
        FAIL() << GetParam();
    } catch (const app::ScriptError& error) {
        EXPECT_NE(std::string(error.what()).find("s.play:2"), std::string::npos) << error.what();
    }
}

// The rows cover a bad frame number, an unknown key, too few or too many values, and values that
// are no finite number. The last two are frame limits: one past the largest allowed frame, and the
// largest 64-bit value, where adding one would wrap to zero.
INSTANTIATE_TEST_SUITE_P(Lines, BadScriptLines,
                         ::testing::Values("x key up", "-1 key up", "3 key sideways", "3 key", "3 press 1",
                                           "3 press a b", "3 release 1 2 3", "3 move 4", "3 click", "3 jump", "3", "3 press nan 1",
                                           "1000000001 key up", "18446744073709551615 click lobby.play"),
                         [](const auto& row) { return test::caseName(row.param); });

// The word is 5000 letters plus the four characters of a terminal escape sequence, hence 5004.
// Only the first 40 are quoted, so the escape never reaches the message.
TEST(Script, AnUnknownEventIsQuotedOnOneLineAndCut) {
    try {
        app::parseScript("3 " + std::string(5000, 'j') + "\x1b[2J\n", "s.play");
        FAIL();
    } catch (const app::ScriptError& error) {
        EXPECT_EQ(std::string(error.what()), "s.play:1: unknown event '" + std::string(40, 'j') + "...' (5004 characters)");
    }
}

TEST(Options, ALanguageIsNamedInAnyCaseOrByItsCodeAndKeptAsTheFilesSpellIt) {
    for (const char* given : {"Arabic", "arabic", "ar"}) {
        EXPECT_EQ(app::parseOptions({"--language", given}).language, "Arabic") << given;
    }
}

TEST(Options, ParseTheCommandLine) {
    const app::Options options = app::parseOptions({"--headless", "--frames", "30", "--dt", "0.02", "--level", "4",
                                                    "--language", "German", "--trace", "--print-board"});
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 30u);
    EXPECT_FLOAT_EQ(options.dt, 0.02f);
    EXPECT_EQ(options.level, 4);
    EXPECT_EQ(options.language, "German");
    EXPECT_TRUE(options.trace);
    EXPECT_TRUE(options.printBoard);
}

// The flags tell an option left out from one given with any value, which the value alone could
// not.
TEST(Options, AWindowRunsUntilClosedAndOnMeasuredTimeUnlessTold) {
    EXPECT_FALSE(app::parseOptions({}).framesGiven);
    EXPECT_TRUE(app::parseOptions({"--frames", "1"}).framesGiven);
    EXPECT_FALSE(app::parseOptions({}).dtGiven);
    EXPECT_TRUE(app::parseOptions({"--dt", "0.02"}).dtGiven);
}

// The length is the last event's frame plus one, plus the frames asked for: 9 + 1 + 5 = 15, and 9
// + 1 + 0 = 10. Without events only the asked frames count.
TEST(Script, ARunLastsItsFramesAfterTheLastEvent) {
    EXPECT_EQ(app::runLength(5, {}), 5u);
    const auto events = app::parseScript("2 key up\n9 key left\n", "t.play");
    EXPECT_EQ(app::runLength(5, events), 15u) << "frames 0..9 hold the events, then five more";
    EXPECT_EQ(app::runLength(0, events), 10u);
}

// The limits themselves are still accepted; one more is refused in the suite of bad options below.
// The longest run is 1,000,000,000 + 1 + 1,000,000,000 frames.
TEST(Options, BoundsHoldTheLargestRunAndPictureAllowed) {
    const app::Options options =
        app::parseOptions({"--frames", "1000000000", "--at", "1000000000", "--size", "8192x8192"});
    EXPECT_EQ(options.frames, app::MAX_RUN_FRAMES);
    EXPECT_EQ(options.screenshotFrame, app::MAX_RUN_FRAMES);
    EXPECT_EQ(options.width, 8192);
    const auto events = app::parseScript("1000000000 key up\n", "t.play");
    EXPECT_EQ(app::runLength(app::MAX_RUN_FRAMES, events), 2'000'000'001u) << "the sum cannot wrap";
}

// Zero frames are accepted here because a script comes with them; alone they are refused below.
// The length is 0 + 1 + 0 = 1.
TEST(Options, NoFramesAfterAScriptRunsItsEventsAndNoMore) {
    const app::Options options = app::parseOptions({"--frames", "0", "--script", "s.play"});
    EXPECT_EQ(options.frames, 0u);
    EXPECT_EQ(app::runLength(options.frames, app::parseScript("0 click lobby.play\n", "s.play")), 1u)
        << "the frame-0 click still runs";
}

TEST(Options, ALongLanguageNameIsQuotedCut) {
    try {
        app::parseOptions({"--language", std::string(10'000, 'K')});
        FAIL();
    } catch (const app::OptionsError& error) {
        EXPECT_EQ(std::string(error.what()), "--language: '" + std::string(40, 'K') +
                                                 "...' (10000 characters) is not a language name or code (English, "
                                                 "german, ar, ...)");
    }
}

// The file after this option is optional, so the parser has to look at the next word: another
// option is left to be parsed in its turn, a plain word is taken as the file.
TEST(Options, EditTakesAFileOnlyWhereOneFollows) {
    EXPECT_FALSE(app::parseOptions({"--edit"}).editFile.has_value());
    EXPECT_FALSE(app::parseOptions({"--edit", "--headless"}).editFile.has_value());
    const app::Options options = app::parseOptions({"--edit", "mine.json", "--headless"});
    EXPECT_TRUE(options.edit);
    EXPECT_EQ(options.editFile, std::filesystem::path("mine.json"));
    EXPECT_TRUE(options.headless);
}

class BadOptions : public ::testing::TestWithParam<std::vector<std::string>> {};

// Only the exception type is checked here, not its wording.
TEST_P(BadOptions, AreRefusedWithAReason) { EXPECT_THROW(app::parseOptions(GetParam()), app::OptionsError); }

// A row is one whole command line. Some words are fine alone and refused only together, such as an
// edit with a level, and 8193 is one past the largest picture side.
INSTANTIATE_TEST_SUITE_P(
    Calls, BadOptions,
    ::testing::Values(std::vector<std::string>{"--bogus"}, std::vector<std::string>{"--frames"},
                      std::vector<std::string>{"--frames", "-3"}, std::vector<std::string>{"--dt", "0"},
                      std::vector<std::string>{"--dt", "2"}, std::vector<std::string>{"--level", "0"},
                      std::vector<std::string>{"--language", "../../etc"},
                      std::vector<std::string>{"--language", "Klingon"}, std::vector<std::string>{"--size", "800"},
                      std::vector<std::string>{"--no-players"},
                      std::vector<std::string>{"--level", "1", "--preview", "1"},
                      std::vector<std::string>{"--frames", "1000000001"},
                      std::vector<std::string>{"--at", "18446744073709551615"},
                      std::vector<std::string>{"--frames", "0"},
                      std::vector<std::string>{"--size", "16384x16384"},
                      std::vector<std::string>{"--size", "1280x8193"},
                      std::vector<std::string>{"--headless", "--screenshot", "shot.png"},
                      std::vector<std::string>{"--edit", "--level", "2"},
                      std::vector<std::string>{"--edit", "level.json", "--play", "S1.x"}),
    [](const auto& row) {
        // GoogleTest needs a different name for each case, and several rows begin with the same
        // option, so the name is made from the whole command line.
        std::string words;
        for (const std::string& word : row.param) {
            words += word + " ";
        }
        return test::caseName(words);
    });

}  // namespace
