/*
 * Carries one cube through its time on the board: its marks and countdown, its damage, sinking and
 * fading, and the crash onto a target. Calls such as breakCube, hideCude and killPlayer set flags,
 * and update then plays out the motion frame by frame. Sinking and hiding both end in
 * breakFadingOut, which destroys the object once its alpha reaches zero. Materials are made
 * transparent before their alpha is lowered. Messages tell the rules when a timer has run out and
 * when a crash has landed.
 */
#include "board/cube.h"

#include "audio/audio_messages.h"
#include "board/board_messages.h"
#include "board/cube_kinds.h"
#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/material.h"
#include "engine/mesh_renderer.h"
#include "engine/object_handles.h"
#include "engine/particle_effect.h"
#include "engine/scene_object.h"
#include "engine/text_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace board {

namespace {

// The kinds whose own sound the rules play; their clip is loaded ahead so the first play has no wait.
constexpr std::array<std::string_view, 6> KINDS_WITH_SOUND = {kind::TRANSFER, kind::BRIDGE, kind::DOUBLE,
                                                              kind::REMOVER,  kind::NEW_SECTION, kind::LOCK};

// A sinking cube heads for this height, slowing as it nears it.
constexpr float SINK_DEPTH = -30.0f;
// The crash: rise this far, wait at the top, then drop onto the target.
constexpr float KILL_RISE = 5.0f;
constexpr float KILL_TOP_WAIT = 0.3f;
constexpr float KILL_RISE_SLOWDOWN = 0.125f;
constexpr engine::Vec3 KILL_SCALE{0.2f, 0.2f, 0.2f};
constexpr float KILL_DROP_ACCELERATION = 4.0f;
constexpr float KILL_ARRIVAL_DISTANCE = 0.05f;

}  // namespace

void playEffect(const engine::LazyPart<engine::ParticleEffect>& effect) {
    if (auto* particles = effect.get()) {
        particles->object().setActive(true);
        particles->play();
    }
}

// Zero stands for no number, and start shows the count mark only for a number above it. Both can
// be set at once, as for a remover that is itself linked to a remover.
LinkNumbers linkNumbers(const CubeInfo& info) {
    LinkNumbers numbers;
    const std::string& kind = info.kind();
    if (kind == kind::TRANSFER || kind == kind::TRANSFER_DESTINATION || kind == kind::REMOVER) {
        numbers.own = info.cubeNumber;
    }
    if (info.cubeConnected && info.cubeConnectedCode == kind::REMOVER) {
        numbers.remover = info.cubeConnectedNumber;
    }
    return numbers;
}

// Rounds to the nearest second, so 2.5 shows as 3, and a timer with 0.4 left already shows 0 while
// it still runs.
std::string Cube::countText(float seconds) { return std::to_string(engine::roundHalfAway(seconds)); }

void Cube::awake() {
    // Taken at once rather than before the first frame: a hidden cube may be broken or faded
    // before it is ever shown, and the fade needs its renderer then.
    if (auto* renderer = object().getComponent<engine::MeshRenderer>()) {
        cubeMaterialRenderer = engine::handleOf(*renderer);
    }
}

void Cube::start() {
    cubeMaterial();
    // Built only for a cube that shows it. A hidden cube may have begun to fade before its first
    // frame; the mark built now fades with it.
    const bool linkedToRemover = cubeInfo.cubeConnected && cubeInfo.cubeConnectedCode == kind::REMOVER;
    showMark(removerLinkMark, linkedToRemover);
    const LinkNumbers links = linkNumbers(cubeInfo);
    showMark(linkCountMark, links.own > 0 || links.remover > 0);
    if (cubeInfo.kind() == kind::TIMER) {
        if (auto* holder = lifeTimeObject.get()) {
            if (auto* text = holder->getComponent<engine::TextMesh>()) {
                lifeTimeText = engine::handleOf(*text);
            }
        }
        showTimeRemaining();
    }
    takeAudio();
}

// get() builds the mark if need be, while built() only returns one that exists, so hiding never
// creates it. On a cube already fading, makeTransparent runs again to take in the new mark's
// parts.
void Cube::showMark(const engine::LazyPart<engine::SceneObject>& mark, bool shown) {
    if (auto* built = shown ? mark.get() : mark.built()) {
        if (madeTransparent_) {
            makeTransparent();
        }
        built->setActive(shown);
    }
}

void Cube::takeAudio() {
    if (std::find(KINDS_WITH_SOUND.begin(), KINDS_WITH_SOUND.end(), cubeInfo.kind()) == KINDS_WITH_SOUND.end()) {
        return;
    }
    auto* source = object().getComponent<engine::AudioSource>();
    if (source == nullptr) {
        return;
    }
    cubeAudio = engine::handleOf(*source);
    if (source->clip && !source->clip->loaded && !source->clip->loading) {
        source->loadAudioData();
    }
}

// A falling cube no longer counts down, so timerStep reports the break once. The intro wait stops
// the countdown but not a fall, a crash or a fade.
void Cube::update(float dt) {
    if (falling) {
        breakFadingOut(false, dt);
    } else if (cubeInfo.isTimer && !introAnimationWaiting) {
        timerStep(dt);
    }
    if (cubeInfo.isTimer && !introAnimationWaiting) {
        showTimeRemaining();
    }
    if (killing) {
        killMotion(dt);
    }
    if (cubeHideAnim) {
        breakFadingOut(true, dt);
    }
}

// The break comes a frame after the time runs out: with 0.01 left and a dt of 0.016 the rest
// becomes -0.006, and the next call breaks the cube.
void Cube::timerStep(float dt) {
    if (cubeInfo.timeRemain > 0.0f) {
        cubeInfo.timeRemain -= dt;
        showTimeRemaining();
        return;
    }
    setActive(lifeTimeText, false);
    falling = true;
    makeTransparent();
    send(CLEAR_CUBE_FROM_OBJECTS_MESSAGE, cubeInfo.cubeRealCode);
}

void Cube::showTimeRemaining() {
    if (auto* text = lifeTimeText.get()) {
        text->text = countText(cubeInfo.timeRemain);
    }
}

// A hit equal to the health left breaks the cube. With health 2, a first hit of 1 leaves 1 and the
// cube stands; the second makes it fall.
void Cube::breakCube(std::int32_t health) {
    if (cubeInfo.health > health) {
        cubeInfo.health -= health;
        return;
    }
    makeTransparent();
    falling = true;
    isDied = true;
    cubeInfo.health = 0;
    if (cubeInfo.kind() == kind::LOCK) {
        stopLockAnimation();
    }
}

void Cube::activate() {
    object().setActive(true);
    playEffect(bornParticle);
}

// The effect needs more than one health left at the time of the call; the look changes either way.
void Cube::changeDoubleCubeMaterial() {
    if (cubeInfo.health > 1) {
        playEffect(doubleCubeChangeParticle);
    }
    showChangedLook();
}

void Cube::showChangedLook() {
    changedLook = true;
    if (auto* renderer = cubeMaterialRenderer.get()) {
        renderer->setSharedMaterial(engine::loadMaterial(engine().resources(), CHANGED_DOUBLE_MATERIAL));
    }
}

// Resets the whole motion, so each crash starts with a full rise. killPosition is not set here and
// must hold the target before the drop begins.
void Cube::killPlayer() {
    killing = true;
    goUp = true;
    upDistance = KILL_RISE;
    upDelay = KILL_TOP_WAIT;
    downSpeed = 0.0f;
    playEffect(killParticle);
    send(audio::PLAY_OLUM_YUKARI_SOUND_MESSAGE);
}

void Cube::playLockAnimation() {
    playEffect(playerLockParticle);
}

// One never built was never shown: there is nothing to stop.
void Cube::stopLockAnimation() {
    if (auto* effect = playerLockParticle.built()) {
        effect->object().setActive(false);
        effect->stop();
    }
}

void Cube::hideCude() {
    makeTransparent();
    cubeHideAnim = true;
}

void Cube::showArrow() { setActive(tutorialArrow, true); }

void Cube::hideArrow() { setActive(tutorialArrow, false); }

// With hide set the cube fades where it stands; otherwise it also sinks, covering a share speed *
// dt of the remaining height each frame.
void Cube::breakFadingOut(bool hide, float dt) {
    engine::SceneObject& self = object();
    if (!hide) {
        const engine::Vec3 at = self.worldPosition();
        self.setWorldPosition(engine::lerp(at, engine::Vec3(at.x, SINK_DEPTH, at.z), speed * dt));
    }
    engine::Material* material = cubeMaterial();
    // A cube with nothing to fade has nothing left to show either.
    float alpha = 0.0f;
    // Takes dt / duration off each frame: at a duration of 0.5 and a dt of 0.1, alpha goes from 1
    // to 0.8. The test also keeps a zero duration from dividing.
    if (material != nullptr && fadeOutAnimationDuration > 0.0f) {
        alpha = material->color.a - dt / fadeOutAnimationDuration;
    }
    setAlpha(alpha);
    if (alpha <= 0.0f) {
        // Both flags are cleared because update may still test cubeHideAnim in this same frame and
        // would otherwise fade and destroy the cube again.
        falling = false;
        cubeHideAnim = false;
        scene().destroy(self);
    }
}

void Cube::killMotion(float dt) {
    engine::SceneObject& self = object();
    if (goUp) {
        // The step shrinks with the height left, from about 0.56 plus dt at 5 units. Without the
        // added dt the rise would only creep towards its top and never end.
        const float step = std::atan(upDistance * KILL_RISE_SLOWDOWN) + dt;
        self.translateSelf({0.0f, step, 0.0f});
        self.localScale = engine::lerp(self.localScale, KILL_SCALE, step);
        upDistance -= step;
        if (upDistance <= 0.0f) {
            goUp = false;
            send(audio::PLAY_OLUM_ASAGI_SOUND_MESSAGE);
            makeTransparent();
            setAlpha(0.0f);
        }
        return;
    }
    if (upDelay > 0.0f) {
        upDelay -= dt;
        return;
    }
    // downSpeed is the share of the remaining distance covered this frame. It grows by 4 a second,
    // so the cube lands after about a quarter second at the latest.
    downSpeed += KILL_DROP_ACCELERATION * dt;
    self.setWorldPosition(engine::lerp(self.worldPosition(), killPosition, downSpeed));
    if (downSpeed >= 1.0f || glm::distance(killPosition, self.worldPosition()) < KILL_ARRIVAL_DISTANCE) {
        // The crash lands on the target itself, not a rounding or a last few hundredths away from it.
        self.setWorldPosition(killPosition);
        killing = false;
        send(KILL_PLAYER_ANIMATION_MESSAGE);
    }
}

engine::Material* Cube::cubeMaterial() {
    auto* renderer = cubeMaterialRenderer.get();
    return renderer != nullptr ? &renderer->material() : nullptr;
}

// The flag lets showMark treat marks built later in the same way. Link numbers are switched off at
// once, not faded.
void Cube::makeTransparent() {
    madeTransparent_ = true;
    for (const auto& text : linkNumberTexts) {
        setActive(text, false);
    }
    if (auto* material = cubeMaterial()) {
        material->makeTransparentDiffuse();
    }
    for (const auto& symbol : symbolRenderers) {
        if (auto* renderer = symbol.get()) {
            renderer->material().makeTransparentDiffuse();
        }
    }
}

// A symbol fainter than the cube keeps its own alpha until the cube falls below it: at 0.4 it
// stays while the cube is at 0.8, then follows down to 0.3.
void Cube::setAlpha(float alpha) {
    if (auto* material = cubeMaterial()) {
        material->color.a = alpha;
    }
    for (const auto& symbol : symbolRenderers) {
        if (auto* renderer = symbol.get()) {
            renderer->material().color.a = std::min(alpha, renderer->material().color.a);
        }
    }
}

}  // namespace board
