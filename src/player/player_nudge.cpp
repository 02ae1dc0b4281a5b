// The nudge of a straight swipe: the character's figure shakes its head, a few quick turns and
// sways that die away, and stands as it was.
#include "player/player.h"

#include "engine/scene_object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace player {

namespace {

constexpr float NUDGE_DURATION = 0.45f;
// Whole swings to each side within the nudge.
constexpr float NUDGE_SHAKES = 2.5f;
// The widest turn, in degrees, and the widest sway, in cells, at the nudge's start.
constexpr float NUDGE_TURN = 22.0f;
constexpr float NUDGE_SWAY = 0.09f;

}  // namespace

void Player::nudge() { nudgeTime = NUDGE_DURATION; }

void Player::nudgeStep(float dt) {
    if (nudgeTime <= 0.0f) {
        return;
    }
    nudgeTime = std::max(0.0f, nudgeTime - dt);
    engine::SceneObject* body = figure.get();
    if (body == nullptr) {
        return;
    }
    const float elapsed = NUDGE_DURATION - nudgeTime;
    const float fading = nudgeTime / NUDGE_DURATION;
    const float swing = std::sin(2.0f * std::numbers::pi_v<float> * NUDGE_SHAKES * elapsed / NUDGE_DURATION) * fading;
    body->localRotationY = NUDGE_TURN * swing;
    body->localPosition.x = NUDGE_SWAY * swing;
}

}  // namespace player
