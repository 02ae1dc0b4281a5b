#include "animation/fade_in_out_animation.h"
#include "animation/rotate_animation.h"
#include "animation/star_move_animation_builder.h"
#include "engine/clip_player.h"
#include "engine/material.h"
#include "engine/mesh_renderer.h"
#include "engine/scene.h"
#include "scene/ending_parts.h"
#include "scene/ending_scene.h"
#include "scene/night_palette.h"

#include <array>
#include <memory>
#include <string>

namespace scene {

namespace {

// Far below the platform, so from the camera's height the stars lie behind the board and the
// screens' pictures.
constexpr engine::Vec3 FIELD_POSITION{0.0f, -12.0f, 0.0f};
// Each key moves a star at most this far from the key before: a slow drift, never off the view.
constexpr float STAR_STEP = 1.2f;
constexpr engine::Vec3 STAR_SCALE{0.12f, 0.12f, 0.12f};
constexpr engine::Vec3 TWINKLE_SCALE{0.22f, 0.22f, 0.22f};

constexpr std::array<engine::Vec3, 12> STAR_POSITIONS = {{
    {-7.5f, 0.0f, -2.0f}, {-5.0f, 0.4f, 3.5f}, {-3.0f, -0.3f, -6.0f}, {-1.5f, 0.2f, 1.0f},
    {0.5f, -0.2f, 6.5f},  {1.8f, 0.3f, -3.5f}, {3.2f, 0.0f, 2.5f},    {4.6f, -0.4f, -7.0f},
    {6.0f, 0.1f, 5.0f},   {7.4f, 0.2f, -1.0f}, {-6.2f, -0.1f, 7.2f},  {2.4f, 0.4f, 8.0f},
}};

struct Twinkle {
    engine::Vec3 position;
    float speed;
    float delay;
    bool fadeIn;
    bool reverse;
};

// Back and forth without end, each at its own pace; the last one blinks on and starts over.
constexpr std::array<Twinkle, 4> TWINKLES = {{
    {{-4.0f, 0.5f, -4.5f}, 0.5f, 0.0f, true, true},
    {{5.2f, 0.3f, 0.5f}, 0.8f, 0.7f, false, true},
    {{-0.5f, 0.6f, 4.0f}, 0.35f, 1.5f, true, true},
    {{3.0f, 0.2f, -5.5f}, 0.6f, 2.5f, true, false},
}};

std::shared_ptr<const engine::Material> starMaterial(bool transparent) {
    auto material = std::make_shared<engine::Material>();
    material->name = transparent ? "twinkle" : "star";
    material->color = MOONLIGHT;
    if (transparent) {
        material->makeTransparentDiffuse();
    }
    return material;
}

engine::SceneObject& makeLight(engine::SceneObject& field, const std::string& name, engine::Vec3 position,
                               engine::Vec3 scale, const std::shared_ptr<const engine::Material>& material) {
    engine::SceneObject& light = field.scene().createObject(name, &field);
    light.localPosition = position;
    auto& renderer = light.addComponent<engine::MeshRenderer>();
    renderer.mesh = engine::MESH_SPHERE;
    renderer.meshScale = scale;
    renderer.setSharedMaterial(material);
    return light;
}

}  // namespace

void buildStarField(engine::Scene& scene) {
    engine::SceneObject& field = scene.createObject(STARS_OBJECT);
    field.localPosition = FIELD_POSITION;
    field.ambientMotion = true;
    const auto star = starMaterial(false);
    for (std::size_t i = 0; i < STAR_POSITIONS.size(); ++i) {
        engine::SceneObject& light = makeLight(field, "star." + std::to_string(i), STAR_POSITIONS[i], STAR_SCALE, star);
        light.addComponent<engine::ClipPlayer>();
        auto& drift = light.addComponent<animation::StarMoveAnimationBuilder>();
        drift.firstRandomMinRange = drift.secondRandomMinRange = drift.thirdRandomMinRange = -STAR_STEP;
        drift.firstRandomMaxRange = drift.secondRandomMaxRange = drift.thirdRandomMaxRange = STAR_STEP;
    }
    // One material for all of them: each fade works on its renderer's own instance.
    const auto twinkle = starMaterial(true);
    for (std::size_t i = 0; i < TWINKLES.size(); ++i) {
        const Twinkle& settings = TWINKLES[i];
        engine::SceneObject& light =
            makeLight(field, "twinkle." + std::to_string(i), settings.position, TWINKLE_SCALE, twinkle);
        auto& fade = light.addComponent<animation::FadeInOutAnimation>();
        fade.speed = settings.speed;
        fade.delay = settings.delay;
        fade.fadeIn = settings.fadeIn;
        fade.reverse = settings.reverse;
        light.addComponent<animation::RotateAnimation>();
    }
}

}  // namespace scene
