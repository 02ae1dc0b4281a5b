/*
 * Checks where a link goes when the game asks to open it: to the log by default, or to an opener
 * that a front end has installed.
 */
#include "engine/link_opener.h"

#include "engine/engine.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(LinkOpener, HeadlessRunsWriteTheLinkToTheLog) {
    test::TestEngine engine;
    engine->linkOpener().open("https://example.org/stepfall");
    EXPECT_EQ(engine.log(), (std::vector<std::string>{"open link: https://example.org/stepfall"}));
}

TEST(LinkOpener, ALinkStaysOnOneLogLine) {
    test::TestEngine engine;
    // The line break and the escape character each become a question mark. The text after the
    // break therefore cannot pass for a second log entry, and the log holds exactly one line.
    engine->linkOpener().open("https://example.org/\nopen link: evil\x1b[2J");
    EXPECT_EQ(engine.log(), (std::vector<std::string>{"open link: https://example.org/?open link: evil?[2J"}));
}

class RecordingOpener final : public engine::LinkOpener {
public:
    // Only a reference to the list is kept, so the list must still exist whenever open() is
    // called.
    explicit RecordingOpener(std::vector<std::string>& opened) : opened_(opened) {}
    void open(std::string_view link) override { opened_.emplace_back(link); }

private:
    std::vector<std::string>& opened_;
};

TEST(LinkOpener, TheFrontEndsOpenerTakesOverAndNullPutsTheHeadlessOneBack) {
    test::TestEngine engine;
    std::vector<std::string> opened;
    engine->setLinkOpener(std::make_unique<RecordingOpener>(opened));
    engine->linkOpener().open("https://example.org");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org"}));
    // The installed opener replaces the logging one; the link does not go to both.
    EXPECT_TRUE(engine.log().empty());
    engine->setLinkOpener(nullptr);
    engine->linkOpener().open("https://example.org");
    EXPECT_TRUE(engine.logContains("open link: https://example.org"));
}

}  // namespace
