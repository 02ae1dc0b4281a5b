#pragma once
// Reading UTF-8 one character at a time, strictly: what outside text holds is checked before it is
// trusted as text.

#include <cstddef>
#include <string_view>

namespace engine {

// One character read from UTF-8: its code point and its length in bytes, or 0 bytes for a byte
// that starts no valid sequence (a stray continuation, an overlong form, a surrogate, a code point
// beyond Unicode or a sequence cut off by the end).
struct Utf8Char {
    char32_t codePoint = 0;
    std::size_t length = 0;
};

// The character that starts at byte `at` of `text` (`at` < text.size()).
Utf8Char decodeUtf8At(std::string_view text, std::size_t at);

}  // namespace engine
