#pragma once
// Every text a language file gives the game, named once: the reader fills `LanguageDO` from this
// table and the checker checks a file against it, so a new text is a field of the record and a row
// here. The introduction, one entry per level with its own checks, stands apart.

#include "data/language_do.h"

#include <array>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace data {

// What a file that leaves the key out gets: the checker's fault (the game cannot do without it),
// or English's text, which the checker warns about.
enum class KeyNeed { Required, EnglishShows };

struct LanguageKey {
    std::string_view name;
    std::variant<std::string LanguageDO::*, std::vector<std::string> LanguageDO::*> field;
    KeyNeed need = KeyNeed::Required;
};

inline constexpr std::array<LanguageKey, 33> LANGUAGE_KEYS = {{
    {"tutorial", &LanguageDO::tutorial, KeyNeed::Required},
    {"gameover", &LanguageDO::gameover, KeyNeed::Required},
    {"credits", &LanguageDO::credits, KeyNeed::EnglishShows},
    {"creditsMakers", &LanguageDO::creditsMakers, KeyNeed::EnglishShows},
    {"creditsBuiltWith", &LanguageDO::creditsBuiltWith, KeyNeed::EnglishShows},
    {"creditsThanks", &LanguageDO::creditsThanks, KeyNeed::EnglishShows},
    {"creditsLibraries", &LanguageDO::creditsLibraries, KeyNeed::EnglishShows},
    {"play", &LanguageDO::play, KeyNeed::Required},
    {"pause", &LanguageDO::pause, KeyNeed::Required},
    {"levelNumber", &LanguageDO::levelNumber, KeyNeed::EnglishShows},
    {"stepsTaken", &LanguageDO::stepsTaken, KeyNeed::EnglishShows},
    {"chapters", &LanguageDO::chapters, KeyNeed::EnglishShows},
    {"levelsSummary", &LanguageDO::levelsSummary, KeyNeed::EnglishShows},
    {"hintNoWin", &LanguageDO::hintNoWin, KeyNeed::EnglishShows},
    {"hintNone", &LanguageDO::hintNone, KeyNeed::EnglishShows},
    {"restoring", &LanguageDO::restoring, KeyNeed::EnglishShows},
    {"pictureLost", &LanguageDO::pictureLost, KeyNeed::EnglishShows},
    {"reload", &LanguageDO::reload, KeyNeed::EnglishShows},
    {"editorKeep", &LanguageDO::editorKeep, KeyNeed::EnglishShows},
    {"editorKept", &LanguageDO::editorKept, KeyNeed::EnglishShows},
    {"editorDefaultName", &LanguageDO::editorDefaultName, KeyNeed::EnglishShows},
    {"proofSearching", &LanguageDO::proofSearching, KeyNeed::EnglishShows},
    {"proofSolvable", &LanguageDO::proofSolvable, KeyNeed::EnglishShows},
    {"proofOneWay", &LanguageDO::proofOneWay, KeyNeed::EnglishShows},
    {"proofWays", &LanguageDO::proofWays, KeyNeed::EnglishShows},
    {"proofLost", &LanguageDO::proofLost, KeyNeed::EnglishShows},
    {"proofUnsolvable", &LanguageDO::proofUnsolvable, KeyNeed::EnglishShows},
    {"proofFault", &LanguageDO::proofFault, KeyNeed::EnglishShows},
    {"proofTooLarge", &LanguageDO::proofTooLarge, KeyNeed::EnglishShows},
    {"tryAgain", &LanguageDO::tryAgain, KeyNeed::EnglishShows},
    {"quitQuestion", &LanguageDO::quitQuestion, KeyNeed::EnglishShows},
    {"yes", &LanguageDO::yes, KeyNeed::EnglishShows},
    {"no", &LanguageDO::no, KeyNeed::EnglishShows},
}};

}  // namespace data
