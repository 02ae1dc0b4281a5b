/*
 * Checks which links may leave the game and how they reach the desktop. outsideLink turns a link
 * into the address to open, or into nothing when it is refused; XdgLinkOpener logs the outcome
 * and, for an accepted link, starts a child process. The fake desktop opener records the child's
 * argument and where its output goes, so a test has to wait for the child to end before it reads
 * the record.
 */
#include "frontend/sdl/xdg_link_opener.h"

#include "frontend/outside_link.h"

#include "support/fake_desktop_opener.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct LinkCase {
    std::string name;
    std::string link;
    // Nothing: refused.
    std::optional<std::string> opened;
};

class DesktopLinkTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(DesktopLinkTest, StoreLinksOpenTheStoresWebPageAndOnlySecureWebLinksGoAsTheyAre) {
    EXPECT_EQ(frontend::outsideLink(GetParam().link), GetParam().opened);
}

// Prefixes are compared exactly, case included, and something must follow them. A line break or
// NUL anywhere refuses the whole link. The NUL case passes its length, 22, because a string built
// from the bare literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Links, DesktopLinkTest,
    ::testing::Values(
        LinkCase{"store", "market://details?id=com.example.stepfall",
                 "https://play.google.com/store/apps/details?id=com.example.stepfall"},
        LinkCase{"storeWithoutAnId", "market://details?id=", std::nullopt},
        LinkCase{"otherStoreLink", "market://search?q=stepfall", std::nullopt},
        LinkCase{"storeLineBreak", "market://details?id=com.example\nmore", std::nullopt},
        LinkCase{"secureWeb", "https://example.com/stepfall?a=1&b=2", "https://example.com/stepfall?a=1&b=2"},
        LinkCase{"plainWeb", "http://example.com", std::nullopt},
        LinkCase{"file", "file:///etc/passwd", std::nullopt},
        LinkCase{"option", "--help", std::nullopt},
        LinkCase{"prefixOnly", "https://", std::nullopt},
        LinkCase{"empty", "", std::nullopt},
        LinkCase{"upperCase", "HTTPS://example.com", std::nullopt},
        LinkCase{"lineBreak", "https://example.com/\nmore", std::nullopt},
        LinkCase{"nul", std::string("https://example.com/\0x", 22), std::nullopt}),
    [](const auto& row) { return row.param.name; });

class XdgLinkOpenerTest : public ::testing::Test {
protected:
    XdgLinkOpenerTest() {
        log_.addSink([this](std::string_view line) { lines_.emplace_back(line); });
    }

    // Declared before the opener, so the fake is in place before the opener is built and stays
    // until it is gone.
    test::FakeDesktopOpener desktop_;
    engine::Log log_;
    std::vector<std::string> lines_;
    frontend::sdl::XdgLinkOpener opener_{log_};
};

TEST_F(XdgLinkOpenerTest, TheStoreLinkOpensTheStoresWebPageWithTheOpenersOutputGoingNowhere) {
    opener_.open("market://details?id=com.example.stepfall");
    // Waits for the child to end but leaves it unreaped, which the next test depends on.
    ASSERT_NE(test::waitForEndedChild(), 0);
    const std::string page = "https://play.google.com/store/apps/details?id=com.example.stepfall";
    EXPECT_EQ(desktop_.record(), (std::vector<std::string>{"argument " + page, "output /dev/null", "errors /dev/null"}));
    EXPECT_EQ(lines_, (std::vector<std::string>{"open link: " + page}));
}

TEST_F(XdgLinkOpenerTest, AFinishedOpenerIsReapedAndShellCharactersStayOneArgument) {
    // A shell would run the $(...), end the command at ";" and split at the space. The link
    // arriving whole shows that none of this happens.
    const std::string link = "https://example.com/$(touch pwned);x y";
    opener_.open(link);
    ASSERT_NE(test::waitForEndedChild(), 0);
    const std::vector<std::string> record = desktop_.record();
    ASSERT_FALSE(record.empty());
    EXPECT_EQ(record.front(), "argument " + link);
    EXPECT_TRUE(test::hasEndedChild());
    // The ended child stays in the process table until this call collects it.
    opener_.reapFinished();
    EXPECT_FALSE(test::hasEndedChild()) << "no opener is left a zombie";
}

TEST_F(XdgLinkOpenerTest, ARefusedLinkIsSaidOnOneLineAndNothingStarts) {
    opener_.open("javascript:alert(1)\nsecond line");
    // The line break is logged as "?", so a link cannot spread its message over two log lines.
    EXPECT_EQ(lines_, (std::vector<std::string>{"open link: refused \"javascript:alert(1)?second line\": only "
                                                "market://details?id= and https:// links are opened"}));
    // Here 0 means that there was no child to wait for.
    EXPECT_EQ(test::waitForEndedChild(), 0);
    EXPECT_TRUE(desktop_.record().empty());
}

}  // namespace
