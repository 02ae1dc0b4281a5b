/*
 * Packs what each interface program reads into two four-float attributes, shape and extra; a
 * slot's meaning changes with the program, so the packing here must agree with how ui_shaders.cpp
 * reads vShape and vExtra.
 */
#include "frontend/gl/ui_quad_values.h"

namespace frontend::gl {

namespace {

constexpr float YES = 1.0f;
constexpr float NO = 0.0f;

// The shaders compare the base and the stroke flag with halves such as 0.5 and 1.5, so whole
// numbers survive interpolation as floats.
std::array<float, 4> shapeOf(const Outline& outline) {
    return {static_cast<float>(outline.base), outline.cornerOrPose, static_cast<float>(outline.icon),
            outline.crossedOut ? YES : NO};
}

}  // namespace

// The second extra value says whether the quad's pixels come from a texture.
QuadValues shapeValues(const Outline& outline) { return {shapeOf(outline), {outline.shading, NO, 0.0f, 0.0f}}; }

QuadValues maskValues(const Outline& outline) { return {shapeOf(outline), {}}; }

QuadValues maskedFigureValues(const Outline& outline, glm::vec2 maskReach) {
    return {shapeOf(outline), {outline.shading, YES, maskReach.x, maskReach.y}};
}

// The centre's y takes the slot that holds the texture flag in the other layouts.
QuadValues starValues(const Outline& outline, const StarSprite& star) {
    return {shapeOf(outline), {star.centre.x, star.centre.y, star.radius, star.shine}};
}

QuadValues textValues(glm::vec2 shadowOffset, float shadowStrength) {
    return {{shadowOffset.x, shadowOffset.y, shadowStrength, 0.0f}, {0.0f, YES, 0.0f, 0.0f}};
}

}  // namespace frontend::gl
