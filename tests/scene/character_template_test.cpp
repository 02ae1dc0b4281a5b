/*
 * Builds the player character from its registered template and checks its components, how long a
 * fall takes to end the level, and what is logged when the looks file is missing or malformed. The
 * looks file has been judged by the time registration returns, so its content folder must be
 * filled before that call, and instantiating comes after it. The fall test instead steps a stage
 * frame by frame.
 */
#include "player/player_messages.h"
#include "scene/character_template.h"

#include "player/character_stage.h"
#include "engine/animator.h"
#include "engine/audio_source.h"
#include "engine/mesh_renderer.h"
#include "player/player.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

TEST(CharacterTemplate, BuildsACharacterWithItsPartsSoundsAndSettings) {
    test::TestEngine e;
    scene::registerCharacterTemplate(*e);
    engine::SceneObject* character = e->templates().instantiate(e->scene(), scene::CHARACTER_TEMPLATE);
    ASSERT_NE(character, nullptr);
    auto* player = character->getComponent<player::Player>();
    ASSERT_NE(player, nullptr);
    EXPECT_NE(character->getComponentInChildren<engine::Animator>(), nullptr);
    const auto sources = character->getComponents<engine::AudioSource>();
    // The sources are read by index below, so the count is asserted first; a shorter list would be
    // read past its end.
    ASSERT_EQ(sources.size(), 3u);
    EXPECT_EQ(sources[0]->clip->name, "death");
    EXPECT_EQ(sources[1]->clip->name, "walk");
    EXPECT_TRUE(sources[1]->loop) << "footsteps run on between queued steps";
    EXPECT_EQ(sources[2]->clip->name, "breath");
    EXPECT_GT(sources[2]->clipLength(), 0.0f);
    // Plain looks give a single body renderer, as the looks cases below show, so three or more
    // means the file's own parts were used.
    EXPECT_GE(player->playerRenderers.size(), 3u);
    ASSERT_NE(player->bearRenderer.get(), nullptr);
    for (const auto& renderer : player->playerRenderers) {
        ASSERT_NE(renderer.get(), nullptr);
        EXPECT_NE(renderer.get(), player->bearRenderer.get());
    }
    EXPECT_NE(player->dieParticle.get(), nullptr);
    EXPECT_EQ(player->fallSpeed, scene::CHARACTER_FALL_SPEED);
    EXPECT_EQ(player->fallDelay, 1.0f);
    EXPECT_EQ(player->walkSpeed, 1.5f);
    EXPECT_FALSE(e.logContains("Prefabs/p")) << "the game's own looks file is sound";
}

// Timing starts at the frame where the height first goes below 0.5, the height passed to the
// stage, so the wait before the drop does not count. With a step of 1/60 s, a drop at frame 61 and
// the message at frame 151 would give 90 frames, or 1.5 s. The cap of 3600 frames stops the loop
// if no message comes.
TEST(CharacterTemplate, AFallEndsTheLevelWithinAboutTwoSecondsOfTheDrop) {
    test::CharacterStage stage({1.0f, 0.5f, -1.0f});
    stage.player->die();
    int frame = 0;
    int dropFrame = -1;
    while (stage.messages->count(player::GAME_OVER_PLAYER_FALLED_MESSAGE) == 0 && frame < 60 * 60) {
        stage.frame();
        ++frame;
        if (dropFrame < 0 && stage.character->worldPosition().y < 0.5f) {
            dropFrame = frame;
        }
    }
    ASSERT_GT(dropFrame, 0);
    const float secondsAfterDrop = static_cast<float>(frame - dropFrame) * test::CharacterStage::DT;
    EXPECT_GT(secondsAfterDrop, 1.0f) << "the drop is seen, not a blink";
    EXPECT_LT(secondsAfterDrop, 2.0f);
}

// An unset text means that no file is written, which differs from an empty text. The name becomes
// part of the test's name, so it must be unique and hold just letters, digits or underscores.
struct LooksCase {
    const char* name;
    std::optional<std::string> text;
    std::string logLine;
};

class CharacterLooksFile : public ::testing::TestWithParam<LooksCase> {};

TEST_P(CharacterLooksFile, AFaultyFileIsOneLineAndTheCharacterStillStands) {
    test::TempDir content;
    if (GetParam().text) {
        std::filesystem::create_directories(content.path() / "Prefabs");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the engine starts.
        std::ofstream(content.path() / "Prefabs/p.json") << *GetParam().text;
    }
    test::TestEngine e(content.path());
    scene::registerCharacterTemplate(*e);
    std::vector<std::string> lines;
    for (const std::string& line : e.log()) {
        if (line.rfind("Prefabs/p", 0) == 0) {
            lines.push_back(line);
        }
    }
    EXPECT_EQ(lines, (std::vector<std::string>{GetParam().logLine}));
    engine::SceneObject* character = e->templates().instantiate(e->scene(), scene::CHARACTER_TEMPLATE);
    ASSERT_NE(character, nullptr);
    auto* player = character->getComponent<player::Player>();
    // A faulty file is dropped as a whole: the colourAsText case lists two body parts, the first
    // of them valid, and still ends with one plain renderer.
    EXPECT_EQ(player->playerRenderers.size(), 1u);
    EXPECT_NE(player->bearRenderer.get(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterLooksFile,
    ::testing::Values(
        LooksCase{"missing", std::nullopt, "Prefabs/p: missing; the character is built with plain looks"},
        LooksCase{"notJson", "{\"body\": [\n  {\"name\": }]}",
                  "Prefabs/p: not valid JSON at line 2, column 12: syntax error while parsing value - unexpected '}'; "
                  "expected '[', '{', or a literal; the character is built with plain looks"},
        LooksCase{"notAnObject", "[1, 2]",
                  "Prefabs/p: the file: expected an object with the keys \"body\" and \"bear\", found an array; the "
                  "character is built with plain looks"},
        LooksCase{"noBear", R"({"body": [{"name": "body"}]})",
                  "Prefabs/p: bear: expected a list of at least one part, found null; the character is built with "
                  "plain looks"},
        LooksCase{"colourAsText", R"({"body": [{"name": "a"}, {"color": "pink"}], "bear": [{}]})",
                  "Prefabs/p: body[1].color: expected an array of 3 or 4 numbers from 0 to 1, found a text; the "
                  "character is built with plain looks"},
        LooksCase{"channelAboveOne", R"({"body": [{"color": [1, 2, 0]}], "bear": [{}]})",
                  "Prefabs/p: body[0].color: expected numbers from 0 to 1, found a number; the character is built "
                  "with plain looks"},
        LooksCase{"shortPosition", R"({"body": [{}], "bear": [{"position": [0, 1]}]})",
                  "Prefabs/p: bear[0].position: expected an array of 3 numbers, found an array; the character is "
                  "built with plain looks"},
        LooksCase{"emptyName", R"({"body": [{"name": ""}], "bear": [{}]})",
                  "Prefabs/p: body[0].name: expected a text that is not empty, found a text; the character is built "
                  "with plain looks"}),
    [](const ::testing::TestParamInfo<LooksCase>& row) { return std::string(row.param.name); });

}  // namespace
