#pragma once
// A character: reads swipes and arrow keys, queues one-cell steps, walks the grid, reports every
// step's end to the rules, idles, falls and dies.
// The solver keeps a compact second copy of these rules (src/solver/step_rules.*, level_model.*):
// a rule changed here is changed there too, and tests/solver/step_rules_test.cpp, which plays
// both side by side, says where they part.

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "player/player_info.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animator;
class AudioSource;
class MeshRenderer;
class ParticleEffect;
}  // namespace engine

namespace player {

class Player final : public engine::Component {
public:
    static constexpr std::string_view WALK_ANIM_KEY = "runAndStop";
    static constexpr std::string_view STOP_ANIM_KEY = "stopRunning";
    static constexpr std::string_view FALLING_ANIM_KEY = "falling";
    static constexpr std::string_view IDDLE_ANIM_KEY = "iddle";
    static constexpr std::string_view DIE_ANIM_KEY = "die";

    // The four step directions on the platform.
    static constexpr engine::Vec3 LEFT{-1.0f, 0.0f, 0.0f};
    static constexpr engine::Vec3 RIGHT{1.0f, 0.0f, 0.0f};
    static constexpr engine::Vec3 FORWARD{0.0f, 0.0f, 1.0f};
    static constexpr engine::Vec3 BACK{0.0f, 0.0f, -1.0f};

    using Component::Component;

    void awake() override;
    void start() override;
    void update(float dt) override;

    // Template-set parts and settings.
    engine::Handle<engine::ParticleEffect> dieParticle;
    std::vector<engine::Handle<engine::MeshRenderer>> playerRenderers;
    engine::Handle<engine::MeshRenderer> bearRenderer;
    PlayerInfo pInfo;
    float tumblingDuration = 0.2f;
    bool falling = false;
    float fallSpeed = 0.1f;
    float stopFallPosition = -50.0f;
    float restartFallPosition = -10.0f;
    bool locked = false;
    bool finished = false;
    bool introAnimationWaiting = true;
    engine::Vec3 startPosition{0.0f};
    engine::Vec3 endPosition{0.0f};
    // In screen pixels at the baseline density; a denser display asks for as many times more.
    float touchTolerance = 10.0f;
    bool walking = false;
    float walkSpeed = 1.5f;
    float difference = 1.0f;
    float fallDelay = 1.0f;
    float fallDelayTotal = 0.0f;
    engine::Handle<engine::Animator> playerAnim;
    engine::Vec3 dir{0.0f};
    bool playerFadeOut = false;
    float playerFadeOutDuration = 0.0f;
    bool hidePlayerAnim = false;
    float hideplayerAnimationDelay = 0.0f;
    bool dieAnimationPlaying = false;
    std::deque<engine::Vec3> moveQueue;
    engine::Handle<engine::AudioSource> dieAudio;
    engine::Handle<engine::AudioSource> walkAudio;
    engine::Handle<engine::AudioSource> breathAudio;
    bool iddlePlay = true;
    float waitingTotal = 0.0f;
    float waitMaxTime = 5.0f;
    bool connectedCube = false;
    std::string connectedCubeCode;
    std::int32_t connectedCubeNumber = 0;
    // The child that carries the character's looks: the nudge turns and sways it, never the
    // character itself, whose place is its grid cell.
    engine::Handle<engine::SceneObject> figure;
    // Seconds left of the nudge (0: none).
    float nudgeTime = 0.0f;
    // Called as a step starts, before it changes anything, so that it can be taken back. A call,
    // not a named message: it is no event of the rules, and the traces of play stay as they were.
    std::function<void()> stepStarting;

    // Whether the next key moves this character: shown, not falling, neither held by a lock nor
    // finished, and not waiting for the intro card or the fade into the level to let the board go.
    // The solver's twin is solver::takesInput.
    bool takesInput() const;

    // A character made while the pointer is down, or in the frame it comes up, starts its swipe
    // where the pointer is: the release that ends a press on a control (restart, undo) must not
    // read as a swipe from the screen's corner.
    void catchPressUnderWay();

    // Walking.
    void startWalking(engine::Vec3 direction);
    void stopWalking();
    void setExactPosition();
    engine::Vec3 roundIt(engine::Vec3 vec) const;
    void turnPlayer(engine::Vec3 direction);
    void stopPlayer();
    void playWaitingIddle();
    // A swipe along one screen axis only walks nowhere: the character shakes its head instead,
    // so the player sees the swipe arrived and was not a diagonal.
    void nudge();

    // Falling and death.
    void die();
    void playKillSound();
    void playKillParticle();
    void hidePlayer();

    // Transfers.
    void moveToTransferDestination(engine::Vec3 dest);

private:
    void PlayAudio(std::int32_t times);
    engine::Vec3 recognizeDirection() const;
    // The swipe went beyond the tolerance along one screen axis and not along the other.
    bool isStraightSwipe() const;
    // The swipe extent a direction needs, in this display's pixels.
    float swipeTolerance() const;
    void startCharWalkingAnimation();
    void stopCharWalkingAnimation();
    void startCharFallingAnimation();

    void readInput();
    void fallingStep(float dt);
    void walkingStep(float dt);
    void fadeOutCountdown(float dt);
    void bodyFade(float dt);
    void idleTimer(float dt);
    void nudgeStep(float dt);
};

}  // namespace player
