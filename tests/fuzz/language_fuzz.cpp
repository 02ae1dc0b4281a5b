// A language file, read by the game (which falls back to English on any fault, with one line) and
// checked by the checker (every fault one line).
#include "check/pack_validator.h"
#include "data/level_controller.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "fuzz_support.h"

namespace {

// The tutorial text marks a fallback: after a refused file the loaded language must hold "t"
// there, so changing that value here means changing the check below too.
constexpr std::string_view ENGLISH = R"({"introduction": [""], "tutorial": "t", "gameover": "g", "play": "p", "pause": "q"})";
constexpr std::string_view LANGUAGE = "German";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::asText(data, size);
    const std::filesystem::path pack = fuzz::scratchFolder() / "pack";
    // A static's initialiser runs once per process, so the level and the English file are written
    // for the first input and stay for the later ones; just the German file is rewritten each
    // time.
    static const bool prepared = [&] {
        fuzz::writeFile(pack / "Levels" / "1.json", R"({"level": [{"row": ["p", "f"]}]})");
        fuzz::writeFile(pack / "Languages" / "English.json", ENGLISH);
        return true;
    }();
    (void)prepared;
    fuzz::writeFile(pack / "Languages" / (std::string(LANGUAGE) + ".json"), text);

    engine::Log log;
    std::size_t lines = 0;
    log.addSink([&lines](std::string_view line) {
        fuzz::requireOneLine(line);
        ++lines;
    });
    const engine::Resources resources(STEPFALL_CONTENT_DIR, pack);
    const data::LanguageDO language = data::LevelController(resources, log).LoadLanguageData(LANGUAGE);
    // No line counts as accepted and one line as refused, so the count also steers the two checks
    // further down.
    if (lines > 1) {
        fuzz::fail("a damaged language file gave more than one line", text.substr(0, fuzz::MAX_LINE_BYTES));
    }
    if (lines == 1 && language.tutorial != "t") {
        fuzz::fail("a damaged language file did not fall back to English", text.substr(0, fuzz::MAX_LINE_BYTES));
    }

    const data::Findings findings = check::validatePack(resources, check::listPack(resources));
    for (const auto& found : {findings.errors, findings.warnings}) {
        for (const engine::ContentError& finding : found) {
            fuzz::requireOneLine(finding.describe());
        }
    }
    // One direction is checked: a file the game refuses must give the checker an error, while a
    // checker that objects to a file the game takes is let through.
    if (lines == 1 && findings.sound()) {
        fuzz::fail("the checker calls a language file sound that the game refuses", text.substr(0, fuzz::MAX_LINE_BYTES));
    }
    return 0;
}
