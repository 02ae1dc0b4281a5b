#pragma once
// The device's language, named as the game's language files are ("German", "Chinese", ...).

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Every name the platform can report, "Unknown" for a language outside the list.
bool isSystemLanguageName(std::string_view name);

// The language a player names: a name of the list in any case ("arabic", "ARABIC") or an ISO 639-1
// code ("ar"), given as the list spells it; nothing for anything else.
std::optional<std::string> languageNamed(std::string_view text);

// Maps a locale such as "de_DE.UTF-8" or "pt-BR" to a language name; "Unknown" when it is not in
// the list. "C" and "POSIX" (no language chosen) count as English.
std::string languageFromLocale(std::string_view locale);

// Reads LANGUAGE, LC_ALL, LC_MESSAGES and LANG in that order; the first non-empty one decides.
std::string systemLanguageFromEnvironment();

}  // namespace engine
