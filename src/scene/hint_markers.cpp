#include "scene/hint_markers.h"

#include "engine/engine.h"
#include "engine/material.h"
#include "engine/mesh_renderer.h"
#include "game/arrow_key_marks.h"
#include "game/hint_guide.h"
#include "scene/night_palette.h"

#include <memory>
#include <string>
#include <vector>

namespace scene {

namespace {

struct MarkPart {
    const char* name;
    std::string_view mesh;
    engine::Vec3 position;
    engine::Vec3 scale;
    float rotationY;
    // Drawn in the mark's second colour.
    bool accent = false;
};

// Lying flat over the character's head and pointing forward (+z), as the character faces before
// it turns: the guide turns the mark as the character would turn for the step. A shaft and a
// chevron, thick enough to read from the camera's height on the smallest screen.
const std::vector<MarkPart> ARROW = {
    {"hintShaft", engine::MESH_CUBE, {0.0f, 0.0f, -0.16f}, {0.2f, 0.1f, 0.72f}, 0.0f},
    {"hintHeadLeft", engine::MESH_CUBE, {-0.17f, 0.0f, 0.25f}, {0.2f, 0.1f, 0.54f}, 45.0f},
    {"hintHeadRight", engine::MESH_CUBE, {0.17f, 0.0f, 0.25f}, {0.2f, 0.1f, 0.54f}, -45.0f},
};

// Standing over the character's head: two cones meeting at their tips between two plates.
const std::vector<MarkPart> HOURGLASS = {
    {"hourglassFoot", engine::MESH_CYLINDER, {0.0f, 0.0f, 0.0f}, {0.42f, 0.05f, 0.42f}, 0.0f},
    {"hourglassLower", engine::MESH_CONE, {0.0f, 0.16f, 0.0f}, {0.34f, 0.27f, 0.34f}, 0.0f},
    {"hourglassUpper", engine::MESH_CONE, {0.0f, 0.43f, 0.0f}, {0.34f, -0.27f, 0.34f}, 0.0f},
    {"hourglassTop", engine::MESH_CYLINDER, {0.0f, 0.59f, 0.0f}, {0.42f, 0.05f, 0.42f}, 0.0f},
    {"hourglassPostLeft", engine::MESH_CYLINDER, {-0.18f, 0.3f, 0.0f}, {0.04f, 0.58f, 0.04f}, 0.0f},
    {"hourglassPostRight", engine::MESH_CYLINDER, {0.18f, 0.3f, 0.0f}, {0.04f, 0.58f, 0.04f}, 0.0f},
};

// A pale cap lying flat with a dark arrow on it pointing forward (+z): turned by game::ArrowKeyMarks,
// the cap stands square to the screen as a key does and its arrow points as the key's.
const std::vector<MarkPart> ARROW_KEY = {
    {"keyCap", engine::MESH_BEVEL_CUBE, {0.0f, 0.0f, 0.0f}, {0.62f, 0.16f, 0.62f}, 0.0f},
    {"keyShaft", engine::MESH_CUBE, {0.0f, 0.1f, -0.06f}, {0.09f, 0.03f, 0.32f}, 0.0f, true},
    {"keyHeadLeft", engine::MESH_CUBE, {-0.07f, 0.1f, 0.1f}, {0.09f, 0.03f, 0.22f}, 45.0f, true},
    {"keyHeadRight", engine::MESH_CUBE, {0.07f, 0.1f, 0.1f}, {0.09f, 0.03f, 0.22f}, -45.0f, true},
};

std::shared_ptr<const engine::Material> markMaterial(const char* name, engine::Color color) {
    auto material = std::make_shared<engine::Material>();
    material->name = name;
    material->color = color;
    return material;
}

engine::SceneObject& buildMark(engine::Scene& scene, const char* name, const std::vector<MarkPart>& parts,
                               const std::shared_ptr<const engine::Material>& material,
                               const std::shared_ptr<const engine::Material>& accent = nullptr) {
    engine::SceneObject& mark = scene.createObject(name);
    for (const MarkPart& look : parts) {
        engine::SceneObject& part = scene.createObject(look.name, &mark);
        part.localPosition = look.position;
        part.localRotationY = look.rotationY;
        auto& renderer = part.addComponent<engine::MeshRenderer>();
        renderer.mesh = std::string(look.mesh);
        renderer.meshScale = look.scale;
        renderer.setSharedMaterial(look.accent ? accent : material);
    }
    return mark;
}

}  // namespace

void registerHintMarkerTemplates(engine::Engine& engine) {
    const std::shared_ptr<const engine::Material> shared = markMaterial("hintMark", STAR_GOLD);
    engine.templates().add(std::string(game::HINT_ARROW_TEMPLATE), [shared](engine::Scene& scene) -> engine::SceneObject& {
        return buildMark(scene, "hintArrow", ARROW, shared);
    });
    engine.templates().add(std::string(game::HINT_HOURGLASS_TEMPLATE),
                           [shared](engine::Scene& scene) -> engine::SceneObject& {
                               return buildMark(scene, "hintHourglass", HOURGLASS, shared);
                           });
    const std::shared_ptr<const engine::Material> cap = markMaterial("keyCap", MOONLIGHT);
    const std::shared_ptr<const engine::Material> arrow = markMaterial("keyArrow", NIGHT_SKY);
    engine.templates().add(std::string(game::ARROW_KEY_MARK_TEMPLATE),
                           [cap, arrow](engine::Scene& scene) -> engine::SceneObject& {
                               return buildMark(scene, "arrowKeyMark", ARROW_KEY, cap, arrow);
                           });
}

}  // namespace scene
