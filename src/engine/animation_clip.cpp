/*
 * Moves a scene object's local position along a set of curves. wrapTime folds a running time into
 * the range from 0 to length(), and sample evaluates every curve at one such clip time. setCurve
 * keeps at most one curve per property, so the order of the bindings does not affect the pose.
 */
#include "engine/animation_clip.h"

#include "engine/scene_object.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float& propertyOf(SceneObject& target, AnimatedProperty property) {
    switch (property) {
        case AnimatedProperty::LocalPositionX: return target.localPosition.x;
        case AnimatedProperty::LocalPositionY: return target.localPosition.y;
        case AnimatedProperty::LocalPositionZ: return target.localPosition.z;
    }
    return target.localPosition.x;
}
}  // namespace

void AnimationClip::setCurve(AnimatedProperty property, AnimationCurve curve) {
    const auto bound = std::find_if(curves_.begin(), curves_.end(),
                                    [property](const CurveBinding& binding) { return binding.property == property; });
    if (bound != curves_.end()) {
        bound->curve = std::move(curve);
    } else {
        curves_.push_back(CurveBinding{property, std::move(curve)});
    }
}

float AnimationClip::length() const {
    float last = 0.0f;
    for (const CurveBinding& binding : curves_) {
        if (binding.curve.length() > 0) {
            // Keys are sorted by time, so the last one is the latest of its curve.
            last = std::max(last, binding.curve.key(static_cast<int>(binding.curve.length()) - 1).time);
        }
    }
    return last;
}

float AnimationClip::wrapTime(float playingTime) const {
    const float end = length();
    // Written as negated comparisons so that NaN also gives 0. A zero length must stop here too,
    // since fmod by 0 gives NaN.
    if (!(end > 0.0f) || !(playingTime > 0.0f)) {
        return 0.0f;
    }
    switch (wrapMode) {
        case WrapMode::Once: return std::min(playingTime, end);
        case WrapMode::Loop: return std::fmod(playingTime, end);
        case WrapMode::PingPong: {
            // A full round trip takes twice the length. For a length of 2, time 3 has phase 3 and
            // gives 4 - 3 = 1 on the way back, and time 5 has phase 1 and gives 1 going forward.
            const float phase = std::fmod(playingTime, 2.0f * end);
            return phase <= end ? phase : 2.0f * end - phase;
        }
    }
    return 0.0f;
}

void AnimationClip::sample(SceneObject& target, float clipTime) const {
    for (const CurveBinding& binding : curves_) {
        propertyOf(target, binding.property) = binding.curve.evaluate(clipTime);
    }
}

}  // namespace engine
