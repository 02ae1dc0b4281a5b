// Leaving the board: the fall after a death, the crushing death and the body fade.
#include "player/player.h"

#include "data/run_state.h"
#include "engine/animator.h"
#include "engine/audio_source.h"
#include "engine/material.h"
#include "engine/mesh_renderer.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "player/player_messages.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace player {

namespace {

// A falling character heads for this height, slowing as it nears it.
constexpr float FALL_TARGET_HEIGHT = -100.0f;
// fallSpeed is in hundredths of the remaining distance per second.
constexpr float FALL_SPEED_SCALE = 0.01f;
// After a crushing death the game goes back to level select this long after the first cube lands.
constexpr float PLAYER_FADE_OUT_TIME = 2.5f;
constexpr float HIDE_PLAYER_DELAY = 2.0f;
// The transition back to level select starts at once.
constexpr float GAME_TO_LEVEL_DELAY = 0.0f;

// Fades a renderer's own material; the alpha stops at 0 so the drawn colour stays a colour.
float fadeRenderer(engine::MeshRenderer& renderer, float amount) {
    engine::Color& color = renderer.material().color;
    color.a = std::max(0.0f, color.a - amount);
    return color.a;
}

}  // namespace

void Player::die() {
    send(SHOW_GAME_OVER_TEXT_MESSAGE);
    falling = true;
    playKillSound();
    startCharFallingAnimation();
}

void Player::playKillSound() {
    auto* sound = dieAudio.get();
    if (sound == nullptr || !data::runState(engine()).audioSoundOpen) {
        return;
    }
    sound->setTime(0.0f);
    sound->play();
}

void Player::startCharFallingAnimation() {
    if (auto* animator = playerAnim.get()) {
        animator->setTrigger(FALLING_ANIM_KEY);
    }
}

void Player::fallingStep(float dt) {
    if (fallDelayTotal >= fallDelay) {
        engine::SceneObject& self = object();
        const engine::Vec3 position = self.worldPosition();
        const engine::Vec3 target(position.x, FALL_TARGET_HEIGHT, position.z);
        self.setWorldPosition(engine::lerp(position, target, fallSpeed * FALL_SPEED_SCALE * dt));
        const float height = self.worldPosition().y;
        if (height <= stopFallPosition) {
            falling = false;
            scene().destroy(self);
        }
        if (height <= restartFallPosition) {
            send(GAME_OVER_PLAYER_FALLED_MESSAGE, std::string());
        }
    }
    fallDelayTotal += dt;
    if (auto* walkSound = walkAudio.get(); walkSound != nullptr && walkSound->isPlaying()) {
        walkSound->stop();
    }
}

void Player::playKillParticle() {
    if (dieAnimationPlaying) {
        return;
    }
    dieAnimationPlaying = true;
    if (auto* animator = playerAnim.get()) {
        animator->setTrigger(DIE_ANIM_KEY);
    }
    playerFadeOutDuration = PLAYER_FADE_OUT_TIME;
    playerFadeOut = true;
    hidePlayer();
}

void Player::hidePlayer() {
    for (const auto& handle : playerRenderers) {
        if (auto* renderer = handle.get()) {
            renderer->material().makeTransparentDiffuse();
        }
    }
    if (auto* bear = bearRenderer.get()) {
        bear->material().makeTransparentDiffuse();
    }
    hidePlayerAnim = true;
    hideplayerAnimationDelay = HIDE_PLAYER_DELAY;
}

void Player::fadeOutCountdown(float dt) {
    playerFadeOutDuration -= dt;
    if (playerFadeOutDuration <= 0.0f) {
        playerFadeOut = false;
        send(GO_GAME_TO_LEVEL_MESSAGE, GAME_TO_LEVEL_DELAY);
    }
}

// The step is the arctangent of the frame time: for short frames the same as the frame time, and
// bounded for a stalled one.
void Player::bodyFade(float dt) {
    if (hideplayerAnimationDelay > 0.0f) {
        hideplayerAnimationDelay -= dt;
        return;
    }
    const float amount = std::atan(dt);
    for (const auto& handle : playerRenderers) {
        if (auto* renderer = handle.get(); renderer != nullptr && fadeRenderer(*renderer, amount) <= 0.0f) {
            hidePlayerAnim = false;
        }
    }
    if (auto* bear = bearRenderer.get()) {
        fadeRenderer(*bear, amount);
    }
}

}  // namespace player
