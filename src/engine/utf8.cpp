/*
 * Decodes one character by letting its lead byte fix the length and the smallest code point
 * allowed at that length, then folding in six bits from each continuation byte. Each failure
 * returns a default Utf8Char of length 0, so a caller walking a text must choose its own step past
 * a bad byte.
 */
#include "engine/utf8.h"

namespace engine {

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xc0u) == 0x80u; }

}  // namespace

Utf8Char decodeUtf8At(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80u) {
        return {lead, 1};
    }
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;
    if (lead >= 0xc2u && lead <= 0xdfu) {
        length = 2;
        codePoint = lead & 0x1fu;
        smallest = 0x80;
    } else if (lead >= 0xe0u && lead <= 0xefu) {
        length = 3;
        codePoint = lead & 0x0fu;
        smallest = 0x800;
    } else if (lead >= 0xf0u && lead <= 0xf4u) {
        length = 4;
        codePoint = lead & 0x07u;
        smallest = 0x10000;
    } else {
        return {};
    }
    // Must come before the loop, because byte() reads without a bounds check.
    if (at + length > text.size()) {
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (!isContinuation(byte(i))) {
            return {};
        }
        // For e2 82 ac: 0x2, then 0x82, then 0x20ac.
        codePoint = (codePoint << 6) | (byte(i) & 0x3fu);
    }
    // Overlong forms, surrogates and code points beyond Unicode are not UTF-8.
    if (codePoint < smallest || (codePoint >= 0xd800 && codePoint <= 0xdfff) || codePoint > 0x10ffff) {
        return {};
    }
    return {codePoint, length};
}

}  // namespace engine
