// One-cell steps: starting, advancing, snapping to the cell and handing the step to the rules.
#include "player/player.h"

#include "data/run_state.h"
#include "engine/animator.h"
#include "engine/audio_source.h"
#include "engine/scene_object.h"
#include "player/player_messages.h"

#include <string_view>

namespace player {

namespace {

// Characters stand on the cubes' top faces.
constexpr float STANDING_HEIGHT = 0.5f;
constexpr float TURN_LEFT = -90.0f;
constexpr float TURN_RIGHT = 90.0f;
constexpr float TURN_BACK = 180.0f;
constexpr float TURN_FORWARD = 0.0f;

void stopAudio(const engine::Handle<engine::AudioSource>& source) {
    if (auto* playing = source.get()) {
        playing->stop();
    }
}

}  // namespace

// Runs once a frame and either takes a step from the queue or advances the one under way. The
// frame that starts a step does not move the character yet.
void Player::walkingStep(float dt) {
    if (!walking) {
        // Steps queued before the character was locked or finished are dropped. Testing for a
        // non-empty queue keeps the stop trigger from firing again every frame.
        if ((finished || locked) && !moveQueue.empty()) {
            moveQueue.clear();
            stopCharWalkingAnimation();
            stopAudio(walkAudio);
        }
        if (!falling && !moveQueue.empty()) {
            const engine::Vec3 next = moveQueue.front();
            moveQueue.pop_front();
            startWalking(next);
        }
        return;
    }
    // A fall in mid-step ends the step where it is, without snapping to the cell; the rules still
    // get both messages.
    if (falling) {
        stopWalking();
        return;
    }
    const float distance = dt * walkSpeed;
    // Counts the cell's length down from 1. At speed 1.5 and frames of 0.1 s each frame covers
    // 0.15, so the seventh ends the step 0.05 too far, which roundIt takes back.
    difference -= distance;
    // Moves along the character's own forward axis, so the turn made in startWalking decides the
    // direction.
    object().translateSelf(engine::Vec3(0.0f, 0.0f, distance));
    setExactPosition();
    if (difference <= 0.0f) {
        object().localPosition = roundIt(object().localPosition);
        stopWalking();
    }
}

void Player::startWalking(engine::Vec3 direction) {
    if (stepStarting) {
        stepStarting();
    }
    const engine::Vec3 position = object().localPosition;
    // Row is -z and column is x: a character at x 2, z -3 stands in row 3, column 2.
    pInfo.beforeX = engine::truncateToInt(-position.z);
    pInfo.beforeY = engine::truncateToInt(position.x);
    turnPlayer(direction);
    walking = true;
    difference = 1.0f;
    startCharWalkingAnimation();
    auto* walkSound = walkAudio.get();
    // A sound still playing from the previous step is left to run, so queued steps do not restart
    // it.
    if (walkSound != nullptr && !walkSound->isPlaying() && data::runState(engine()).audioSoundOpen) {
        walkSound->play();
    }
}

void Player::stopWalking() {
    walking = false;
    send(BREAK_CUBE_MESSAGE, engine::recordArg(pInfo));
    // The record is taken from the position again between the two messages, so it must stay ahead
    // of the second.
    setExactPosition();
    send(CHECK_GAME_STATUS_MESSAGE, engine::recordArg(pInfo));
    // With more steps queued the run goes on without a break.
    if (moveQueue.empty()) {
        stopCharWalkingAnimation();
        stopAudio(walkAudio);
    }
    // The idle wait counts from the end of the last step.
    waitingTotal = 0.0f;
}

void Player::setExactPosition() {
    const engine::Vec3 position = object().localPosition;
    // The nearest cell, so mid-step the record changes about halfway: z -2.6 is already row 3.
    pInfo.x = engine::roundHalfEven(-position.z);
    pInfo.y = engine::roundHalfEven(position.x);
}

engine::Vec3 Player::roundIt(engine::Vec3 vec) const {
    return engine::Vec3(static_cast<float>(engine::roundHalfEven(vec.x)), STANDING_HEIGHT,
                        static_cast<float>(engine::roundHalfEven(vec.z)));
}

// Compares exactly, which works for the four direction constants; another vector leaves the
// rotation as it was.
void Player::turnPlayer(engine::Vec3 direction) {
    if (direction == LEFT) {
        object().localRotationY = TURN_LEFT;
    } else if (direction == RIGHT) {
        object().localRotationY = TURN_RIGHT;
    } else if (direction == BACK) {
        object().localRotationY = TURN_BACK;
    } else if (direction == FORWARD) {
        object().localRotationY = TURN_FORWARD;
    }
}

// Leaves `walking` alone, so a step under way still runs to its end.
void Player::stopPlayer() {
    moveQueue.clear();
    stopCharWalkingAnimation();
    stopAudio(walkAudio);
}

// Sends no message and snaps nothing. The cell is truncated, not rounded, so `dest` should lie on
// whole coordinates: x 2.9 would be recorded as column 2.
void Player::moveToTransferDestination(engine::Vec3 dest) {
    engine::SceneObject& self = object();
    pInfo.beforeX = engine::truncateToInt(-self.localPosition.z);
    pInfo.beforeY = engine::truncateToInt(self.localPosition.x);
    self.localPosition = dest;
    pInfo.x = engine::truncateToInt(-self.localPosition.z);
    pInfo.y = engine::truncateToInt(self.localPosition.x);
}

void Player::startCharWalkingAnimation() {
    if (auto* animator = playerAnim.get()) {
        animator->setTrigger(WALK_ANIM_KEY);
    }
}

void Player::stopCharWalkingAnimation() {
    if (auto* animator = playerAnim.get()) {
        animator->setTrigger(STOP_ANIM_KEY);
    }
}

}  // namespace player
