/*
 * Checks how stored progress is kept apart by level pack: the game's own levels use the plain key,
 * while another pack's keys carry a prefix of 16 hex digits drawn from its level files. Two
 * computed keys are compared instead of spelling out a prefix, so the fixtures may change without
 * breaking the tests.
 */
#include "data/progress_keys.h"

#include "engine/resources.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

namespace {

constexpr std::string_view LAST_LEVEL = "player.last.level";

// A copy of a fixture pack's levels in a folder of its own, to change one file of.
std::filesystem::path copyOfPack(const test::TempDir& into, std::string_view pack) {
    const std::filesystem::path copy = into.path() / "pack";
    std::filesystem::copy(test::fixtures(pack), copy, std::filesystem::copy_options::recursive);
    return copy;
}

// Builds new Resources on each call, so a file changed between two calls is seen by the second.
std::string keyOf(const std::optional<std::filesystem::path>& pack) {
    return data::progressKeysOf(engine::Resources(STEPFALL_CONTENT_DIR, pack)).key(LAST_LEVEL);
}

TEST(ProgressKeys, TheGamesOwnLevelsKeepTheirKeysAndAPackHasKeysOfItsOwn) {
    EXPECT_EQ(keyOf(std::nullopt), LAST_LEVEL) << "stored files still read";
    const std::string flow = keyOf(test::fixtures("flow"));
    EXPECT_TRUE(std::regex_match(flow, std::regex(R"(pack\.[0-9a-f]{16}\.player\.last\.level)"))) << flow;
    EXPECT_NE(keyOf(test::fixtures("kills")), flow);
}

TEST(ProgressKeys, APacksIdentityIsItsLevelsWhereverItLies) {
    test::TempDir folder;
    const std::filesystem::path copy = copyOfPack(folder, "flow");
    EXPECT_EQ(keyOf(copy), keyOf(test::fixtures("flow"))) << "the same levels in another folder";
    // A trailing blank leaves the JSON's meaning as it was, yet the key must change: the identity
    // follows the bytes of the files, not the parsed levels.
    std::ofstream(copy / "Levels" / "3.json", std::ios::app) << " ";
    EXPECT_NE(keyOf(copy), keyOf(test::fixtures("flow"))) << "one level file changed";
}

TEST(ProgressKeys, APackHoldingTheGamesOwnLevelsKeepsTheGamesKeys) {
    test::TempDir folder;
    std::filesystem::create_directories(folder.path() / "Levels");
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(STEPFALL_CONTENT_DIR) / "Levels")) {
        std::filesystem::copy_file(entry.path(), folder.path() / "Levels" / entry.path().filename());
    }
    // The content decides here too: a pack with identical levels shares the game's progress.
    EXPECT_EQ(keyOf(folder.path()), LAST_LEVEL);
}

TEST(ProgressKeys, APatternTakesThePacksKeysToo) {
    EXPECT_EQ(data::ProgressKeys().key("level.*.best.steps"), "level.*.best.steps");
    // The prefix is put in front and the asterisks pass through untouched, so a pattern matches
    // keys of the same pack only.
    EXPECT_EQ(data::ProgressKeys("0123456789abcdef").key("level.*.best.steps"), "pack.0123456789abcdef.level.*.best.steps");
}

}  // namespace
