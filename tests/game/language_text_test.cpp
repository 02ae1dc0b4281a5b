// Every text the scene shows comes from the player's language file: the scene's texts walked
// against the nine language files of the game.
#include "game/game_script.h"
#include "engine/scene.h"
#include "engine/text_mesh.h"
#include "scene/credits_texts.h"
#include "support/game_harness.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

const std::filesystem::path LANGUAGES = std::filesystem::path(STEPFALL_CONTENT_DIR) / "Languages";

nlohmann::json languageFile(const std::string& name) {
    std::ifstream in(LANGUAGES / (name + ".json"));
    return nlohmann::json::parse(in);
}

std::vector<std::string> languageNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(LANGUAGES)) {
        names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Every text of the file: its texts and the entries of its lists.
std::set<std::string> wordsOf(const nlohmann::json& file) {
    std::set<std::string> words;
    for (const auto& item : file.items()) {
        if (item.value().is_string()) {
            words.insert(item.value().get<std::string>());
        }
        for (const auto& entry : item.value().is_array() ? item.value() : nlohmann::json::array()) {
            words.insert(entry.get<std::string>());
        }
    }
    return words;
}

// Every text of the scene, shown or waiting to be shown, with the name of its object.
void collectTexts(engine::SceneObject& object, std::vector<std::pair<std::string, std::string>>& texts) {
    if (const auto* text = object.getComponent<engine::UiText>()) {
        texts.emplace_back(object.name(), text->text);
    }
    if (const auto* text = object.getComponent<engine::TextMesh>()) {
        texts.emplace_back(object.name(), text->text);
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        collectTexts(object.child(i), texts);
    }
}

// Level numbers and a timer's seconds are the same in every language, and so is the game's name;
// so are the editor's marks on its cells, palette and edges ("P1", "10s", "+"), a few characters
// each, the board's own notation.
bool speaksNoLanguage(const std::string& object, const std::string& text) {
    constexpr std::size_t LONGEST_MARK = 4;
    const bool editorMark = object.starts_with("editor.") && (object.ends_with(".label") || object.ends_with(".mark")) &&
                            text.size() <= LONGEST_MARK;
    return text.empty() || text == scene::GAME_NAME || editorMark ||
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

class LanguageTexts : public ::testing::TestWithParam<std::string> {};

TEST_P(LanguageTexts, EveryTextOfTheSceneComesFromTheLanguageFile) {
    const std::string& language = GetParam();
    std::set<std::string> words = wordsOf(languageFile(language));
    // The game screen's corner fills the file's two labels with the level's number and the steps.
    const auto filled = [&](const char* key, const std::string& number) {
        std::string label = languageFile(language).at(key).get<std::string>();
        return label.replace(label.find("{0}"), 3, number);
    };
    words.insert(filled("levelNumber", "1") + "\n" + filled("stepsTaken", "0"));
    test::GameHarness h({}, language);
    h.startLevel(1);
    h.frames(1);
    std::vector<std::pair<std::string, std::string>> texts;
    engine::Scene& scene = h.engine().scene();
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        collectTexts(scene.root(i), texts);
    }
    std::set<std::string> shown;
    for (const auto& [object, text] : texts) {
        shown.insert(text);
        if (!speaksNoLanguage(object, text)) {
            EXPECT_TRUE(words.contains(text)) << object << " shows \"" << text << "\", not a text of " << language;
        }
    }
    // And the credits show every one of the file's credits texts.
    const nlohmann::json file = languageFile(language);
    for (const char* key : {"credits", "creditsMakers", "creditsBuiltWith", "creditsThanks", "gameover", "tutorial"}) {
        EXPECT_TRUE(shown.contains(file.at(key).get<std::string>())) << key;
    }
    // Of the libraries, those this build links.
    for (const std::size_t line : scene::CREDITED_LIBRARIES) {
        EXPECT_TRUE(shown.contains(file.at("creditsLibraries").at(line).get<std::string>())) << line;
    }
}

TEST_P(LanguageTexts, TheFileHasEveryKeyOfEnglishTranslated) {
    const std::string& language = GetParam();
    const nlohmann::json english = languageFile("English");
    const nlohmann::json file = languageFile(language);
    for (const auto& item : english.items()) {
        ASSERT_TRUE(file.contains(item.key())) << item.key();
        EXPECT_EQ(file.at(item.key()).type(), item.value().type()) << item.key();
        if (item.value().is_array()) {
            EXPECT_EQ(file.at(item.key()).size(), item.value().size()) << item.key();
        }
    }
    EXPECT_EQ(file.size(), english.size()) << "no key English lacks";
    EXPECT_EQ(file.at("creditsLibraries").size(), scene::LIBRARY_CREDIT_LINES) << "one line per library of the credits";
    if (language == "English") {
        return;
    }
    for (const char* key : {"credits", "creditsMakers", "creditsBuiltWith", "creditsThanks", "gameover", "tutorial"}) {
        EXPECT_NE(file.at(key), english.at(key)) << key << " is left in English";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageTexts, ::testing::ValuesIn(languageNames()),
                         [](const auto& row) { return row.param; });

}  // namespace
