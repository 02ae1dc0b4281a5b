/*
 * Splits the text of one grid cell into fields at fixed offsets, with the layout chosen by the
 * code's length alone. decodeCellCode fills a CubeInfo through codeField and numberField, and
 * hiddenAtBuild judges that record, while cellKind and unbuildableForm work on the raw text
 * without decoding it. An unlisted length is no error here and gives a record without a kind; a
 * number field with a non-digit throws.
 */
#include "board/cell_code.h"

#include "board/cube_kinds.h"

#include "engine/content_error.h"
#include "engine/printable_text.h"

#include <string>

namespace board {

namespace {

// Two characters with every trailing "_" removed ("p_" -> "p", "__" -> "").
std::string codeField(std::string_view code, std::size_t at) {
    std::string_view field = code.substr(at, 2);
    while (!field.empty() && field.back() == '_') {
        field.remove_suffix(1);
    }
    return std::string(field);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Two decimal digits read as a whole number ("05" -> 5).
std::int32_t numberField(std::string_view code, std::size_t at, std::string_view what) {
    const std::string_view field = code.substr(at, 2);
    // The callers settle the code's length first, so both characters exist to be indexed.
    if (!isDigit(field[0]) || !isDigit(field[1])) {
        throw engine::ContentFault(engine::ContentError{{}, {}, {}, std::string(code),
                                                        std::string(what) + " field " + engine::quoteText(field) +
                                                            " at position " + std::to_string(at) +
                                                            " is not two digits"});
    }
    return (field[0] - '0') * 10 + (field[1] - '0');
}

void startCountdown(CubeInfo& info, std::int32_t seconds) {
    info.isTimer = true;
    info.totalTime = static_cast<float>(seconds);
    info.timeRemain = info.totalTime;
}

}  // namespace

const std::string& CubeInfo::kind() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    return cubeCode ? *cubeCode : none;
}

std::string cellKind(std::string_view code) {
    // Returned whole, so a lone "_" stays as it is, where codeField would strip it to nothing.
    if (code.size() == PLAIN_LENGTH) {
        return std::string(code);
    }
    return hasCellCodeLength(code) ? codeField(code, 0) : std::string();
}

CubeInfo decodeCellCode(std::string_view code) {
    CubeInfo info;
    info.cubeRealCode = std::string(code);
    switch (code.size()) {
        case PLAIN_LENGTH:
            info.cubeCode = std::string(code);
            break;
        case NUMBERED_LENGTH:
            info.cubeCode = codeField(code, 0);
            info.cubeNumber = numberField(code, 2, "number");
            break;
        case LINKED_LENGTH:
            info.cubeCode = codeField(code, 0);
            info.cubeNumber = numberField(code, 2, "number");
            info.cubeConnectedCode = codeField(code, 5);
            // "tm03*__05" becomes a five-second countdown with cubeConnected still false;
            // "o_01-b_02" becomes an active link to "b" number 2. Any other mark keeps the link's
            // code and number but leaves it inactive.
            if (code[MARK_POSITION] == TIMER_MARK) {
                info.cubeConnectedNumber = numberField(code, 7, "seconds");
                startCountdown(info, info.cubeConnectedNumber);
            } else {
                info.cubeConnectedNumber = numberField(code, 7, "number");
                info.cubeConnected = code[MARK_POSITION] == LINK_MARK;
            }
            break;
        case TIMED_LINKED_LENGTH:
            info.cubeCode = codeField(code, 0);
            info.cubeNumber = numberField(code, 2, "number");
            // In "tm01*__05-b_02" the seconds start at 7 and the link at 10; the "*" alone makes
            // both act, and position 9 is not read.
            if (code[MARK_POSITION] == TIMER_MARK) {
                info.cubeConnected = true;
                startCountdown(info, numberField(code, 7, "seconds"));
            }
            info.cubeConnectedCode = codeField(code, 10);
            info.cubeConnectedNumber = numberField(code, 12, "number");
            break;
        default:
            break;
    }
    return info;
}

bool hiddenAtBuild(const CubeInfo& info) { return info.cubeConnected && info.cubeConnectedCode != kind::REMOVER; }

std::optional<std::string> unbuildableForm(std::string_view code) {
    // Length is tested first because a one-character code has no position 4 to index.
    if (code.size() != TIMED_LINKED_LENGTH || code[MARK_POSITION] == TIMER_MARK) {
        return std::nullopt;
    }
    return "position 4 is " + engine::quoteText(code.substr(MARK_POSITION, 1)) +
           ", not '*': a code of 14 characters is a countdown with a link, and neither would act";
}

}  // namespace board
