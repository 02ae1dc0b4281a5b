#pragma once
// A decoration whose material fades in or out after an optional delay: once, back and forth, or
// over and over.

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class MeshRenderer;
struct Material;
}  // namespace engine

namespace animation {

class FadeInOutAnimation final : public engine::Component {
public:
    using Component::Component;

    void start() override;
    void update(float dt) override;

    // Settings. A full fade takes 1 / speed seconds (the scene offers 0 to 10).
    float speed = 1.0f;
    float delay = 0.0f;
    bool delayFinished = false;
    // Direction of the first fade: in (alpha 0 to 1) or out (1 to 0).
    bool fadeIn = true;
    // The direction now, true while fading in.
    bool fadeInStart = false;
    // At the end of a fade, turn round and fade the other way.
    bool reverse = false;
    bool reverseWorked = false;
    // Keep going instead of stopping at the end of a fade, or of the second turn with reverse.
    bool endless = true;
    // Stopped for good.
    bool finished = false;
    float currentTime = 0.0f;
    // The renderer on the same object whose own material instance is faded, so that other
    // objects drawn with the same material keep theirs.
    engine::Handle<engine::MeshRenderer> materialRenderer;

private:
    engine::Material* material() const;
    // The end rule, in the frame the alpha passes beyond 1 (fading in) or below 0 (fading out).
    float endOfFade();
    void writeAlpha(float alpha) const;
};

}  // namespace animation
