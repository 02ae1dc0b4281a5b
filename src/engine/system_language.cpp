/*
 * Turns a typed word, a locale or the process environment into one of a fixed list of language
 * names. Two constant tables drive it: the names themselves and a map from ISO codes to them. The
 * environment reader picks one entry and hands it to the locale parser, which looks up just the
 * leading letters as a code; typed words are instead compared whole, against names first and codes
 * second. A failed match gives an empty optional for typed words but "Unknown" for a locale.
 */
#include "engine/system_language.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace engine {

namespace {

// Names in ISO_CODES must be spelled as here, because lookups return them unchecked. The last two
// Chinese entries have no code, so "zh_TW" yields plain "Chinese".
constexpr std::string_view LANGUAGE_NAMES[] = {
    "Afrikaans", "Arabic",     "Basque",     "Belarusian", "Bulgarian",     "Catalan",           "Chinese",
    "Czech",     "Danish",     "Dutch",      "English",    "Estonian",      "Faroese",           "Finnish",
    "French",    "German",     "Greek",      "Hebrew",     "Hungarian",     "Icelandic",         "Indonesian",
    "Italian",   "Japanese",   "Korean",     "Latvian",    "Lithuanian",    "Norwegian",         "Polish",
    "Portuguese", "Romanian",  "Russian",    "SerboCroatian", "Slovak",     "Slovenian",         "Spanish",
    "Swedish",   "Thai",       "Turkish",    "Ukrainian",  "Vietnamese",    "ChineseSimplified", "ChineseTraditional",
    "Unknown"};

// ISO 639 codes of the languages in the list.
constexpr std::pair<std::string_view, std::string_view> ISO_CODES[] = {
    {"af", "Afrikaans"}, {"ar", "Arabic"},    {"eu", "Basque"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"},   {"zh", "Chinese"},   {"cs", "Czech"},      {"da", "Danish"},     {"nl", "Dutch"},
    {"en", "English"},   {"et", "Estonian"},  {"fo", "Faroese"},    {"fi", "Finnish"},    {"fr", "French"},
    {"de", "German"},    {"el", "Greek"},     {"he", "Hebrew"},     {"iw", "Hebrew"},     {"hu", "Hungarian"},
    {"is", "Icelandic"}, {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"},   {"ja", "Japanese"},
    {"ko", "Korean"},    {"lv", "Latvian"},   {"lt", "Lithuanian"}, {"no", "Norwegian"},  {"nb", "Norwegian"},
    {"nn", "Norwegian"}, {"pl", "Polish"},    {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},
    {"sh", "SerboCroatian"}, {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"},
    {"sk", "Slovak"},    {"sl", "Slovenian"}, {"es", "Spanish"},    {"sv", "Swedish"},    {"th", "Thai"},
    {"tr", "Turkish"},   {"uk", "Ukrainian"}, {"vi", "Vietnamese"},
};

}  // namespace

// Case matters here: "german" is refused, while "Unknown" passes.
bool isSystemLanguageName(std::string_view name) {
    return std::find(std::begin(LANGUAGE_NAMES), std::end(LANGUAGE_NAMES), name) != std::end(LANGUAGE_NAMES);
}

std::optional<std::string> languageNamed(std::string_view text) {
    const auto lower = [](std::string_view word) {
        std::string lowered(word);
        std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return lowered;
    };
    // The codes are stored in lower case, so folding the input once serves both loops.
    const std::string wanted = lower(text);
    for (const std::string_view name : LANGUAGE_NAMES) {
        if (lower(name) == wanted) {
            return std::string(name);
        }
    }
    for (const auto& [iso, name] : ISO_CODES) {
        if (iso == wanted) {
            return std::string(name);
        }
    }
    return std::nullopt;
}

std::string languageFromLocale(std::string_view locale) {
    // Must precede the table lookup: "C.UTF-8" would otherwise be cut to "c", which is no code,
    // and give "Unknown".
    if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) {
        return "English";
    }
    // Collects letters up to the first other character: "pt-BR" gives "pt", hence "Portuguese". A
    // locale that starts with a non-letter leaves this empty and matches nothing.
    std::string code;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            break;
        }
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const auto& [iso, name] : ISO_CODES) {
        if (iso == code) {
            return std::string(name);
        }
    }
    return "Unknown";
}

std::string systemLanguageFromEnvironment() {
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') {
            continue;
        }
        // LANGUAGE may list several, "de:en"; the first is the player's choice.
        std::string_view first(value);
        first = first.substr(0, first.find(':'));
        // An empty first entry, as in ":de", moves on to the next variable, not to "de". A
        // non-empty one is final, even if it maps to "Unknown".
        if (!first.empty()) {
            return languageFromLocale(first);
        }
    }
    return "English";
}

}  // namespace engine
