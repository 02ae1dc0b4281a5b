#pragma once
// A text of the scene in the player's language: the scene says which words of the language file
// it shows, and the game controller writes them in once it has read the file.

#include "data/language_do.h"
#include "engine/handle.h"
#include "engine/scene_object.h"
#include "engine/ui.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace game {

struct LanguageText {
    engine::Handle<engine::UiText> text;
    std::function<std::string(const data::LanguageDO&)> words;
};

// The text under one key of the language file.
inline LanguageText languageText(engine::UiText& text, std::string data::LanguageDO::*key) {
    return {engine::handleOf(text), [key](const data::LanguageDO& language) { return language.*key; }};
}

// Entry `index` of a list of the language file; empty where the file's list is shorter.
inline LanguageText languageText(engine::UiText& text, std::vector<std::string> data::LanguageDO::*list,
                                 std::size_t index) {
    return {engine::handleOf(text), [list, index](const data::LanguageDO& language) {
                const std::vector<std::string>& entries = language.*list;
                return index < entries.size() ? entries[index] : std::string();
            }};
}

}  // namespace game
