/*
 * Registers a template that builds a flat key cap with an arrow on it out of four simple meshes.
 * The CAP table gives each part's mesh, place, size and turn, and the registered function walks it
 * once for every mark, hanging one child object per row under a new root. Both materials are made
 * at registration and shared by all the marks built afterwards.
 */
#include "scene/arrow_key_mark.h"

#include "engine/engine.h"
#include "engine/material.h"
#include "engine/mesh_renderer.h"
#include "game/arrow_key_marks.h"
#include "scene/night_palette.h"

#include <array>
#include <memory>
#include <string>

namespace scene {

namespace {

struct CapPart {
    const char* name;
    std::string_view mesh;
    // Measured from the mark's root. The arrow parts lie at y 0.1, which raises them above the
    // cap's centre at 0.
    engine::Vec3 position;
    engine::Vec3 scale;
    float rotationY;
    // Chooses the material: true takes the dark arrow one, false the pale cap one.
    bool arrow;
};

// A pale cap lying flat with a dark arrow on it pointing forward (+z): turned by the marks, the
// cap stands square to the screen as a key does and its arrow points as the key's.
constexpr std::array<CapPart, 4> CAP = {{
    {"keyCap", engine::MESH_BEVEL_CUBE, {0.0f, 0.0f, 0.0f}, {0.62f, 0.16f, 0.62f}, 0.0f, false},
    {"keyShaft", engine::MESH_CUBE, {0.0f, 0.1f, -0.06f}, {0.09f, 0.03f, 0.32f}, 0.0f, true},
    {"keyHeadLeft", engine::MESH_CUBE, {-0.07f, 0.1f, 0.1f}, {0.09f, 0.03f, 0.22f}, 45.0f, true},
    {"keyHeadRight", engine::MESH_CUBE, {0.07f, 0.1f, 0.1f}, {0.09f, 0.03f, 0.22f}, -45.0f, true},
}};

std::shared_ptr<const engine::Material> capMaterial(const char* name, engine::Color color) {
    auto material = std::make_shared<engine::Material>();
    material->name = name;
    material->color = color;
    return material;
}

}  // namespace

void registerArrowKeyMarkTemplate(engine::Engine& engine) {
    // The function below captures both pointers by value, so the materials outlive this call and
    // stay alive as long as the function does.
    const auto cap = capMaterial("keyCap", MOONLIGHT);
    const auto arrow = capMaterial("keyArrow", NIGHT_SKY);
    engine.templates().add(std::string(game::ARROW_KEY_MARK_TEMPLATE),
                           [cap, arrow](engine::Scene& scene) -> engine::SceneObject& {
                               engine::SceneObject& mark = scene.createObject("arrowKeyMark");
                               for (const CapPart& look : CAP) {
                                   engine::SceneObject& part = scene.createObject(look.name, &mark);
                                   part.localPosition = look.position;
                                   part.localRotationY = look.rotationY;
                                   auto& renderer = part.addComponent<engine::MeshRenderer>();
                                   renderer.mesh = std::string(look.mesh);
                                   renderer.meshScale = look.scale;
                                   renderer.setSharedMaterial(look.arrow ? arrow : cap);
                               }
                               return mark;
                           });
}

}  // namespace scene
