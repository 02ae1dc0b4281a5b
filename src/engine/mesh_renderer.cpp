/*
 * Chooses between a shared material and a private copy, which hides the shared one once made.
 */
#include "engine/mesh_renderer.h"

namespace engine {

void MeshRenderer::setSharedMaterial(std::shared_ptr<const Material> material) {
    sharedMaterial_ = std::move(material);
    // Otherwise drawnMaterial would go on returning the old copy.
    ownMaterial_.reset();
}

Material& MeshRenderer::material() {
    if (!ownMaterial_) {
        // Copied once; later calls return the same instance, so changes add up.
        ownMaterial_ = sharedMaterial_ ? *sharedMaterial_ : Material{};
    }
    return *ownMaterial_;
}

const Material* MeshRenderer::drawnMaterial() const {
    if (ownMaterial_) {
        return &*ownMaterial_;
    }
    return sharedMaterial_.get();
}

}  // namespace engine
