#pragma once
// A named motion: curves bound to properties of an object, and how the motion goes on past its end.

#include "engine/animation_curve.h"

#include <string>
#include <vector>

namespace engine {

class SceneObject;

enum class AnimatedProperty { LocalPositionX, LocalPositionY, LocalPositionZ };

enum class WrapMode {
    // Plays to the end and holds the last pose.
    Once,
    // Starts over at every end.
    Loop,
    // Forward to the end, back to the start, and again, forever.
    PingPong,
};

struct CurveBinding {
    AnimatedProperty property = AnimatedProperty::LocalPositionX;
    AnimationCurve curve;
};

class AnimationClip final {
public:
    explicit AnimationClip(std::string clipName = {}) : name(std::move(clipName)) {}

    std::string name;
    WrapMode wrapMode = WrapMode::Once;

    // Binds the curve to the property, in place of any curve bound to it before.
    void setCurve(AnimatedProperty property, AnimationCurve curve);
    const std::vector<CurveBinding>& curves() const { return curves_; }

    // The time of the last key over all curves.
    float length() const;
    // Where in the clip a playing time falls, by the wrap mode.
    float wrapTime(float playingTime) const;
    // Writes every bound property of `target` from the curves at that time into the clip.
    void sample(SceneObject& target, float clipTime) const;

private:
    std::vector<CurveBinding> curves_;
};

}  // namespace engine
