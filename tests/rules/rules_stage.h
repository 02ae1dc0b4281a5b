#pragma once
// The real game scene over the board fixture levels, with the rules driven by direct calls: a step
// is the two messages a character sends at its end, with the character's own record.

#include "engine/audio_source.h"
#include "engine/mesh_renderer.h"
#include "engine/particle_effect.h"
#include "board/cube.h"
#include "game/game_script.h"
#include "player/player.h"
#include "support/game_harness.h"

#include <gtest/gtest.h>

namespace test {

struct RulesStage : ::testing::Test {
    // Builds the level released and runs one frame, so every cube and character has started.
    void play(std::int32_t level) {
        h.startLevel(level);
        h.frames(1);
    }

    // Puts a character on a cell without a step: its record and its place on the platform.
    static void standAt(player::Player& character, std::int32_t row, std::int32_t column) {
        character.object().localPosition = {static_cast<float>(column), 0.5f, static_cast<float>(-row)};
        character.pInfo.x = row;
        character.pInfo.y = column;
    }

    // One finished step of the character from where it stands to (row, column), resolved as the
    // character resolves it: "breakCube" for the cell left, then "checkGameStatus" for the cell reached.
    void step(player::Player& character, std::int32_t row, std::int32_t column) {
        character.pInfo.beforeX = character.pInfo.x;
        character.pInfo.beforeY = character.pInfo.y;
        standAt(character, row, column);
        game.breakCube(character.pInfo);
        game.checkGameStatus(character.pInfo);
    }

    player::Player& character(std::size_t index = 0) { return *h.player(index); }

    GameHarness h{fixtures("board")};
    game::GameScript& game = h.game();
};

}  // namespace test
