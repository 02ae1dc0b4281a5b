#include "engine/printable_text.h"

namespace engine {

namespace {

constexpr std::string_view CUT_MARK = "...";
constexpr char32_t DELETE = 0x7f;
constexpr char32_t LAST_C1_CONTROL = 0x9f;
constexpr char32_t LINE_SEPARATOR = 0x2028;
constexpr char32_t PARAGRAPH_SEPARATOR = 0x2029;

// One character read from UTF-8: its code point and its length in bytes, or 0 bytes for a byte
// that starts no valid sequence.
struct Decoded {
    char32_t codePoint = 0;
    std::size_t length = 0;
};

bool isContinuation(unsigned char byte) { return (byte & 0xc0u) == 0x80u; }

Decoded decodeAt(std::string_view text, std::size_t at) {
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
    if (at + length > text.size()) {
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (!isContinuation(byte(i))) {
            return {};
        }
        codePoint = (codePoint << 6) | (byte(i) & 0x3fu);
    }
    // Overlong forms, surrogates and code points beyond Unicode are not UTF-8.
    if (codePoint < smallest || (codePoint >= 0xd800 && codePoint <= 0xdfff) || codePoint > 0x10ffff) {
        return {};
    }
    return {codePoint, length};
}

bool isControl(char32_t codePoint) {
    return codePoint < 0x20 || (codePoint >= DELETE && codePoint <= LAST_C1_CONTROL) || codePoint == LINE_SEPARATOR ||
           codePoint == PARAGRAPH_SEPARATOR;
}

std::string hex(unsigned value, int digits) {
    static constexpr std::string_view DIGITS = "0123456789abcdef";
    std::string out(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i) {
        out[static_cast<std::size_t>(i)] = DIGITS[value & 0xfu];
        value >>= 4;
    }
    return out;
}

void appendControl(std::string& out, char32_t codePoint) {
    switch (codePoint) {
        case '\n': out += "\\n"; return;
        case '\r': out += "\\r"; return;
        case '\t': out += "\\t"; return;
        default: break;
    }
    if (codePoint < 0x100) {
        out += "\\x" + hex(static_cast<unsigned>(codePoint), 2);
    } else {
        out += "\\u" + hex(static_cast<unsigned>(codePoint), 4);
    }
}

// Appends up to `maxCharacters` characters of `text`, escaped; returns the number of characters
// `text` holds in all.
// A `quote` of 0 escapes no quote and no backslash.
std::size_t appendEscaped(std::string& out, std::string_view text, char quote, std::size_t maxCharacters) {
    std::size_t characters = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const Decoded decoded = decodeAt(text, at);
        const bool shown = characters < maxCharacters;
        ++characters;
        if (decoded.length == 0) {
            if (shown) {
                out += "\\x" + hex(static_cast<unsigned char>(text[at]), 2);
            }
            ++at;
            continue;
        }
        if (shown) {
            if (isControl(decoded.codePoint)) {
                appendControl(out, decoded.codePoint);
            } else if (quote != 0 && (decoded.codePoint == '\\' || decoded.codePoint == static_cast<char32_t>(quote))) {
                out += '\\';
                out += static_cast<char>(decoded.codePoint);
            } else {
                out.append(text.substr(at, decoded.length));
            }
        }
        at += decoded.length;
    }
    return characters;
}

}  // namespace

std::string escapeControls(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    appendEscaped(out, line, 0, line.size());
    return out;
}

std::string quoteText(std::string_view text, char quote) {
    std::string out(1, quote);
    const std::size_t characters = appendEscaped(out, text, quote, MAX_QUOTED_CHARACTERS);
    if (characters > MAX_QUOTED_CHARACTERS) {
        out += std::string(CUT_MARK) + quote + " (" + std::to_string(characters) + " characters)";
        return out;
    }
    out += quote;
    return out;
}

}  // namespace engine
