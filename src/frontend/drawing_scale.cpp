#include "frontend/drawing_scale.h"

#include <algorithm>
#include <cmath>

namespace frontend {

namespace {

constexpr float SHARPEST = 1.0f;
// Just below the density that was too slow: a frame time is only known to a few per cent.
constexpr float BELOW_CEILING = 0.97f;

}  // namespace

DrawingScale::DrawingScale(float densest)
    : densest_(std::max(densest, SHARPEST)), density_(densest_), ceiling_(densest_ * 2.0f) {}

void DrawingScale::setDensest(float densest) {
    *this = DrawingScale(densest);
}

void DrawingScale::frameLeftOut() {
    measured_ = 0.0f;
    frames_ = 0;
}

void DrawingScale::frameDrawn(float seconds) {
    if (seconds <= 0.0f) {
        return;
    }
    measured_ += seconds;
    ++frames_;
    if (measured_ < MEASURED_SECONDS) {
        return;
    }
    const float fps = static_cast<float>(frames_) / measured_;
    const float over = measured_;
    measured_ = 0.0f;
    frames_ = 0;
    if (fps < SLOW_FPS) {
        // The pixels filled go with the square of the density: one step to where 60 frames
        // would have fit, at once.
        ceiling_ = std::min(ceiling_, density_);
        density_ = std::max(SHARPEST, density_ * std::sqrt(fps / 60.0f));
        steady_ = 0.0f;
        return;
    }
    if (fps < STEADY_FPS) {
        steady_ = 0.0f;
        return;
    }
    steady_ += over;
    if (steady_ < STEADY_SECONDS_TO_RISE) {
        return;
    }
    steady_ = 0.0f;
    // Held just below a density that was too slow for long enough: it is tried again, a step
    // nearer, as a moment that was too slow once need not stay so.
    if (density_ >= ceiling_ * BELOW_CEILING) {
        ceiling_ *= RISE;
    }
    density_ = std::min({densest_, density_ * RISE, std::max(density_, ceiling_ * BELOW_CEILING)});
}

}  // namespace frontend
