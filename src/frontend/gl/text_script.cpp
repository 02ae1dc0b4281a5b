/*
 * Answers questions about single characters from fixed tables: their script, the face for that
 * script, and whether a line may break beside them. Script and combining mark lookups are binary
 * searches over sorted ranges, while the break rules search short strings of punctuation. Nothing
 * here keeps state or looks at neighbouring characters, so a caller combines the answers for the
 * two characters at a possible break.
 */
#include "frontend/gl/text_script.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace frontend::gl {

namespace {

// Both ends belong to the range. The search in scriptOf also needs ranges that do not overlap.
struct ScriptRange {
    char32_t first;
    char32_t last;
    Script script;
};

// Sorted by first character. Unlisted characters (digits, punctuation, symbols, spaces) are common
// and take the script of the text around them.
constexpr ScriptRange SCRIPT_RANGES[] = {
    {0x0041, 0x005A, Script::Latin},    {0x0061, 0x007A, Script::Latin},    {0x00AA, 0x00AA, Script::Latin},
    {0x00BA, 0x00BA, Script::Latin},    {0x00C0, 0x00D6, Script::Latin},    {0x00D8, 0x00F6, Script::Latin},
    {0x00F8, 0x024F, Script::Latin},    {0x0370, 0x03FF, Script::Greek},    {0x0400, 0x052F, Script::Cyrillic},
    {0x0590, 0x05FF, Script::Hebrew},   {0x0600, 0x06FF, Script::Arabic},   {0x0750, 0x077F, Script::Arabic},
    {0x08A0, 0x08FF, Script::Arabic},   {0x1100, 0x11FF, Script::Hangul},   {0x1C80, 0x1C8F, Script::Cyrillic},
    {0x1E00, 0x1EFF, Script::Latin},    {0x1F00, 0x1FFF, Script::Greek},    {0x2DE0, 0x2DFF, Script::Cyrillic},
    {0x2E80, 0x2FDF, Script::Han},      {0x3005, 0x3007, Script::Han},      {0x3021, 0x3029, Script::Han},
    {0x3038, 0x303B, Script::Han},      {0x3040, 0x309F, Script::Hiragana}, {0x30A0, 0x30FF, Script::Katakana},
    {0x3130, 0x318F, Script::Hangul},   {0x31F0, 0x31FF, Script::Katakana}, {0x3400, 0x4DBF, Script::Han},
    {0x4E00, 0x9FFF, Script::Han},      {0xA640, 0xA69F, Script::Cyrillic}, {0xAC00, 0xD7AF, Script::Hangul},
    {0xF900, 0xFAFF, Script::Han},      {0xFB50, 0xFDFF, Script::Arabic},   {0xFE70, 0xFEFF, Script::Arabic},
    {0x20000, 0x3134F, Script::Han},
};

// Not punctuation alone: U+30FC, which lengthens a vowel, counts as Katakana in scriptOf but must
// still not start a line.
constexpr std::u32string_view NO_BREAK_BEFORE =
    U",.!?:;)]}%\u00BB\u2019\u201D\u2026\u3001\u3002\u3009\u300B\u300D\u300F\u3011\u3015\u30FC\uFF01\uFF09"
    U"\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF5D\u060C\u061B\u061F";
// The combining marks of the scripts the game's faces draw, and the joiners and selectors that
// bind to the character before them.
constexpr std::pair<char32_t, char32_t> COMBINING_RANGES[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05BF}, {0x05C1, 0x05C2},
    {0x05C4, 0x05C5}, {0x05C7, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0670, 0x0670},
    {0x06D6, 0x06DC}, {0x06DF, 0x06E4}, {0x06E7, 0x06E8}, {0x06EA, 0x06ED}, {0x08D3, 0x08FF},
    {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200C, 0x200D}, {0x20D0, 0x20FF}, {0x302A, 0x302F},
    {0x3099, 0x309A}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xE0100, 0xE01EF},
};

constexpr std::u32string_view NO_BREAK_AFTER = U"([{\u00AB\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\uFF08\uFF5B";

}  // namespace

Script scriptOf(char32_t c) {
    // Finds the first range starting after c, so the one before it is the only range that can hold
    // c. For U+00D7 that is U+00C0 to U+00D6, which ends too early, and the answer is Common.
    const auto after = std::upper_bound(std::begin(SCRIPT_RANGES), std::end(SCRIPT_RANGES), c,
                                        [](char32_t value, const ScriptRange& range) { return value < range.first; });
    if (after == std::begin(SCRIPT_RANGES)) {
        return Script::Common;
    }
    const ScriptRange& range = *std::prev(after);
    return c <= range.last ? range.script : Script::Common;
}

std::string_view scriptTag(Script script) {
    switch (script) {
        case Script::Common: return "Zyyy";
        case Script::Latin: return "Latn";
        case Script::Greek: return "Grek";
        case Script::Cyrillic: return "Cyrl";
        case Script::Arabic: return "Arab";
        case Script::Hebrew: return "Hebr";
        case Script::Han: return "Hani";
        case Script::Hiragana: return "Hira";
        case Script::Katakana: return "Kana";
        case Script::Hangul: return "Hang";
    }
    // Reached only by a value outside the enumerators. Without a default case, compilers can warn
    // when a new script is not handled above.
    return "Zyyy";
}

FontFace preferredFace(Script script) {
    switch (script) {
        case Script::Arabic: return FontFace::Arabic;
        case Script::Han:
        case Script::Hiragana:
        case Script::Katakana:
        case Script::Hangul: return FontFace::Cjk;
        // Common, Hebrew and the European scripts all come here.
        default: return FontFace::Sans;
    }
}

// The no-break space U+00A0 is left out, so it holds its neighbours together.
bool isBreakingSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000 || c == 0x200B; }

bool breaksBetweenCharacters(char32_t c) {
    const Script script = scriptOf(c);
    // Hangul is missing on purpose of the rule: Korean breaks at its spaces. The two numeric
    // ranges add ideographic punctuation and fullwidth forms, which scriptOf mostly reports as
    // Common.
    return script == Script::Han || script == Script::Hiragana || script == Script::Katakana ||
           (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFF60);
}

bool forbidsBreakBefore(char32_t c) { return NO_BREAK_BEFORE.find(c) != std::u32string_view::npos; }

bool forbidsBreakAfter(char32_t c) { return NO_BREAK_AFTER.find(c) != std::u32string_view::npos; }

bool isCombiningMark(char32_t c) {
    // The same search as in scriptOf, so this table must stay sorted too. U+05BE falls between two
    // entries: the range before it ends at U+05BD, and the answer is false.
    const auto after = std::upper_bound(std::begin(COMBINING_RANGES), std::end(COMBINING_RANGES), c,
                                        [](char32_t value, const auto& range) { return value < range.first; });
    return after != std::begin(COMBINING_RANGES) && c <= std::prev(after)->second;
}

}  // namespace frontend::gl
