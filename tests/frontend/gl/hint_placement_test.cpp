// The hint's marks and the note where no win is left, seen as the camera shows the board: they
// keep clear of what they point at and of the cubes.
#include "frontend/gl/board_view.h"
#include "frontend/gl/draw_list.h"

#include "game/hint_stage.h"
#include "board/cube.h"
#include "engine/mesh_renderer.h"
#include "engine/scene.h"
#include "engine/text_mesh.h"
#include "engine/ui.h"
#include "frontend/ui_scale.h"
#include "game/game_script.h"
#include "scene/game_scene.h"
#include "scene/screen_flow.h"
#include "scene/screen_sizes.h"
#include "support/game_harness.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using test::GameHarness;

// A rectangle on the screen, in pixels from the bottom left.
struct ScreenBox {
    // The box starts inside out, so the first point added sets both corners. Until then low.x is
    // above high.x, which is how empty() knows it.
    glm::vec2 low{std::numeric_limits<float>::max()};
    glm::vec2 high{std::numeric_limits<float>::lowest()};

    bool empty() const { return low.x > high.x; }
    void add(glm::vec2 point) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    // An empty box overlaps nothing, and boxes that only share an edge don't overlap either, as
    // the comparisons are strict.
    bool overlaps(const ScreenBox& other) const {
        return !empty() && !other.empty() && low.x < other.high.x && other.low.x < high.x && low.y < other.high.y &&
               other.low.y < high.y;
    }
};

std::ostream& operator<<(std::ostream& out, const ScreenBox& box) {
    return out << "(" << box.low.x << ", " << box.low.y << ")-(" << box.high.x << ", " << box.high.y << ")";
}

// The board as the window would frame it on a screen of `pixels`.
struct Camera {
    // The view is made for this very screen size, so the two must be replaced together; cameraFor
    // does that.
    frontend::gl::BoardView view;
    glm::vec2 pixels;

    glm::vec2 onScreen(const glm::vec3& world) const {
        const glm::vec4 clip = view.viewProjection * glm::vec4(world, 1.0f);
        // The division by w applies the perspective and holds only for points in front of the
        // camera. It leaves -1 to 1 across the screen, so on 480x800 the point (0, 0) lands at
        // pixel (240, 400).
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return (ndc * 0.5f + 0.5f) * pixels;
    }

    // Every mesh under `object`, each as the renderer places its unit shape.
    ScreenBox meshesOf(const engine::SceneObject& object) const {
        ScreenBox box;
        // An inactive object ends the walk here, so its children add nothing and the box stays
        // empty.
        if (!object.activeInHierarchy()) {
            return box;
        }
        if (const auto* renderer = object.getComponent<engine::MeshRenderer>()) {
            // Read from the right: the unit shape is scaled first, then moved by the mesh's
            // offset, then placed in the world. Another order would scale the offset as well.
            const glm::mat4 model =
                glm::scale(glm::translate(object.worldMatrix(), renderer->meshOffset), renderer->meshScale);
            // The three bits of the number choose the sides: corner 5 is binary 101, so x and z
            // are +0.5 and y is -0.5. All eight are needed, since after turning and perspective
            // any of them may be the outermost on the screen. The result encloses the shape and
            // may be larger than it.
            for (int corner = 0; corner < 8; ++corner) {
                const glm::vec4 point((corner & 1) != 0 ? 0.5f : -0.5f, (corner & 2) != 0 ? 0.5f : -0.5f,
                                      (corner & 4) != 0 ? 0.5f : -0.5f, 1.0f);
                box.add(onScreen(glm::vec3(model * point)));
            }
        }
        for (std::size_t i = 0; i < object.childCount(); ++i) {
            const ScreenBox inner = meshesOf(object.child(i));
            // An empty box must not be added: its low corner is the largest float and would
            // stretch this box over everything.
            if (!inner.empty()) {
                box.add(inner.low);
                box.add(inner.high);
            }
        }
        return box;
    }

    // A count standing on a cube, facing the camera: its characters' height and a digit's width each.
    ScreenBox textOf(const engine::SceneObject& object) const {
        ScreenBox box;
        const auto* text = object.getComponent<engine::TextMesh>();
        if (text == nullptr || !object.activeInHierarchy() || text->text.empty()) {
            return box;
        }
        const glm::vec2 centre = onScreen(object.worldPosition());
        const float height = text->characterSize * view.pixelsPerUnit;
        // An estimate, not a measurement of the font: each character is taken as 0.6 of the height
        // wide. Two digits 20 pixels high make a box of 24 by 20, centred on the object's
        // position.
        const float width = 0.6f * height * static_cast<float>(text->text.size());
        box.add(centre - glm::vec2(width, height) * 0.5f);
        box.add(centre + glm::vec2(width, height) * 0.5f);
        return box;
    }
};

Camera cameraFor(GameHarness& h, glm::vec2 pixels) {
    // Frames what is in the scene at this moment, so the level has to be started, and any marks
    // that matter placed, before the camera is made. Later moves don't change a camera already
    // returned.
    const frontend::gl::DrawList list = frontend::gl::collectDrawList(h.engine().scene(), h.game().board.platform.get());
    const float aspect = pixels.x / pixels.y;
    return {frontend::gl::makeBoardView(frontend::gl::fitBox(list.framed, aspect), list.lens, aspect, pixels.y), pixels};
}

// Collects the active objects of that name from the whole tree, root included, parents before
// their children. The pointers belong to the scene and last only as long as its objects do.
std::vector<const engine::SceneObject*> named(const engine::SceneObject& root, const std::string& name) {
    std::vector<const engine::SceneObject*> found;
    if (root.name() == name && root.activeInHierarchy()) {
        found.push_back(&root);
    }
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        const std::vector<const engine::SceneObject*> inner = named(root.child(i), name);
        found.insert(found.end(), inner.begin(), inner.end());
    }
    return found;
}

// Works as named() does, but picks by mesh; an inactive part is left out because it can't hide
// anything.
std::vector<const engine::SceneObject*> meshesUnder(const engine::SceneObject& root) {
    std::vector<const engine::SceneObject*> found;
    if (root.getComponent<engine::MeshRenderer>() != nullptr && root.activeInHierarchy()) {
        found.push_back(&root);
    }
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        const std::vector<const engine::SceneObject*> inner = meshesUnder(root.child(i));
        found.insert(found.end(), inner.begin(), inner.end());
    }
    return found;
}

struct PlacementCase {
    std::int32_t level;
    test::ScreenSize size;
};

// GoogleTest finds this by its name and the argument's type, and so reports a failing row in words
// instead of raw bytes.
void PrintTo(const PlacementCase& row, std::ostream* out) { *out << "level " << row.level << " at " << row.size.name; }

std::vector<PlacementCase> placementCases() {
    std::vector<PlacementCase> cases;
    // Three characters close together, and level 52's timer among them.
    for (const std::int32_t level : {25, 37, 52, 57}) {
        // An upright and a wide screen, since the board is framed differently for each: four
        // levels at two sizes make eight cases.
        for (const test::ScreenSize& size : {test::ScreenSize{"480x800", {480.0f, 800.0f}},
                                             test::ScreenSize{"1280x720", {1280.0f, 720.0f}}}) {
            cases.push_back({level, size});
        }
    }
    return cases;
}

class HintPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(HintPlacement, ArrowsStandClearOfTheCharactersTheyMarkAndOfTheTimersDigits) {
    GameHarness h;
    test::HintStage stage(h);
    ASSERT_TRUE(stage.start(GetParam().level));
    const std::optional<game::HintAnswer> answer = stage.ask();
    ASSERT_TRUE(answer.has_value());
    // Only an answer that is a step is of use here, because the arrows looked up below mark the
    // characters of that step.
    ASSERT_EQ(answer->kind, game::HintAnswer::Kind::Step);
    const Camera camera = cameraFor(h, GetParam().size.pixels);
    const engine::SceneObject& platform = *h.game().board.platform;
    const std::vector<const engine::SceneObject*> arrows = named(platform, "hintArrow");
    ASSERT_FALSE(arrows.empty());
    for (const engine::SceneObject* arrow : arrows) {
        const ScreenBox mark = camera.meshesOf(*arrow);
        const engine::SceneObject* marked = nullptr;
        float nearest = std::numeric_limits<float>::max();
        // Nothing in the arrow names its character, so the nearest one is taken as marked. Only x
        // and z are measured, so the arrow's height above the board has no say in it.
        for (const auto& character : h.game().board.playerCubes) {
            const glm::vec3 apart = character->object().worldPosition() - arrow->worldPosition();
            const float across = glm::length(glm::vec2(apart.x, apart.z));
            if (across < nearest) {
                nearest = across;
                marked = &character->object();
            }
        }
        ASSERT_NE(marked, nullptr);
        const ScreenBox body = camera.meshesOf(*marked);
        EXPECT_FALSE(mark.overlaps(body)) << "an arrow at " << mark << " over the character it marks at " << body;
        // Each arrow is checked against every timer in the level, not just one near it. Where a
        // level has no timer the loop does nothing.
        for (const engine::SceneObject* count : named(platform, "lifeTime")) {
            const ScreenBox digits = camera.textOf(*count);
            EXPECT_FALSE(mark.overlaps(digits)) << "an arrow at " << mark << " over a timer's digits at " << digits;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, HintPlacement, ::testing::ValuesIn(placementCases()), [](const auto& row) {
    // Gives names such as Level25_480x800. Test names may hold only letters, digits and
    // underscores and must differ from one another.
    return "Level" + std::to_string(row.param.level) + "_" + row.param.size.name;
});

// Whether the ray from `from` along `way` passes through the box from `low` to `high`.
bool rayMeets(const glm::vec3& from, const glm::vec3& way, const glm::vec3& low, const glm::vec3& high) {
    // Starting at 0 leaves out boxes behind the ray's origin. Looking along z from 0, a box from z
    // = 2 to 3 gives enter 2 and leave 3, a hit; one from -3 to -2 gives enter 0 and leave -2, a
    // miss.
    float enter = 0.0f;
    float leave = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        // The ray runs parallel to this pair of sides, and dividing by its near-zero part would
        // give infinity or NaN. It either lies between the sides all along, and the axis sets no
        // limit, or never meets the box.
        if (std::abs(way[axis]) < 1e-6f) {
            if (from[axis] < low[axis] || from[axis] > high[axis]) {
                return false;
            }
            continue;
        }
        float near = (low[axis] - from[axis]) / way[axis];
        float far = (high[axis] - from[axis]) / way[axis];
        // A ray going towards smaller values reaches the high side first, so the two distances
        // change places.
        if (near > far) {
            std::swap(near, far);
        }
        // The ray is inside the box only while it is between all three pairs of sides: from the
        // last entry to the first exit.
        enter = std::max(enter, near);
        leave = std::min(leave, far);
    }
    return enter <= leave;
}

// A character standing on a timer is behind its count as the camera sees them: no line from the
// count's corners to the camera passes through the character's meshes.
TEST(TimerCount, StandsInFrontOfACharacterOnItsCube) {
    GameHarness h;
    test::HintStage stage(h);
    ASSERT_TRUE(stage.start(52));
    const engine::SceneObject& platform = *h.game().board.platform;
    const std::vector<const engine::SceneObject*> counts = named(platform, "lifeTime");
    ASSERT_FALSE(counts.empty());
    engine::SceneObject& character = h.game().board.playerCubes.front()->object();
    // Made once, before the character is moved, so that all the counts are judged from the same
    // view.
    const Camera camera = cameraFor(h, {480.0f, 800.0f});
    for (const engine::SceneObject* count : counts) {
        const glm::vec3 cube = count->parent()->worldPosition();
        const glm::vec3 feet = character.worldPosition();
        // Moves the character over the timer's cube but keeps its height. The distance is measured
        // in the world and added to a local position, which is right as long as the character's
        // parent is neither turned nor scaled. The position is read anew each round, as the
        // character still stands on the previous cube.
        character.localPosition += glm::vec3(cube.x - feet.x, 0.0f, cube.z - feet.z);
        const auto& text = *count->getComponent<engine::TextMesh>();
        const float height = text.characterSize;
        // Two digits, the most a timer's seconds take.
        const float width = 0.6f * height * 2.0f;
        // The middle and the four corners, as fractions of the count's width and height.
        for (const glm::vec2 corner : {glm::vec2(0.0f), glm::vec2(-0.5f, -0.5f), glm::vec2(0.5f, -0.5f),
                                       glm::vec2(-0.5f, 0.5f), glm::vec2(0.5f, 0.5f)}) {
            // The count faces the camera, so its corners lie along the camera's right and up
            // directions, not along the world's axes. Sizes are in world units here, unlike the
            // pixels of textOf.
            const glm::vec3 point = count->worldPosition() + camera.view.right * (corner.x * width) +
                                    camera.view.up * (corner.y * height);
            for (const engine::SceneObject* part : meshesUnder(character)) {
                const auto* renderer = part->getComponent<engine::MeshRenderer>();
                const glm::mat4 model =
                    glm::scale(glm::translate(part->worldMatrix(), renderer->meshOffset), renderer->meshScale);
                glm::vec3 low(std::numeric_limits<float>::max());
                glm::vec3 high(std::numeric_limits<float>::lowest());
                for (int c = 0; c < 8; ++c) {
                    const glm::vec4 unit((c & 1) != 0 ? 0.5f : -0.5f, (c & 2) != 0 ? 0.5f : -0.5f,
                                         (c & 4) != 0 ? 0.5f : -0.5f, 1.0f);
                    // Grows a box along the world's axes around the placed corners, which is the
                    // form rayMeets needs. For a turned part it is larger than the mesh, so the
                    // test is stricter than the eye.
                    low = glm::min(low, glm::vec3(model * unit));
                    high = glm::max(high, glm::vec3(model * unit));
                }
                // The opposite of the view's forward direction leads from the count back towards
                // the camera, so a part standing behind the count isn't met.
                EXPECT_FALSE(rayMeets(point, -camera.view.forward, low, high))
                    << "the character's " << part->name() << " hides the count";
            }
        }
    }
}


class NotePlacement : public ::testing::TestWithParam<PlacementCase> {};

// "No way to win from here" lies where no cube is, on every shipped level.
TEST_P(NotePlacement, TheNoteLiesOverNoCube) {
    GameHarness h;
    test::HintStage stage(h);
    ASSERT_TRUE(stage.start(GetParam().level));
    const glm::vec2 pixels = GetParam().size.pixels;
    engine::SceneObject* note = h.engine().scene().find(scene::GAME_HINT_NOTE_OBJECT);
    ASSERT_NE(note, nullptr);
    // No hint is asked for in this test, so the note is switched on by hand.
    note->setActive(true);
    // placeNote takes the screen's size in canvas units, hence the division by the scale. It has
    // to come before the layout, which works out the rectangle read below.
    stage.guide().placeNote(pixels / frontend::uiScaleFor(pixels, scene::REFERENCE_CANVAS_SIZE));
    test::layOutFor(h, pixels);
    const float scale = frontend::uiScaleFor(pixels, scene::REFERENCE_CANVAS_SIZE);
    const engine::UiRect& rect = *note->getComponent<engine::UiRect>();
    ScreenBox box;
    // The laid-out rectangle is in canvas units; times the scale it is in pixels from the bottom
    // left, the same measure the camera gives for the cubes.
    box.add(rect.laidOutOrigin * scale);
    box.add((rect.laidOutOrigin + rect.laidOutSize) * scale);
    const Camera camera = cameraFor(h, pixels);
    h.game().board.platformCubes->forEachCube([&](board::Cube& cube) {
        const ScreenBox shape = camera.meshesOf(cube.object());
        EXPECT_FALSE(box.overlaps(shape)) << "the note at " << box << " over a cube at " << shape;
    });
}

std::vector<PlacementCase> everyLevel() {
    std::vector<PlacementCase> cases;
    // Sixty levels at two sizes make 120 cases, each starting a game of its own.
    for (std::int32_t level = 1; level <= 60; ++level) {
        for (const test::ScreenSize& size : {test::ScreenSize{"480x800", {480.0f, 800.0f}},
                                             test::ScreenSize{"1280x720", {1280.0f, 720.0f}}}) {
            cases.push_back({level, size});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Levels, NotePlacement, ::testing::ValuesIn(everyLevel()), [](const auto& row) {
    return "Level" + std::to_string(row.param.level) + "_" + row.param.size.name;
});

}  // namespace
