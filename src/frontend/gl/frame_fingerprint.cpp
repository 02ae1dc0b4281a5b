/*
 * Folds what a frame would draw into two running hashes, so that two frames can be compared
 * without drawing either. The view's settings come first, then the draw list's meshes, texts,
 * particles and sprites, then each canvas's object tree by recursion. Each value goes to the
 * ambient hash or the steady one, so movement in one leaves the other's result alone. Order
 * counts: the same items in another order give another hash. A setting that affects the picture
 * must be added here too, or a change in it alone would pass for an unchanged frame.
 */
#include "frontend/gl/frame_fingerprint.h"

#include "engine/scene_object.h"
#include "engine/ui.h"

#include <cstring>
#include <string_view>

namespace frontend::gl {

namespace {

// FNV-1a over 64 bits: quick, and a chance collision only costs one frame not drawn.
class Hash final {
public:
    void add(std::uint64_t value) {
        // Bytes are taken lowest first by shifting, so the result does not depend on the machine's
        // byte order.
        for (int byte = 0; byte < 8; ++byte) {
            value_ ^= (value >> (8 * byte)) & 0xffu;
            value_ *= 1099511628211ull;
        }
    }
    void add(float value) {
        std::uint32_t bits = 0;
        // Hashes the exact bits, with no tolerance: 1.0f goes in as 0x3F800000, and 0.0 and -0.0
        // count as different.
        std::memcpy(&bits, &value, sizeof bits);
        add(static_cast<std::uint64_t>(bits));
    }
    // A bare char pointer would land here, since pointer to bool beats the conversion to
    // string_view; hence the explicit string_view at callers.
    void add(bool value) { add(static_cast<std::uint64_t>(value ? 1u : 0u)); }
    void add(std::string_view text) {
        // The length goes first to keep neighbouring texts apart: "ab" then "c" would otherwise
        // hash like "a" then "bc".
        add(static_cast<std::uint64_t>(text.size()));
        for (const char c : text) {
            value_ ^= static_cast<unsigned char>(c);
            value_ *= 1099511628211ull;
        }
    }
    void add(const glm::vec2& value) {
        add(value.x);
        add(value.y);
    }
    void add(const glm::vec3& value) {
        add(value.x);
        add(value.y);
        add(value.z);
    }
    void add(const engine::Color& color) {
        add(color.r);
        add(color.g);
        add(color.b);
        add(color.a);
    }
    void add(const glm::mat4& matrix) {
        for (int column = 0; column < 4; ++column) {
            for (int row = 0; row < 4; ++row) {
                add(matrix[column][row]);
            }
        }
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 14695981039346656037ull;
};

struct Hashes {
    Hash steady;
    Hash ambient;
    Hash& of(bool ambientMotion) { return ambientMotion ? ambient : steady; }
};

// Every setting of the interface that drawing or layout reads, down the active objects.
void addInterface(const engine::SceneObject& object, bool inAmbient, const engine::SceneObject* pressed,
                  Hashes& hashes) {
    // A hidden object adds nothing, nor does anything below it, though its parent's child count
    // still includes it.
    if (!object.activeSelf()) {
        return;
    }
    // Ambient motion is inherited: below an ambient object everything goes to the ambient hash,
    // whatever its own flag says.
    const bool ambient = inAmbient || object.ambientMotion;
    Hash& hash = hashes.of(ambient);
    hash.add(std::string_view(object.name()));
    hash.add(glm::vec2(object.localPosition.x, object.localPosition.y));
    if (const auto* rect = object.getComponent<engine::UiRect>()) {
        hash.add(rect->anchorMin);
        hash.add(rect->anchorMax);
        hash.add(rect->pivot);
        hash.add(rect->anchoredPosition);
        hash.add(rect->sizeDelta);
        hash.add(rect->maxSize);
        hash.add(rect->laidOutSize);
        hash.add(rect->laidOutOrigin);
    }
    if (const auto* fade = object.getComponent<engine::UiAlpha>()) {
        hash.add(fade->enabled());
        hash.add(fade->alpha);
    }
    if (const auto* canvas = object.getComponent<engine::UiCanvas>()) {
        hash.add(canvas->behindWorld);
        hash.add(canvas->worldUnitsHigh);
    }
    if (const auto* button = object.getComponent<engine::Button>()) {
        hash.add(button->enabled());
        hash.add(button->clickable);
        hash.add(button->focused);
        // Only the address is compared, so a null `pressed` simply matches no button.
        hash.add(&object == pressed);
    }
    if (const auto* image = object.getComponent<engine::UiImage>()) {
        hash.add(image->enabled());
        hash.add(image->color);
        hash.add(static_cast<std::uint64_t>(image->picture));
    }
    if (const auto* sprite = object.getComponent<engine::Sprite>()) {
        hash.add(sprite->enabled());
        hash.add(sprite->color);
        hash.add(static_cast<std::uint64_t>(sprite->picture));
    }
    if (const auto* text = object.getComponent<engine::UiText>()) {
        hash.add(text->enabled());
        hash.add(std::string_view(text->text));
        hash.add(text->fontSize);
        hash.add(text->color);
        hash.add(static_cast<std::uint64_t>(text->alignment));
        hash.add(text->wrap);
    }
    if (const auto* scroll = object.getComponent<engine::ScrollView>()) {
        hash.add(scroll->enabled());
        hash.add(scroll->horizontalNormalizedPosition);
    }
    // The count marks where a subtree ends: without it, B holding C would hash the same as B and C
    // side by side.
    hash.add(static_cast<std::uint64_t>(object.childCount()));
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        addInterface(object.child(i), ambient, pressed, hashes);
    }
}

}  // namespace

FrameFingerprint fingerprintOf(const DrawList& list, const ViewFit& fit, glm::vec2 viewport, float uiScale,
                               const engine::SceneObject* pressedButton) {
    Hashes hashes;
    Hash& steady = hashes.steady;
    steady.add(viewport);
    steady.add(uiScale);
    steady.add(fit.target);
    steady.add(fit.halfHeight);
    steady.add(list.hasCamera);
    steady.add(list.clearColor);
    steady.add(list.lens.orthographic);
    steady.add(list.lens.fieldOfView);
    for (const MeshItem& mesh : list.meshes) {
        Hash& hash = hashes.of(mesh.ambient);
        hash.add(mesh.mesh);
        hash.add(mesh.model);
        hash.add(mesh.color);
        hash.add(mesh.transparent);
    }
    for (const TextMeshItem& text : list.texts) {
        Hash& hash = hashes.of(text.ambient);
        hash.add(text.text);
        hash.add(text.color);
        hash.add(text.characterSize);
        hash.add(text.position);
    }
    for (const ParticleItem& particle : list.particles) {
        Hash& hash = hashes.of(particle.ambient);
        hash.add(particle.kind);
        hash.add(particle.color);
        hash.add(particle.position);
        // Elapsed time is hashed, so an effect whose clock advances changes its fingerprint every
        // frame, even with all other settings still.
        hash.add(particle.elapsed);
        hash.add(particle.duration);
        hash.add(particle.lifetime);
        hash.add(particle.speed);
        hash.add(particle.size);
        hash.add(static_cast<std::uint64_t>(particle.count));
        hash.add(particle.loop);
        hash.add(static_cast<std::uint64_t>(particle.seed));
    }
    // Sprite items always count as steady.
    for (const SpriteItem& sprite : list.sprites) {
        steady.add(sprite.color);
        steady.add(static_cast<std::uint64_t>(sprite.picture));
    }
    for (const engine::SceneObject* canvas : list.canvases) {
        // The walk starts at the canvas, so ambient motion set above it has to be passed in.
        addInterface(*canvas, canvas->inAmbientMotion(), pressedButton, hashes);
    }
    // Steady first, as the struct declares them: both are plain 64-bit numbers, so a swap would
    // still compile.
    return {hashes.steady.value(), hashes.ambient.value()};
}

}  // namespace frontend::gl
