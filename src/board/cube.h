#pragma once
// One cube of the board: breaking, sinking and fading, the timer countdown, its effects, and the
// rise-and-crash motion with which the remaining cubes end a lost level.

#include "board/cube_info.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"

#include <cstdint>
#include <string>

namespace engine {
class AudioSource;
class MeshRenderer;
class ParticleEffect;
class SceneObject;
class TextMesh;
}  // namespace engine

namespace board {

class Cube final : public engine::Component {
public:
    static constexpr std::string_view CHANGED_DOUBLE_MATERIAL = "objects/Materials/Untitled-1";

    using Component::Component;

    void start() override;
    void update(float dt) override;

    // Template-set parts.
    engine::Handle<engine::ParticleEffect> bornParticle;
    engine::Handle<engine::ParticleEffect> killParticle;
    engine::Handle<engine::ParticleEffect> doubleCubeChangeParticle;
    engine::Handle<engine::ParticleEffect> transportEnterParticle;
    engine::Handle<engine::ParticleEffect> transportExitParticle;
    engine::Handle<engine::ParticleEffect> playerLockParticle;
    engine::Handle<engine::ParticleEffect> finishParticle;
    engine::Handle<engine::SceneObject> tutorialArrow;

    CubeInfo cubeInfo;
    bool falling = false;
    float speed = 0.1f;
    float fadeOutAnimationDuration = 1.0f;
    float stopFallPosition = -50.0f;
    bool isDied = false;
    bool introAnimationWaiting = true;
    engine::Vec3 killPosition{0.0f};
    bool killing = false;
    bool goUp = true;
    float upDistance = 0.0f;
    float upDelay = 0.0f;
    float downSpeed = 0.0f;
    engine::Handle<engine::SceneObject> lifeTimeObject;
    // Found before the first frame, timer cubes only.
    engine::Handle<engine::TextMesh> lifeTimeText;
    std::string timerFont;
    // The renderer whose own material instance the fades act on; found before the first frame.
    engine::Handle<engine::MeshRenderer> cubeMaterialRenderer;
    bool cubeHideAnim = false;
    // Found before the first frame for the kinds with a sound of their own.
    engine::Handle<engine::AudioSource> cubeAudio;

    void breakCube(std::int32_t health);
    void activate();
    void changeDoubleCubeMaterial();
    void killPlayer();
    void playLockAnimation();
    void stopLockAnimation();
    void hideCude();
    void showArrow();
    void hideArrow();

private:
    void breakFadingOut(bool hide);
    void killMotion(float dt);
    void showTimeRemaining();
};

}  // namespace board
