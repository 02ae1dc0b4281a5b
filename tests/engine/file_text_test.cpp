// Reading a file other hands may have placed: only a regular file, only up to a limit, never
// waiting on a pipe.
#include "engine/file_text.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>

namespace {

using Outcome = engine::FileText::Outcome;

// The fixture has the same name as the result type, which is why the tests write engine::FileText
// in full.
struct FileText : ::testing::Test {
    test::TempDir dir;
    std::filesystem::path file(std::string_view name, std::size_t bytes) const {
        const auto path = dir.path() / std::string(name);
        // Binary mode keeps the size on disk equal to the count asked for. The unnamed stream
        // closes at the end of this statement, so the bytes are written before the path is
        // returned.
        std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
        return path;
    }
};

TEST_F(FileText, ReadsAFileUpToTheLimit) {
    const engine::FileText read = engine::readFileText(file("at-limit", 100), 100);
    EXPECT_EQ(read.outcome, Outcome::Read);
    EXPECT_EQ(read.text, std::string(100, 'x'));
}

TEST_F(FileText, RefusesAFileBeyondTheLimitWithoutReadingIt) {
    const engine::FileText read = engine::readFileText(file("beyond", 101), 100);
    // One byte over the limit is enough, and the size is still reported although the text stays
    // empty.
    EXPECT_EQ(read.outcome, Outcome::TooLarge);
    EXPECT_EQ(read.size, 101u);
    EXPECT_TRUE(read.text.empty());
}

TEST_F(FileText, TellsAMissingFileFromSomethingElseInItsPlace) {
    EXPECT_EQ(engine::readFileText(dir.path() / "absent", 100).outcome, Outcome::Missing);
    // A missing parent folder counts as a missing file, not as another kind of failure.
    EXPECT_EQ(engine::readFileText(dir.path() / "absent" / "below", 100).outcome, Outcome::Missing);
    std::filesystem::create_directory(dir.path() / "folder");
    EXPECT_EQ(engine::readFileText(dir.path() / "folder", 100).outcome, Outcome::NotAFile);
}

TEST_F(FileText, APipeIsNotAFileAndDoesNotMakeTheReaderWait) {
    const auto pipe = dir.path() / "pipe";
    // Nobody writes to this pipe, so a plain blocking open for reading would hang the test here.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(engine::readFileText(pipe, 100).outcome, Outcome::NotAFile);
}

TEST_F(FileText, FollowsALinkToAFile) {
    std::filesystem::create_symlink(file("target", 3), dir.path() / "link");
    EXPECT_EQ(engine::readFileText(dir.path() / "link", 100).text, "xxx");
}

}  // namespace
