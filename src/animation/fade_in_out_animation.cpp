/*
 * Each frame, once the delay has run out, moves the alpha of one material by speed * dt and, past
 * the end value, asks endOfFade what to write and whether to stop or turn. start has to run first,
 * since it sets the direction, finds the renderer and writes the first alpha. Progress is kept in
 * the material's own alpha, so any other writer of it shifts the fade.
 */
#include "animation/fade_in_out_animation.h"

#include "engine/material.h"
#include "engine/mesh_renderer.h"
#include "engine/scene_object.h"

namespace animation {

void FadeInOutAnimation::start() {
    fadeInStart = fadeIn;
    if (auto* renderer = object().getComponent<engine::MeshRenderer>()) {
        materialRenderer = engine::handleOf(*renderer);
    }
    writeAlpha(fadeInStart ? 0.0f : 1.0f);
}

void FadeInOutAnimation::update(float dt) {
    // The frame that brings currentTime up to delay only counts; fading begins on the next one. A
    // delay of 0 fades from the first frame.
    if (currentTime < delay && !delayFinished) {
        currentTime += dt;
    } else {
        delayFinished = true;
    }
    if (finished || !delayFinished) {
        return;
    }
    engine::Material* faded = material();
    if (faded == nullptr) {
        return;
    }
    float alpha = faded->color.a;
    bool ended = false;
    if (fadeInStart) {
        alpha += speed * dt;
        ended = alpha > 1.0f;
    } else {
        alpha -= speed * dt;
        ended = alpha < 0.0f;
    }
    if (ended) {
        alpha = endOfFade();
    }
    writeAlpha(alpha);
}

float FadeInOutAnimation::endOfFade() {
    // The value each rule sets is written exactly: the overshoot is not carried over.
    const bool wasFadingIn = fadeInStart;
    if (!reverse) {
        if (endless) {
            return wasFadingIn ? 0.0f : 1.0f;
        }
        finished = true;
        return wasFadingIn ? 1.0f : 0.0f;
    }
    fadeInStart = !fadeInStart;
    if (!endless) {
        // The first end only sets the flag and the second finishes: 0 to 1, then 1 to 0, then
        // still.
        if (reverseWorked) {
            finished = true;
        }
        reverseWorked = true;
    }
    return wasFadingIn ? 1.0f : 0.0f;
}

engine::Material* FadeInOutAnimation::material() const {
    auto* renderer = materialRenderer.get();
    return renderer != nullptr ? &renderer->material() : nullptr;
}

void FadeInOutAnimation::writeAlpha(float alpha) const {
    if (engine::Material* faded = material()) {
        faded->color.a = alpha;
    }
}

}  // namespace animation
