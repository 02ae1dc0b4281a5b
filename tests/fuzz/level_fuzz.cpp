// A level file, built by the game's own board and judged by the checker: neither crashes, every
// fault is one line, and a level the checker calls sound is one the game builds.
#include "data/level_validator.h"
#include "data/level_controller.h"
#include "data/run_state.h"
#include "engine/engine.h"
#include "fuzz_support.h"
#include "game/game_script.h"
#include "scene/game_scene.h"

#include <memory>

namespace {

constexpr float FRAME_TIME = 1.0f / 60.0f;
constexpr std::int32_t LEVEL = 1;

// One game for the whole run: its board is built afresh from the file at every load.
struct Game {
    Game() {
        const std::filesystem::path pack = fuzz::scratchFolder() / "pack";
        fuzz::writeFile(pack / "Levels" / "1.json", R"({"level": [{"row": ["p", "f"]}]})");
        engine::EngineConfig config;
        config.contentRoot = STEPFALL_CONTENT_DIR;
        config.levelPack = pack;
        config.language = "English";
        engine = std::make_unique<engine::Engine>(std::move(config));
        engine->log().addSink([this](std::string_view line) {
            fuzz::requireOneLine(line);
            lines.emplace_back(line);
        });
        game = &scene::buildGameScene(*engine);
        engine->scene().runPendingStarts();
    }

    std::filesystem::path levelFile() const { return fuzz::scratchFolder() / "pack" / "Levels" / "1.json"; }

    std::unique_ptr<engine::Engine> engine;
    game::GameScript* game = nullptr;
    std::vector<std::string> lines;
};

Game& theGame() {
    static Game game;
    return game;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::asText(data, size);
    Game& game = theGame();
    fuzz::writeFile(game.levelFile(), text);
    game.lines.clear();
    data::runState(*game.engine).selectedLevel = LEVEL;
    game.game->restartGame();
    const bool built = game.game->board.platformCubes.has_value();
    // The old board's objects go at the frame's end.
    game.engine->frame(FRAME_TIME);
    if (built && (game.game->board.loadedLevel.width > data::LevelController::MAX_BOARD_SIDE ||
                  game.game->board.loadedLevel.height > data::LevelController::MAX_BOARD_SIDE)) {
        fuzz::fail("the game built a board beyond the limit", text.substr(0, fuzz::MAX_LINE_BYTES));
    }
    if (!built && game.lines.empty()) {
        fuzz::fail("the game refused a level without a word", text.substr(0, fuzz::MAX_LINE_BYTES));
    }

    const engine::Resources& resources = game.engine->resources();
    const data::ValidatedLevel validated = data::validateLevel(resources, data::LevelController::levelResource(LEVEL));
    for (const auto& findings : {validated.findings.errors, validated.findings.warnings}) {
        for (const engine::ContentError& finding : findings) {
            fuzz::requireOneLine(finding.describe());
        }
    }
    if (validated.level && !built) {
        fuzz::fail("the checker calls a level sound that the game does not build",
                   game.lines.empty() ? std::string_view("(no line)") : std::string_view(game.lines.front()));
    }
    return 0;
}
