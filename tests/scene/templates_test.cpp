/*
 * Builds a cube of each kind from its registered template and checks the parts that players see
 * and hear: body, effects, outline, arrow, countdown, sound and colours. The kinds come from the
 * board's own table, and the fixture registers the templates before each test so that a cube can
 * be made by its kind's code. The last test works apart from the fixture, with a content folder of
 * its own that holds damaged looks files, and checks what is logged and that a cube still comes
 * out.
 */
#include "board/cube.h"
#include "board/cube_kinds.h"
#include "engine/audio_source.h"
#include "engine/json.h"
#include "engine/mesh_renderer.h"
#include "engine/particle_effect.h"
#include "engine/text_mesh.h"
#include "scene/game_scene.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Every kind of the table: one added there is held to each case below.
const std::vector<std::string> CUBE_KINDS = [] {
    std::vector<std::string> codes;
    for (const board::kind::CubeKind& kind : board::kind::CUBE_KINDS) {
        codes.emplace_back(kind.code);
    }
    return codes;
}();

// GoogleTest builds a new fixture for each test, so no cube carries over from one test to the
// next. Within a test the cubes gather in one scene, as each call of make adds another.
struct CubeTemplates : ::testing::Test {
    CubeTemplates() { scene::registerTemplates(*e); }

    board::Cube& make(const std::string& kind) {
        // The template's name is the kind's code behind "Prefabs/", so "tm" is made from
        // "Prefabs/tm".
        engine::SceneObject* object = e->templates().instantiate(e->scene(), "Prefabs/" + kind);
        EXPECT_NE(object, nullptr) << kind;
        return *object->getComponent<board::Cube>();
    }

    test::TestEngine e;
};

TEST_F(CubeTemplates, EveryKindIsABevelledCubeWithItsOwnMaterialAndSevenDistinctEffects) {
    for (const std::string& kind : CUBE_KINDS) {
        board::Cube& cube = make(kind);
        auto* body = cube.object().getComponent<engine::MeshRenderer>();
        ASSERT_NE(body, nullptr) << kind;
        EXPECT_EQ(body->mesh, engine::MESH_BEVEL_CUBE) << kind;
        // The cube recolours its sides through this handle, so it must point to the body's own
        // renderer and not to that of a symbol.
        EXPECT_EQ(cube.cubeMaterialRenderer.get(), body) << kind;
        const std::vector<engine::ParticleEffect*> effects = {
            cube.bornParticle.get(),           cube.killParticle.get(),          cube.doubleCubeChangeParticle.get(),
            cube.transportEnterParticle.get(), cube.transportExitParticle.get(), cube.playerLockParticle.get(),
            cube.finishParticle.get()};
        // An effect's look is its kind and its red, green and blue. Two effects that agree in all
        // four fall together in the set, which then holds 6 entries against 7 effects and fails
        // the size check.
        std::set<std::tuple<std::string, float, float, float>> looks;
        for (auto* effect : effects) {
            ASSERT_NE(effect, nullptr) << kind;
            EXPECT_EQ(effect->object().parent(), &cube.object()) << kind;
            looks.insert({effect->kind, effect->startColor.r, effect->startColor.g, effect->startColor.b});
        }
        EXPECT_EQ(looks.size(), effects.size()) << kind << ": no two effects look alike";
        for (auto* effect : effects) {
            // The single exception is the finish effect on the finish cube, which starts active;
            // the finish effect on any other kind must start hidden like the rest.
            const bool readyToPlay = kind == "f" && effect == cube.finishParticle.get();
            EXPECT_EQ(effect->object().activeSelf(), readyToPlay) << kind << ": an effect waits hidden until played";
        }
    }
}

// What a colour-blind player sees: the outline of the cap and symbol, without their colours.
std::multiset<std::tuple<std::string, float, float, float, float, float>> outline(board::Cube& cube) {
    // A multiset ignores the order of the parts but counts repeats, so one bar and two equal bars
    // differ. Heights are left out: kinds that differ only in y count as the same.
    std::multiset<std::tuple<std::string, float, float, float, float, float>> shape;
    for (const auto& handle : cube.symbolRenderers) {
        const engine::MeshRenderer& renderer = *handle;
        // Parts of the tutorial arrow are skipped, as the arrow starts hidden and cannot help to
        // tell the finish cube from others.
        if (cube.tutorialArrow && renderer.object().parent() == cube.tutorialArrow.get()) {
            continue;
        }
        const engine::SceneObject& part = renderer.object();
        shape.insert({renderer.mesh, renderer.meshScale.x, renderer.meshScale.z, part.localPosition.x,
                      part.localPosition.z, part.localRotationY});
    }
    return shape;
}

TEST_F(CubeTemplates, EveryKindHasAnOutlineOfItsOwn) {
    std::map<std::multiset<std::tuple<std::string, float, float, float, float, float>>, std::string> seen;
    for (const std::string& kind : CUBE_KINDS) {
        // emplace keeps an entry that is already there, so on a clash `at` leads to the earlier
        // kind and the message can name both.
        const auto [at, added] = seen.emplace(outline(make(kind)), kind);
        EXPECT_TRUE(added) << kind << " has the same outline as " << at->second;
    }
}

TEST_F(CubeTemplates, OnlyTheFinishCubeHasATutorialArrowAndOnlyTheTimerACountdown) {
    for (const std::string& kind : CUBE_KINDS) {
        board::Cube& cube = make(kind);
        // Comparing two truth values checks both directions: the finish cube must have the arrow,
        // and no other kind may.
        EXPECT_EQ(cube.tutorialArrow.get() != nullptr, kind == "f") << kind;
        EXPECT_EQ(cube.lifeTimeObject.get() != nullptr, kind == "tm") << kind;
    }
    board::Cube& finish = make("f");
    EXPECT_FALSE(finish.tutorialArrow->activeSelf());
    board::Cube& timer = make("tm");
    EXPECT_NE(timer.lifeTimeObject->getComponent<engine::TextMesh>(), nullptr);
}

TEST_F(CubeTemplates, TheKindsWithASoundCarryTheirClip) {
    // Kinds absent from this map must have no audio source at all, so giving a kind a sound means
    // adding it here as well.
    const std::map<std::string, std::string> clips = {{"t", "transfer"}, {"b", "bridge"},      {"d", "double"},
                                                      {"rm", "remover"}, {"n", "newSection"}, {"l", "lock"}};
    for (const std::string& kind : CUBE_KINDS) {
        auto* source = make(kind).object().getComponent<engine::AudioSource>();
        const auto clip = clips.find(kind);
        if (clip == clips.end()) {
            EXPECT_EQ(source, nullptr) << kind;
            continue;
        }
        ASSERT_NE(source, nullptr) << kind;
        ASSERT_NE(source->clip, nullptr) << kind;
        EXPECT_EQ(source->clip->name, clip->second);
    }
}

TEST_F(CubeTemplates, TheColoursComeFromTheLooksFiles) {
    for (const std::string& kind : CUBE_KINDS) {
        std::ifstream in(std::filesystem::path(STEPFALL_CONTENT_DIR) / "Prefabs" / (kind + ".json"));
        const engine::Json looks = engine::Json::parse(in);
        board::Cube& cube = make(kind);
        // The expected numbers come from the same file as the cube's, read as float, so they can
        // be compared exactly.
        const engine::Color sides = cube.cubeMaterialRenderer->drawnMaterial()->color;
        EXPECT_EQ(sides.r, looks.at("sides")[0].get<float>()) << kind;
        EXPECT_EQ(sides.b, looks.at("sides")[2].get<float>()) << kind;
        // Relies on the cap being the first of the symbol renderers; another part in front would
        // be compared with the "top" colour instead.
        const engine::Color top = cube.symbolRenderers.front()->drawnMaterial()->color;
        EXPECT_EQ(top.g, looks.at("top")[1].get<float>()) << kind;
    }
}

TEST(CubeLooksFiles, ADamagedLooksFileGivesPlainLooksAndOneLineNamingIt) {
    test::TempDir content;
    std::filesystem::create_directories(content.path() / "Prefabs");
    // This file is valid JSON with a bad value under "top" and no "sides" at all, yet one line is
    // expected for it. Each stream is a temporary that closes at the end of its statement, so the
    // text is on disk before the templates are registered.
    std::ofstream(content.path() / "Prefabs" / "o.json") << R"({"top": [0.5, 2.0, 0.5]})";
    std::ofstream(content.path() / "Prefabs" / "f.json") << "{ not json";
    test::TestEngine e(content.path());
    scene::registerTemplates(*e);
    int oLines = 0;
    int fLines = 0;
    for (const std::string& line : e.log()) {
        // The colon ends the name, so a kind whose code merely begins with "o" is not counted.
        oLines += line.starts_with("Prefabs/o:") ? 1 : 0;
        fLines += line.starts_with("Prefabs/f:") ? 1 : 0;
    }
    EXPECT_EQ(oLines, 1);
    EXPECT_EQ(fLines, 1);
    EXPECT_TRUE(e.logContains("Prefabs/o: key \"top\""));
    // No file was written for this kind, so it stands for those whose looks are absent rather than
    // damaged.
    EXPECT_TRUE(e.logContains("Prefabs/d: missing"));
    engine::SceneObject* cube = e->templates().instantiate(e->scene(), "Prefabs/o");
    ASSERT_NE(cube, nullptr);
    EXPECT_NE(cube->getComponent<board::Cube>(), nullptr);
}

}  // namespace
