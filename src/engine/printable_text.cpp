/*
 * Makes outside text fit for one log line. Both public functions run the same loop, which decodes
 * one UTF-8 character at a time and appends it to the caller's string, escaped where it is a
 * control and copied byte for byte where it is not. The loop goes on counting after it has stopped
 * appending, which is how quoteText learns both whether it has cut and the full length to report.
 */
#include "engine/printable_text.h"

#include "engine/utf8.h"

namespace engine {

namespace {

constexpr std::string_view CUT_MARK = "...";
constexpr char32_t DELETE = 0x7f;
constexpr char32_t LAST_C1_CONTROL = 0x9f;
constexpr char32_t LINE_SEPARATOR = 0x2028;
constexpr char32_t PARAGRAPH_SEPARATOR = 0x2029;

// The marks that turn the order of what follows them (U+202E shows "gpj.exe" as "exe.jpg"): a
// quoted name must read on a terminal as it is stored.
bool isBidirectionalControl(char32_t codePoint) {
    return codePoint == 0x061C || codePoint == 0x200E || codePoint == 0x200F ||
           (codePoint >= 0x202A && codePoint <= 0x202E) || (codePoint >= 0x2066 && codePoint <= 0x2069);
}

bool isControl(char32_t codePoint) {
    return codePoint < 0x20 || (codePoint >= DELETE && codePoint <= LAST_C1_CONTROL) || codePoint == LINE_SEPARATOR ||
           codePoint == PARAGRAPH_SEPARATOR || isBidirectionalControl(codePoint);
}

// Fills the digits from the right, four bits at a time, so 0xb with two digits gives "0b". Bits
// beyond `digits` places are dropped, so the caller picks a width that holds the value.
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
        // Four digits are enough: the highest code point isControl accepts is 0x2069.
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
        const Utf8Char decoded = decodeUtf8At(text, at);
        const bool shown = characters < maxCharacters;
        ++characters;
        // No valid character starts here, so one byte is escaped and stepped over: the loop keeps
        // moving and decoding resumes at the next byte. A stray 0xff becomes "\xff" and counts as
        // one character.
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
                // Keeps stored text apart from escapes made here: a stored backslash and "n" come
                // out as "\\n", a line break as "\n".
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
    // A character takes at least one byte, so a limit of the byte count never cuts.
    appendEscaped(out, line, 0, line.size());
    return out;
}

std::string quoteText(std::string_view text, char quote) {
    std::string out(1, quote);
    const std::size_t characters = appendEscaped(out, text, quote, MAX_QUOTED_CHARACTERS);
    // The limit counts characters of the text, not of the output: 40 are quoted whole, while 41
    // give the first 40, the mark and "(41 characters)".
    if (characters > MAX_QUOTED_CHARACTERS) {
        out += std::string(CUT_MARK) + quote + " (" + std::to_string(characters) + " characters)";
        return out;
    }
    out += quote;
    return out;
}

}  // namespace engine
