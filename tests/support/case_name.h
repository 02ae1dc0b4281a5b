#pragma once
// Readable names for the cases of a parameterised suite, built from the text a case is about:
// GoogleTest takes only letters, digits and "_" in a name.

#include <cctype>
#include <string>
#include <string_view>

namespace test {

// Letters and digits kept, a "-" that starts a number read as "minus", every other run of
// characters one "_" between words: "--frames -3" -> "frames_minus3", "de_DE.UTF-8" ->
// "de_DE_UTF_8". A text with no letter or digit is "empty".
inline std::string caseName(std::string_view text) {
    std::string name;
    bool gap = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool startsWord = i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1]));
        const bool minus =
            c == '-' && startsWord && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]));
        if (!std::isalnum(c) && !minus) {
            gap = true;
            continue;
        }
        if (gap && !name.empty()) {
            name += '_';
        }
        gap = false;
        name += minus ? std::string("minus") : std::string(1, static_cast<char>(c));
    }
    return name.empty() ? "empty" : name;
}

}  // namespace test
