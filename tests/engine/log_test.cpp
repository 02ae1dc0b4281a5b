// The log: one message is one line, and nothing written before the first sink is lost.
#include "engine/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The sink keeps a pointer to this Capture, so a Capture must neither move nor die while its log
// can still write.
struct Capture {
    std::vector<std::string> lines;
    engine::Log::Sink sink() {
        return [this](std::string_view line) { lines.emplace_back(line); };
    }
};

TEST(Log, AMessageWithLineBreaksStaysOneLine) {
    engine::Log log;
    Capture capture;
    log.addSink(capture.sink());
    log.write("Levels/3: row 0, column 1: 'o\nLevels/9: forged'\r\x1b[2J");
    // The raw string holds a backslash followed by n where the message had a real line break, so
    // the text after the break cannot pass for a line of its own.
    EXPECT_EQ(capture.lines, std::vector<std::string>{R"(Levels/3: row 0, column 1: 'o\nLevels/9: forged'\r\x1b[2J)"});
}

TEST(Log, LinesWrittenBeforeAnySinkGoToTheFirstSinkOnce) {
    engine::Log log;
    log.write("prefs: damaged");
    Capture first;
    Capture second;
    log.addSink(first.sink());
    log.addSink(second.sink());
    log.write("later");
    EXPECT_EQ(first.lines, (std::vector<std::string>{"prefs: damaged", "later"}));
    // The early line was handed over when the first sink came, so the second sink sees only what
    // is written after it.
    EXPECT_EQ(second.lines, std::vector<std::string>{"later"});
}

TEST(Log, KeepsABoundedNumberOfEarlyLines) {
    engine::Log log;
    for (std::size_t i = 0; i < engine::Log::MAX_EARLY_LINES + 10; ++i) {
        log.write("line " + std::to_string(i));
    }
    Capture capture;
    log.addSink(capture.sink());
    ASSERT_EQ(capture.lines.size(), engine::Log::MAX_EARLY_LINES);
    EXPECT_EQ(capture.lines.front(), "line 0");
}

}  // namespace
