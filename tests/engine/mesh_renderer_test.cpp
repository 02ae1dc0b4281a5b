/*
 * Checks which material a renderer draws. It shows the shared one until material() is called,
 * which gives that renderer an instance of its own, and setSharedMaterial() discards that instance
 * again. Two renderers start with the same shared material, so a change to the first that leaked
 * would show on the second.
 */
#include "engine/mesh_renderer.h"

#include "engine/engine.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

engine::Material pastelMaterial() {
    engine::Material material;
    material.color = {0.7f, 0.8f, 1.0f, 1.0f};
    return material;
}

struct MeshRendererTest : ::testing::Test {
    MeshRendererTest() {
        first.setSharedMaterial(shared);
        second.setSharedMaterial(shared);
    }

    // Members are made in this order: the scene needs the engine, shared copies pastel, and the
    // renderers need the scene. The constructor's body runs after all of them.
    test::TestEngine engine;
    engine::Scene& scene = engine->scene();
    const engine::Material pastel = pastelMaterial();
    std::shared_ptr<const engine::Material> shared = std::make_shared<const engine::Material>(pastel);
    engine::MeshRenderer& first = scene.createObject("first").addComponent<engine::MeshRenderer>();
    engine::MeshRenderer& second = scene.createObject("second").addComponent<engine::MeshRenderer>();
};

TEST_F(MeshRendererTest, RenderersShowTheSharedMaterialUntilOneAsksForItsOwn) {
    EXPECT_EQ(first.drawnMaterial(), shared.get());
    EXPECT_EQ(second.drawnMaterial(), shared.get());
    EXPECT_FALSE(first.hasOwnMaterial());
}

TEST_F(MeshRendererTest, FadingOneRendererLeavesTheOthersAndTheSharedMaterialAlone) {
    engine::Material& own = first.material();
    own.makeTransparentDiffuse();
    own.color.a = 0.25f;

    EXPECT_EQ(first.drawnMaterial(), &own);
    EXPECT_EQ(first.drawnMaterial()->color.a, 0.25f);
    EXPECT_EQ(own.color.r, pastel.color.r) << "the instance starts as a copy of the shared material";
    EXPECT_EQ(second.drawnMaterial(), shared.get());
    EXPECT_EQ(shared->color.a, 1.0f);
    EXPECT_FALSE(shared->transparent);
}

TEST_F(MeshRendererTest, TheOwnInstanceIsMadeOnceAndKeptAcrossCalls) {
    first.material().color.a = 0.5f;
    // A fresh copy on the second call would bring back the shared alpha of 1.
    EXPECT_EQ(first.material().color.a, 0.5f);
    EXPECT_EQ(&first.material(), first.drawnMaterial());
}

TEST_F(MeshRendererTest, SwappingTheSharedMaterialDropsTheOwnInstance) {
    // Faded to 0, so that an instance left over after the swap could not be mistaken for the new
    // material with its alpha of 1.
    first.material().color.a = 0.0f;
    engine::Material cracked;
    cracked.color = {0.4f, 0.4f, 0.7f, 1.0f};
    const auto changed = std::make_shared<const engine::Material>(cracked);

    first.setSharedMaterial(changed);

    EXPECT_FALSE(first.hasOwnMaterial());
    EXPECT_EQ(first.drawnMaterial(), changed.get());
    EXPECT_EQ(first.drawnMaterial()->color.a, 1.0f) << "the faded instance is gone";
    EXPECT_EQ(second.drawnMaterial(), shared.get());
}

TEST_F(MeshRendererTest, ANullSharedMaterialLeavesNothingToDraw) {
    // The call is made for its effect: with an own instance in place, the null must remove that as
    // well.
    first.material();
    first.setSharedMaterial(nullptr);
    EXPECT_EQ(first.drawnMaterial(), nullptr);
    EXPECT_EQ(first.sharedMaterial(), nullptr);
}

TEST_F(MeshRendererTest, WithoutASharedMaterialTheOwnInstanceIsTheDefaultLook) {
    first.setSharedMaterial(nullptr);
    // With nothing to copy, the instance starts from a default Material.
    const engine::Material& own = first.material();
    EXPECT_EQ(own.color, engine::Material{}.color);
    EXPECT_EQ(own.shader, engine::STANDARD_SHADER);
    EXPECT_EQ(first.drawnMaterial(), &own);
}

}  // namespace
