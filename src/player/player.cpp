#include "player/player.h"

#include "data/run_state.h"
#include "engine/animator.h"
#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/scene_object.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace player {

namespace {

// The template's settings are kept to a range in which a step, a drop and a pause stay sensible.
constexpr float SETTING_MIN = 0.0f;
constexpr float SETTING_MAX = 10.0f;
// After the idle behaviour the timer restarts below zero, so it comes back every 8 s rather than 5.
constexpr float IDDLE_RESTART_TIME = -3.0f;
constexpr std::int32_t IDDLE_BREATHS = 3;
// The character object's audio sources, in their order on it.
constexpr std::size_t DIE_AUDIO_INDEX = 0;
constexpr std::size_t WALK_AUDIO_INDEX = 1;
constexpr std::size_t BREATH_AUDIO_INDEX = 2;

}  // namespace

void Player::awake() {
    fallSpeed = std::clamp(fallSpeed, SETTING_MIN, SETTING_MAX);
    walkSpeed = std::clamp(walkSpeed, SETTING_MIN, SETTING_MAX);
    fallDelay = std::clamp(fallDelay, SETTING_MIN, SETTING_MAX);
}

void Player::start() {
    if (auto* animator = object().getComponentInChildren<engine::Animator>()) {
        playerAnim = engine::handleOf(*animator);
    }
    const std::vector<engine::AudioSource*> sources = object().getComponents<engine::AudioSource>();
    const auto take = [&sources](std::size_t index) {
        return index < sources.size() ? engine::handleOf(*sources[index]) : engine::Handle<engine::AudioSource>{};
    };
    dieAudio = take(DIE_AUDIO_INDEX);
    walkAudio = take(WALK_AUDIO_INDEX);
    breathAudio = take(BREATH_AUDIO_INDEX);
    // The board places the character after it is made; until its first step the record would
    // otherwise name cell (0, 0), and a timer running out there would take it down.
    setExactPosition();
}

bool Player::takesInput() const {
    return object().activeSelf() && !falling && !locked && !finished && !introAnimationWaiting;
}

void Player::update(float dt) {
    if (falling || finished) {
        iddlePlay = false;
    }
    if (introAnimationWaiting) {
        waitingTotal = 0.0f;
    }
    if (takesInput()) {
        readInput();
    } else if (engine().input().primaryWentDown) {
        // A press that comes down while the character waits (a tap on the intro card's button)
        // may come up once it reads input again: it is measured from where it came down, not from
        // where an earlier press, or none, began.
        startPosition = engine::Vec3(engine().input().primaryDownPosition, 0.0f);
    }
    if (falling) {
        fallingStep(dt);
    }
    walkingStep(dt);
    if (playerFadeOut) {
        fadeOutCountdown(dt);
    }
    if (hidePlayerAnim) {
        bodyFade(dt);
    }
    idleTimer(dt);
    nudgeStep(dt);
}

void Player::readInput() {
    const engine::InputSnapshot& input = engine().input();
    if (input.primaryWentDown) {
        startPosition = engine::Vec3(input.primaryDownPosition, 0.0f);
    }
    if (input.primaryWentUp) {
        endPosition = engine::Vec3(input.primaryUpPosition, 0.0f);
        dir = recognizeDirection();
        if (dir != engine::Vec3(0.0f)) {
            moveQueue.push_back(dir);
        } else if (isStraightSwipe()) {
            nudge();
        }
    }
    if (input.leftWentDown) {
        moveQueue.push_back(LEFT);
    }
    if (input.rightWentDown) {
        moveQueue.push_back(RIGHT);
    }
    if (input.upWentDown) {
        moveQueue.push_back(FORWARD);
    }
    if (input.downWentDown) {
        moveQueue.push_back(BACK);
    }
}

void Player::catchPressUnderWay() {
    const engine::InputSnapshot& input = engine().input();
    if (input.primaryWentUp) {
        startPosition = engine::Vec3(input.primaryUpPosition, 0.0f);
    } else if (input.primaryHeld) {
        startPosition = engine::Vec3(input.primaryPosition, 0.0f);
    }
}

// The camera looks at the board turned by 45 degrees, so each diagonal of the screen is one axis
// of the grid; a swipe must go far enough along both screen axes to count.
engine::Vec3 Player::recognizeDirection() const {
    const float dx = endPosition.x - startPosition.x;
    const float dy = endPosition.y - startPosition.y;
    const float tolerance = swipeTolerance();
    if (std::fabs(dx) <= tolerance || std::fabs(dy) <= tolerance) {
        return engine::Vec3(0.0f);
    }
    if (dx < 0.0f) {
        return dy > 0.0f ? FORWARD : LEFT;
    }
    return dy > 0.0f ? RIGHT : BACK;
}

bool Player::isStraightSwipe() const {
    const float tolerance = swipeTolerance();
    const bool across = std::fabs(endPosition.x - startPosition.x) > tolerance;
    const bool along = std::fabs(endPosition.y - startPosition.y) > tolerance;
    return across != along;
}

// A finger's jitter covers more pixels on a denser screen; the tolerance grows with it.
float Player::swipeTolerance() const { return touchTolerance * engine().displayDensity(); }

void Player::idleTimer(float dt) {
    waitingTotal += dt;
    if (iddlePlay && waitingTotal > waitMaxTime) {
        playWaitingIddle();
    }
}

void Player::playWaitingIddle() {
    waitingTotal = IDDLE_RESTART_TIME;
    if (auto* animator = playerAnim.get()) {
        animator->setTrigger(IDDLE_ANIM_KEY);
    }
    if (data::runState(engine()).audioSoundOpen) {
        PlayAudio(IDDLE_BREATHS);
    }
}

void Player::PlayAudio(std::int32_t times) {
    engine().routines().start(object(), [self = engine::handleOf(*this), times, count = 0]() mutable
                                  -> std::optional<float> {
        Player* player = self.get();
        if (player == nullptr || count >= times) {
            return std::nullopt;
        }
        ++count;
        auto* breath = player->breathAudio.get();
        if (breath == nullptr) {
            return 0.0f;
        }
        breath->setTime(0.0f);
        breath->play();
        return breath->clipLength();
    });
}

}  // namespace player
