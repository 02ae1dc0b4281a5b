/*
 * Decides whether a UTF-8 text has anything to show, decoding one character at a time and stopping
 * at the first that is not white space.
 */
#include "data/text_rules.h"

#include "engine/utf8.h"

#include <algorithm>
#include <array>

namespace data {

namespace {

// Unicode's White_Space characters.
constexpr std::array<char32_t, 25> WHITE_SPACE = {
    0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x0020, 0x0085, 0x00A0, 0x1680, 0x2000, 0x2001, 0x2002, 0x2003,
    0x2004, 0x2005, 0x2006, 0x2007, 0x2008, 0x2009, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000,
};

}  // namespace

bool isBlank(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const engine::Utf8Char c = engine::decodeUtf8At(text, at);
        // A length of 0 has to end the loop here, as `at` would otherwise stand still forever.
        if (c.length == 0 || std::find(WHITE_SPACE.begin(), WHITE_SPACE.end(), c.codePoint) == WHITE_SPACE.end()) {
            return false;
        }
        at += c.length;
    }
    return true;
}

}  // namespace data
