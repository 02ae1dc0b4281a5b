#include "frontend/sdl/xdg_link_opener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct LinkCase {
    std::string name;
    std::string link;
    bool openable;
};

class OpenableLinkTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(OpenableLinkTest, OnlyStoreAndSecureWebLinksAreHandedToTheSystem) {
    EXPECT_EQ(frontend::sdl::isOpenableLink(GetParam().link), GetParam().openable);
}

INSTANTIATE_TEST_SUITE_P(
    Links, OpenableLinkTest,
    ::testing::Values(LinkCase{"store", "market://details?id=com.example.stepfall", true},
                      LinkCase{"secureWeb", "https://example.com/stepfall?a=1&b=2", true},
                      LinkCase{"shellCharactersStayOneArgument", "https://example.com/$(rm -rf ~);x", true},
                      LinkCase{"plainWeb", "http://example.com", false},
                      LinkCase{"file", "file:///etc/passwd", false},
                      LinkCase{"option", "--help", false},
                      LinkCase{"prefixOnly", "https://", false},
                      LinkCase{"empty", "", false},
                      LinkCase{"upperCase", "HTTPS://example.com", false},
                      LinkCase{"lineBreak", "https://example.com/\nmore", false},
                      LinkCase{"nul", std::string("https://example.com/\0x", 22), false}),
    [](const auto& row) { return row.param.name; });

TEST(XdgLinkOpenerTest, ARefusedLinkIsSaidOnOneLineAndNothingStarts) {
    engine::Log log;
    std::vector<std::string> lines;
    log.addSink([&lines](std::string_view line) { lines.emplace_back(line); });
    frontend::sdl::XdgLinkOpener opener(log);
    opener.open("javascript:alert(1)\nsecond line");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0],
              "open link: refused \"javascript:alert(1)?second line\": only market:// and https:// links are opened");
}

}  // namespace
