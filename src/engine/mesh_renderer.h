#pragma once
// Draws a named mesh on its object with a material shared by many renderers or owned by this one.

#include "engine/component.h"
#include "engine/material.h"
#include "engine/math.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Meshes every front end draws; the field is free text, so a front end may understand more.
inline constexpr std::string_view MESH_CUBE = "cube";
inline constexpr std::string_view MESH_BEVEL_CUBE = "bevelCube";
inline constexpr std::string_view MESH_SPHERE = "sphere";
inline constexpr std::string_view MESH_CYLINDER = "cylinder";
inline constexpr std::string_view MESH_CONE = "cone";
inline constexpr std::string_view MESH_QUAD = "quad";

class MeshRenderer final : public Component {
public:
    using Component::Component;

    std::string mesh{MESH_CUBE};
    // Where the mesh sits and how it is stretched inside its object, so a few renderers on child
    // objects compose a simple shape.
    Vec3 meshOffset{0.0f};
    Vec3 meshScale{1.0f};

    const std::shared_ptr<const Material>& sharedMaterial() const { return sharedMaterial_; }
    // Shows `material` from now on: this renderer's own instance, if it had one, is dropped.
    // Nothing leaves the renderer without a material.
    void setSharedMaterial(std::shared_ptr<const Material> material);

    // This renderer's own material, copied from the shared one on first use (a default material
    // when there is none), so changing it changes no other renderer.
    Material& material();
    bool hasOwnMaterial() const { return ownMaterial_.has_value(); }

    // What the front end draws: the own instance, else the shared material, else nothing.
    const Material* drawnMaterial() const;

private:
    std::shared_ptr<const Material> sharedMaterial_;
    std::optional<Material> ownMaterial_;
};

}  // namespace engine
