/*
 * Checks where snapshots are put: in XDG_PICTURES_DIR if it holds an absolute path, otherwise in a
 * screenshots folder under the data folder, and with neither the result is an empty path. The
 * variable belongs to the whole process, so the fixture saves it before each case and puts it back
 * afterwards.
 */
#include "app/snapshot_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

struct FolderCase {
    std::string name;
    // No value means the variable is unset, while an empty string means it is set but empty; both
    // cases are tested.
    std::optional<std::string> pictures;
    std::optional<std::filesystem::path> dataDir;
    std::filesystem::path expected;
};

class SnapshotFolderTest : public ::testing::TestWithParam<FolderCase> {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("XDG_PICTURES_DIR")) {
            // Copied into a string, because the pointer from getenv may no longer be valid once
            // setenv changes the variable.
            saved_ = old;
        }
    }
    void TearDown() override {
        // A variable that was unset before must be removed again, not left behind as an empty one.
        if (saved_) {
            setenv("XDG_PICTURES_DIR", saved_->c_str(), 1);
        } else {
            unsetenv("XDG_PICTURES_DIR");
        }
    }

private:
    std::optional<std::string> saved_;
};

TEST_P(SnapshotFolderTest, FollowsTheDesktopsPicturesFolder) {
    const FolderCase& c = GetParam();
    if (c.pictures) {
        setenv("XDG_PICTURES_DIR", c.pictures->c_str(), 1);
    } else {
        unsetenv("XDG_PICTURES_DIR");
    }
    EXPECT_EQ(app::snapshotFolder(c.dataDir), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SnapshotFolderTest,
    ::testing::Values(FolderCase{"PicturesFolderWhenSet", "/home/kira/Pictures", "/data", "/home/kira/Pictures"},
                      FolderCase{"PicturesFolderWithoutDataFolder", "/home/kira/Pictures", std::nullopt,
                                 "/home/kira/Pictures"},
                      FolderCase{"DataFolderWhenUnset", std::nullopt, "/data", "/data/screenshots"},
                      FolderCase{"DataFolderWhenEmpty", "", "/data", "/data/screenshots"},
                      FolderCase{"DataFolderWhenRelative", "Pictures", "/data", "/data/screenshots"},
                      FolderCase{"NowhereWithNeither", std::nullopt, std::nullopt, ""}),
    [](const ::testing::TestParamInfo<FolderCase>& folder) { return folder.param.name; });

}  // namespace
