#pragma once
// What one frame shows, read from the scene graph: every drawable on an object active in the
// hierarchy, with its world placement. Valid until the scene next changes.

#include "frontend/gl/board_view.h"

#include "engine/math.h"
#include "engine/picture.h"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace frontend::gl {

struct MeshItem {
    std::string_view mesh;
    glm::mat4 model{1.0f};
    engine::Color color;
    bool transparent = false;
    // On an object in ambient motion (see engine::SceneObject::ambientMotion).
    bool ambient = false;
};

struct TextMeshItem {
    std::string_view text;
    engine::Color color;
    float characterSize = 1.0f;
    glm::vec3 position{0.0f};
    bool ambient = false;
};

struct ParticleItem {
    std::string_view kind;
    engine::Color color;
    glm::vec3 position{0.0f};
    float elapsed = 0.0f;
    float duration = 1.0f;
    float lifetime = 1.0f;
    float speed = 1.0f;
    float size = 0.1f;
    int count = 0;
    bool loop = false;
    // Tells effects apart so that neighbours do not scatter alike; steady while an effect plays.
    std::uint32_t seed = 0;
    bool ambient = false;
};

struct SpriteItem {
    engine::Color color;
    engine::Picture picture = engine::Picture::None;
};

struct DrawList {
    std::vector<MeshItem> meshes;
    std::vector<TextMeshItem> texts;
    std::vector<ParticleItem> particles;
    // Sprites outside the interface, covering the whole screen; those in a canvas are drawn with it.
    std::vector<SpriteItem> sprites;
    // Objects with a rectangle under no rectangle: each fills the screen as a canvas.
    std::vector<engine::SceneObject*> canvases;
    // The world box of the meshes the camera frames.
    Bounds framed;
    // Whether `framed` holds meshes of the framed root (false: every mesh, for want of those).
    bool framedRootShown = false;
    // Whether the framed root holds meshes that none of it shows yet: a board built and about to
    // appear, while something else (a level's intro card) is on screen.
    bool framedRootWaiting = false;
    // From the first camera on an active object, if the scene has one.
    bool hasCamera = false;
    engine::Color clearColor;
    ViewLens lens;
};

// Reads the scene. The camera frames the meshes under `framedRoot`, or every mesh when it is null
// or holds none; meshes that have sunk far below the board are left out of the frame.
DrawList collectDrawList(const engine::Scene& scene, const engine::SceneObject* framedRoot);

// The canvases alone (see DrawList::canvases), in drawing order.
std::vector<engine::SceneObject*> findCanvases(const engine::Scene& scene);

}  // namespace frontend::gl
