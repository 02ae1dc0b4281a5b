/*
 * Checks how a scene is turned into the flat list that the renderer draws from. Each test builds a
 * small tree of objects, wakes its roots, collects the list and compares what was kept, where it
 * was placed and what was left out. The optional board passed to the collection narrows only what
 * the camera frames, not what is drawn.
 */
#include "frontend/gl/draw_list.h"

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/mesh_renderer.h"
#include "engine/particle_effect.h"
#include "engine/text_mesh.h"
#include "engine/ui.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using frontend::gl::DrawList;

// Gives each cube a material of its own, since a renderer without one is left out of the list.
// Returning the renderer lets a test go on to disable it or move its object.
engine::MeshRenderer& addCube(engine::SceneObject& object, engine::Color color = {}) {
    auto& renderer = object.addComponent<engine::MeshRenderer>();
    renderer.mesh = engine::MESH_BEVEL_CUBE;
    auto material = std::make_shared<engine::Material>();
    material->color = color;
    renderer.setSharedMaterial(material);
    return renderer;
}

// GoogleTest makes a new fixture for each test, so no scene carries over to the next.
class DrawListTest : public ::testing::Test {
protected:
    engine::Scene& scene() { return engine_->scene(); }
    // Call it once the tree is built and before collecting. It hands over the roots only, not
    // their children.
    void wakeAll() {
        for (std::size_t i = 0; i < scene().rootCount(); ++i) {
            scene().wake(scene().root(i));
        }
    }
    test::TestEngine engine_;
};

TEST_F(DrawListTest, OnlyObjectsActiveInTheHierarchyAndEnabledComponentsAreDrawn) {
    engine::SceneObject& board = scene().createObject("platform");
    addCube(scene().createObject("shown", &board));
    engine::SceneObject& hiddenParent = scene().createObject("hiddenParent", &board);
    addCube(scene().createObject("underHidden", &hiddenParent));
    // Only the parent is switched off. The child's own flag and renderer stay as they were, so
    // leaving it out depends on looking up the hierarchy.
    hiddenParent.setActive(false);
    addCube(scene().createObject("disabled", &board)).setEnabled(false);
    // A renderer with no material draws nothing.
    scene().createObject("bare", &board).addComponent<engine::MeshRenderer>();
    wakeAll();

    const DrawList list = frontend::gl::collectDrawList(scene(), nullptr);
    // Only "shown" is left: the other three fall to a hidden parent, a disabled component and a
    // lack of material.
    ASSERT_EQ(list.meshes.size(), 1u);
}

TEST_F(DrawListTest, MeshesArePlacedByTheirParentsAndTheirOwnOffsetAndScale) {
    engine::SceneObject& board = scene().createObject("platform");
    board.localPosition = {10.0f, 0.0f, 0.0f};
    board.localRotationY = 90.0f;
    engine::SceneObject& cube = scene().createObject("cube", &board);
    cube.localPosition = {0.0f, 0.0f, 2.0f};
    auto& renderer = addCube(cube, {0.2f, 0.4f, 0.6f, 0.5f});
    renderer.meshOffset = {0.0f, 1.0f, 0.0f};
    renderer.meshScale = {0.5f, 2.0f, 0.5f};
    // The list's transparent flag comes from this call on the material; the alpha of 0.5 is
    // carried along in the colour.
    renderer.material().makeTransparentDiffuse();
    wakeAll();

    const DrawList list = frontend::gl::collectDrawList(scene(), nullptr);
    ASSERT_EQ(list.meshes.size(), 1u);
    const frontend::gl::MeshItem& item = list.meshes[0];
    // Turned a quarter about y, the child's +z lands on the parent's +x.
    EXPECT_NEAR(item.model[3].x, 12.0f, 1e-5f);
    // The mesh offset of 1 arrives whole though the mesh is scaled by 2 in height, so the scale
    // must not stretch the offset.
    EXPECT_NEAR(item.model[3].y, 1.0f, 1e-5f);
    EXPECT_NEAR(item.model[3].z, 0.0f, 1e-5f);
    // The length of the matrix's second column is the scale along y.
    EXPECT_NEAR(glm::length(glm::vec3(item.model[1])), 2.0f, 1e-5f);
    EXPECT_TRUE(item.transparent);
    EXPECT_EQ(item.color, (engine::Color{0.2f, 0.4f, 0.6f, 0.5f}));
    EXPECT_EQ(item.mesh, engine::MESH_BEVEL_CUBE);
}

// The sinking cube lies five units down and the decoration is not under the board, so neither
// widens the frame, but both are still drawn.
TEST_F(DrawListTest, TheCameraFramesTheBoardAndLeavesOutWhatHasSunk) {
    engine::SceneObject& board = scene().createObject("platform");
    addCube(scene().createObject("a", &board)).object().localPosition = {0.0f, 0.0f, 0.0f};
    addCube(scene().createObject("b", &board)).object().localPosition = {3.0f, 0.0f, -2.0f};
    addCube(scene().createObject("sinking", &board)).object().localPosition = {8.0f, -5.0f, 0.0f};
    addCube(scene().createObject("decoration")).object().localPosition = {-20.0f, 0.0f, 0.0f};
    wakeAll();

    const DrawList framed = frontend::gl::collectDrawList(scene(), &board);
    EXPECT_EQ(framed.meshes.size(), 4u);
    ASSERT_FALSE(framed.framed.empty);
    // Each cube reaches half a unit around its centre. Cube b at (3, 0, -2) sets max x to 3.5 and
    // min z to -2.5, while the cube at the origin sets min x to -0.5 and max z to 0.5.
    EXPECT_EQ(framed.framed.min, glm::vec3(-0.5f, -0.5f, -2.5f));
    EXPECT_EQ(framed.framed.max, glm::vec3(3.5f, 0.5f, 0.5f));

    // Without a board, everything standing is framed.
    const DrawList all = frontend::gl::collectDrawList(scene(), nullptr);
    // With no board given the decoration at x = -20 counts too, and its left side is at -20.5.
    EXPECT_EQ(all.framed.min.x, -20.5f);
}

TEST_F(DrawListTest, CanvasesAreTheRectanglesUnderNoRectangle) {
    engine::SceneObject& canvas = scene().createObject("canvas");
    canvas.addComponent<engine::UiRect>();
    engine::SceneObject& panel = scene().createObject("panel", &canvas);
    panel.addComponent<engine::UiRect>();
    // A sprite placed in the interface is drawn with it, not over the whole screen.
    panel.addComponent<engine::Sprite>();
    // The holder has no rectangle, so the one below it starts a canvas although it is not a root
    // of the scene.
    engine::SceneObject& holder = scene().createObject("holder");
    engine::SceneObject& nested = scene().createObject("nestedCanvas", &holder);
    nested.addComponent<engine::UiRect>();
    engine::SceneObject& hidden = scene().createObject("hiddenCanvas");
    hidden.addComponent<engine::UiRect>();
    hidden.setActive(false);
    wakeAll();

    // Comparing vectors fixes the order as well: canvases come in the order of the scene.
    const std::vector<engine::SceneObject*> expected = {&canvas, &nested};
    const DrawList list = frontend::gl::collectDrawList(scene(), nullptr);
    EXPECT_EQ(list.canvases, expected);
    EXPECT_TRUE(list.sprites.empty());
    EXPECT_EQ(frontend::gl::findCanvases(scene()), expected);
}

TEST_F(DrawListTest, PlayingEffectsTextsSpritesAndTheCameraAreRead) {
    engine::SceneObject& holder = scene().createObject("holder");
    holder.localPosition = {1.0f, 2.0f, 3.0f};
    // The reference is used again after more components are added to the same object, so
    // components must keep their address.
    auto& playing = holder.addComponent<engine::ParticleEffect>();
    // This one is never played, so it must not reach the list.
    holder.addComponent<engine::ParticleEffect>();
    auto& text = holder.addComponent<engine::TextMesh>();
    text.text = "7";
    // A text mesh whose text is never set is left out.
    holder.addComponent<engine::TextMesh>();
    // No rectangle is on this object or above it, so its sprite goes into the list's sprites,
    // unlike one placed in the interface.
    holder.addComponent<engine::Sprite>().color = {0.0f, 0.0f, 0.0f, 0.5f};
    auto& camera = scene().createObject("camera").addComponent<engine::Camera>();
    camera.clearColor = {0.5f, 0.0f, 0.0f, 1.0f};
    camera.orthographic = false;
    wakeAll();
    playing.play();

    const DrawList list = frontend::gl::collectDrawList(scene(), nullptr);
    ASSERT_EQ(list.particles.size(), 1u);
    EXPECT_EQ(list.particles[0].position, glm::vec3(1.0f, 2.0f, 3.0f));
    ASSERT_EQ(list.texts.size(), 1u);
    EXPECT_EQ(list.texts[0].text, "7");
    ASSERT_EQ(list.sprites.size(), 1u);
    EXPECT_EQ(list.sprites[0].color.a, 0.5f);
    EXPECT_TRUE(list.hasCamera);
    EXPECT_EQ(list.clearColor, (engine::Color{0.5f, 0.0f, 0.0f, 1.0f}));
    EXPECT_FALSE(list.lens.orthographic);
}

}  // namespace
