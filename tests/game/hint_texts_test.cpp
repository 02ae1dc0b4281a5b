// The hint's two notes stand in every language file, in that language.
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

nlohmann::json languageFile(const std::string& name) {
    std::ifstream in(std::filesystem::path(STEPFALL_CONTENT_DIR) / "Languages" / (name + ".json"));
    return nlohmann::json::parse(in);
}

// English is left out because the test compares each listed file with it: set against itself, it
// would fail the check for text left in English. A language file added to the folder becomes a
// case without a change here.
std::vector<std::string> translations() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(STEPFALL_CONTENT_DIR) / "Languages")) {
        if (entry.path().stem() != "English") {
            names.push_back(entry.path().stem().string());
        }
    }
    return names;
}

class HintTexts : public ::testing::TestWithParam<std::string> {};

TEST_P(HintTexts, AreTranslatedAndNotEmpty) {
    const nlohmann::json english = languageFile("English");
    const nlohmann::json file = languageFile(GetParam());
    for (const char* key : {"hintNoWin", "hintNone"}) {
        // The key must be asserted before it is read: at() throws on a missing key, which would
        // end the case without naming the key.
        ASSERT_TRUE(file.contains(key)) << key;
        EXPECT_FALSE(file.at(key).get<std::string>().empty()) << key;
        EXPECT_NE(file.at(key), english.at(key)) << key << " is left in English";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, HintTexts, ::testing::ValuesIn(translations()),
                         [](const auto& row) { return row.param; });

}  // namespace
