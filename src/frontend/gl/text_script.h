#pragma once
// Which writing system a character belongs to, which font face draws it, and where a line may break.

#include <string_view>

namespace frontend::gl {

enum class Script { Common, Latin, Greek, Cyrillic, Arabic, Hebrew, Han, Hiragana, Katakana, Hangul };

// The faces the game's texts need: Latin, Greek and Cyrillic; Arabic; Chinese (and Japanese, Korean).
enum class FontFace { Sans, Arabic, Cjk };

Script scriptOf(char32_t c);
// The ISO 15924 code HarfBuzz shapes a run of that script with ("Zyyy" for common characters).
std::string_view scriptTag(Script script);
FontFace preferredFace(Script script);

// A space a line may end at; the space itself is not drawn at the end of a line.
bool isBreakingSpace(char32_t c);
// Chinese and Japanese text breaks between any two characters, except around some punctuation.
bool breaksBetweenCharacters(char32_t c);
// Closing punctuation must not start a line; opening punctuation must not end one.
bool forbidsBreakBefore(char32_t c);
bool forbidsBreakAfter(char32_t c);
// A mark drawn on the character before it (an accent, a vowel sign, a joiner or a variation
// selector): the two are one cluster, never parted by a line break.
bool isCombiningMark(char32_t c);

}  // namespace frontend::gl
