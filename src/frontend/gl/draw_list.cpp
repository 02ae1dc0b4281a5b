/*
 * Flattens the scene graph into the lists that one frame is drawn from. A collector walks the
 * active objects depth first, parents before children, multiplying local matrices into world ones
 * and passing down whether it is inside a rectangle, the framed root or ambient motion. Each
 * enabled component becomes an item of its kind, while meshes also widen the boxes the camera
 * frames. The items hold views of the components' strings, so the list must not outlive a change
 * to the scene. The canvases can also be gathered alone, by a shorter walk.
 */
#include "frontend/gl/draw_list.h"

#include "engine/camera.h"
#include "engine/mesh_renderer.h"
#include "engine/particle_effect.h"
#include "engine/scene.h"
#include "engine/text_mesh.h"
#include "engine/ui.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cstring>

namespace frontend::gl {

namespace {

// Below this height a mesh is sinking away; the camera stops following it.
constexpr float FRAMED_FLOOR = -1.0f;

// The float's bits (std::bit_cast where every standard library offers it).
std::uint32_t bitsOf(float value) {
    static_assert(sizeof(float) == sizeof(std::uint32_t));
    std::uint32_t bits = 0;
    // Copying the bytes reads the representation without breaking the aliasing rules, as a pointer
    // cast would.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Turns place and kind into a seed with no stored state: the same position and kind give the same
// value each frame. Each value is xored in before the multiplication, so order matters and
// swapping x and y generally changes the result. Unsigned overflow simply wraps.
std::uint32_t hashPosition(const glm::vec3& position, std::string_view kind) {
    std::uint32_t hash = 2166136261u;
    const auto mix = [&hash](std::uint32_t value) {
        hash ^= value;
        hash *= 16777619u;
    };
    mix(bitsOf(position.x));
    mix(bitsOf(position.y));
    mix(bitsOf(position.z));
    for (const char c : kind) {
        mix(static_cast<unsigned char>(c));
    }
    return hash;
}

// The world box around a unit cube centred on the origin, once the model matrix has moved it. The
// bits of the corner number pick the sides: 5 is +x, -y, +z. All eight corners are needed because
// a rotation can make any of them the outermost. A cube scaled by 2 and centred at x = 3 spans 2
// to 4.
Bounds meshBounds(const glm::mat4& model) {
    Bounds box;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec4 point((corner & 1) != 0 ? 0.5f : -0.5f, (corner & 2) != 0 ? 0.5f : -0.5f,
                              (corner & 4) != 0 ? 0.5f : -0.5f, 1.0f);
        box.add(glm::vec3(model * point));
    }
    return box;
}

class Collector {
public:
    Collector(DrawList& list, const engine::SceneObject* framedRoot) : list_(list), framedRoot_(framedRoot) {}

    void visit(engine::SceneObject& object, const glm::mat4& parentWorld, bool underRect, bool inFramed,
               bool inAmbient) {
        // An inactive object hides its whole subtree, whatever its children say of themselves.
        if (!object.activeSelf()) {
            return;
        }
        const glm::mat4 world = parentWorld * object.localMatrix();
        const bool framed = inFramed || &object == framedRoot_;
        // Kept in a member so that read and readMesh can stamp it on the items they add.
        ambient_ = inAmbient || object.ambientMotion;
        const bool hasRect = object.getComponent<engine::UiRect>() != nullptr;
        // Only the outermost rectangle on a path is a canvas; those nested in it belong to that
        // canvas.
        if (hasRect && !underRect) {
            list_.canvases.push_back(&object);
        }
        for (const auto& component : object.components()) {
            if (component->enabled()) {
                read(*component, world, framed, underRect || hasRect);
            }
        }
        // Visiting a child overwrites the member, so a local copy is handed down; otherwise an
        // ambient child would make its later siblings ambient too.
        const bool ambient = ambient_;
        for (std::size_t i = 0; i < object.childCount(); ++i) {
            visit(object.child(i), world, underRect || hasRect, framed, ambient);
        }
    }

    Bounds framedBounds;
    Bounds allBounds;

private:
    void read(const engine::Component& component, const glm::mat4& world, bool framed, bool inCanvas) {
        if (const auto* renderer = dynamic_cast<const engine::MeshRenderer*>(&component)) {
            readMesh(*renderer, world, framed);
        } else if (const auto* text = dynamic_cast<const engine::TextMesh*>(&component)) {
            if (!text->text.empty()) {
                // The fourth column of the world matrix is the object's position; its rotation and
                // scale are not passed on for texts.
                list_.texts.push_back({text->text, text->color, text->characterSize, glm::vec3(world[3]), ambient_});
            }
        } else if (const auto* effect = dynamic_cast<const engine::ParticleEffect*>(&component)) {
            if (effect->isPlaying() && effect->count > 0) {
                const glm::vec3 position(world[3]);
                list_.particles.push_back({effect->kind, effect->startColor, position, effect->elapsed(),
                                           effect->duration, effect->lifetime, effect->speed, effect->size,
                                           effect->count, effect->loop, hashPosition(position, effect->kind),
                                           ambient_});
            }
        } else if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&component)) {
            if (!inCanvas) {
                list_.sprites.push_back({sprite->color, sprite->picture});
            }
        } else if (const auto* camera = dynamic_cast<const engine::Camera*>(&component)) {
            // The first enabled camera in walk order sets the clear colour and lens; later ones
            // are ignored.
            if (!list_.hasCamera) {
                list_.hasCamera = true;
                list_.clearColor = camera->clearColor;
                list_.lens = {camera->orthographic, camera->fieldOfView};
            }
        }
    }

    void readMesh(const engine::MeshRenderer& renderer, const glm::mat4& world, bool framed) {
        const engine::Material* material = renderer.drawnMaterial();
        if (material == nullptr) {
            return;
        }
        // The offset is applied in the object's own space and is not stretched by the mesh scale:
        // with offset 0.5 and scale 2, the cube's side at 0.5 lands at 0.5 + 1 = 1.5 before the
        // world matrix.
        const glm::mat4 model =
            glm::scale(glm::translate(world, renderer.meshOffset), renderer.meshScale);
        list_.meshes.push_back({renderer.mesh, model, material->color, material->transparent, ambient_});
        // The mesh is already in the list, so it is still drawn; it just no longer pulls the
        // camera. The test is on the mesh's centre, and a height of exactly -1 still counts.
        if (model[3].y < FRAMED_FLOOR) {
            return;
        }
        const Bounds box = meshBounds(model);
        allBounds.add(box);
        if (framed) {
            framedBounds.add(box);
        }
    }

    DrawList& list_;
    const engine::SceneObject* framedRoot_;
    // Whether the object being read is in ambient motion.
    bool ambient_ = false;
};

// Keeps to the same rule and order as Collector::visit, so both yield the same canvases. It can
// stop at the first rectangle, as nothing below one can be another canvas.
void addCanvases(engine::SceneObject& object, std::vector<engine::SceneObject*>& canvases) {
    if (!object.activeSelf()) {
        return;
    }
    if (object.getComponent<engine::UiRect>() != nullptr) {
        canvases.push_back(&object);
        return;
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        addCanvases(object.child(i), canvases);
    }
}

}  // namespace

std::vector<engine::SceneObject*> findCanvases(const engine::Scene& scene) {
    std::vector<engine::SceneObject*> canvases;
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        addCanvases(scene.root(i), canvases);
    }
    return canvases;
}

DrawList collectDrawList(const engine::Scene& scene, const engine::SceneObject* framedRoot) {
    DrawList list;
    Collector collector(list, framedRoot);
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        collector.visit(scene.root(i), glm::mat4(1.0f), false, false, false);
    }
    // The box stays empty when the root is null or inactive, or when its meshes are disabled, lack
    // a material or have sunk below the floor.
    list.framedRootShown = !collector.framedBounds.empty;
    list.framedRootWaiting = framedRoot != nullptr && !list.framedRootShown &&
                             framedRoot->getComponentInChildren<engine::MeshRenderer>() != nullptr;
    // Falls back to every mesh above the floor; with none at all the box is empty, and fitBox
    // answers that with its default view.
    list.framed = list.framedRootShown ? collector.framedBounds : collector.allBounds;
    return list;
}

}  // namespace frontend::gl
