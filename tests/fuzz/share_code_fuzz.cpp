// A share code from anyone: decoding never crashes, every refusal is one line, and a level it
// decodes is one the level file's rules judge in lines of their own, whose code gives it back.
#include "data/level_validator.h"
#include "data/level_file_text.h"
#include "data/share_code.h"
#include "fuzz_support.h"

#include <cmath>

namespace {

// JSON has no way to write NaN or an infinity, and NaN is unequal even to itself, so a level
// holding one cannot be expected to match after a trip through its level file.
bool finite(const data::LevelDO& level) {
    return std::isfinite(level.rotationY) && std::isfinite(level.position.x) && std::isfinite(level.position.y) &&
           std::isfinite(level.position.z);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::asText(data, size);
    const auto decoded = data::decodeShareCode(text);
    if (const auto* error = std::get_if<data::ShareCodeError>(&decoded)) {
        fuzz::requireOneLine(error->message);
        return 0;
    }
    const data::LevelDO& level = std::get<data::LevelDO>(decoded);
    if (level.height > data::SHARE_MAX_SIDE || level.width > data::SHARE_MAX_SIDE) {
        fuzz::fail("a code gave a board beyond a shared level's", text.substr(0, fuzz::MAX_LINE_BYTES));
    }
    // Findings are no failure here: a code may carry a level that breaks the rules, as long as
    // each finding stays on one line.
    const data::ValidatedLevel validated = data::validateLevel("code", data::levelFileText(level));
    for (const auto& findings : {validated.findings.errors, validated.findings.warnings}) {
        for (const engine::ContentError& finding : findings) {
            fuzz::requireOneLine(finding.describe());
        }
    }
    if (finite(level) && validated.level && !(*validated.level == level)) {
        fuzz::fail("the level file of a code reads back as another level", text.substr(0, fuzz::MAX_LINE_BYTES));
    }
    // Levels the validator refused come this way too, so whatever decodes must also encode.
    const auto again = data::encodeShareCode(level);
    if (const auto* error = std::get_if<data::ShareCodeError>(&again)) {
        fuzz::fail("a decoded level has no code", error->message);
    }
    const auto back = data::decodeShareCode(std::get<std::string>(again));
    // The levels are compared and not the two codes, so an input that spells a level differently
    // from encodeShareCode still passes if both decode to the same level.
    if (!std::holds_alternative<data::LevelDO>(back) || !(std::get<data::LevelDO>(back) == level)) {
        fuzz::fail("a decoded level's own code gives another level", text.substr(0, fuzz::MAX_LINE_BYTES));
    }
    return 0;
}
