/*
 * Decides whether UTF-8 text holds nothing but white space. isBlank walks the bytes through
 * nextCodePoint, which decodes one sequence and moves the index on, and stops at the first that is
 * malformed or not in the table.
 */
#include "game/text_rules.h"

#include <algorithm>
#include <array>
#include <optional>

namespace game {

namespace {

// Unicode's White_Space characters.
constexpr std::array<char32_t, 25> WHITE_SPACE = {
    0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x0020, 0x0085, 0x00A0, 0x1680, 0x2000, 0x2001, 0x2002, 0x2003,
    0x2004, 0x2005, 0x2006, 0x2007, 0x2008, 0x2009, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000,
};

// The code point that starts `text` at `at`, and moves `at` past it; nothing for a malformed,
// overlong or cut-off sequence.
std::optional<char32_t> nextCodePoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    } else {
        return std::nullopt;
    }
    // `at` lies inside the text, so the subtraction cannot wrap.
    if (text.size() - at < length) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        // Each continuation byte adds six bits: E3 80 80 goes 0x3, 0xC0, 0x3000.
        value = (value << 6) | (next & 0x3F);
    }
    // Indexed by sequence length. C0 A0 gives 0x20 from two bytes, below 0x80, so an overlong
    // space does not count as white space.
    constexpr std::array<char32_t, 5> SMALLEST = {0, 0, 0x80, 0x800, 0x10000};
    if (value < SMALLEST[length]) {
        return std::nullopt;
    }
    at += length;
    return value;
}

}  // namespace

bool isBlank(std::string_view text) {
    // A decoded sequence moves `at`, a failed one ends the loop; empty text is blank.
    for (std::size_t at = 0; at < text.size();) {
        const std::optional<char32_t> c = nextCodePoint(text, at);
        if (!c || std::find(WHITE_SPACE.begin(), WHITE_SPACE.end(), *c) == WHITE_SPACE.end()) {
            return false;
        }
    }
    return true;
}

}  // namespace game
