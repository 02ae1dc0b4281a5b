#pragma once
// One cube of the board: breaking, sinking and fading, the timer countdown, its effects, and the
// rise-and-crash motion with which the remaining cubes end a lost level.
// The solver keeps a compact second copy of these rules (src/solver/step_rules.*, level_model.*):
// a rule changed here is changed there too, and tests/solver/step_rules_test.cpp, which plays
// both side by side, says where they part.

#include "board/cube_info.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/lazy_part.h"
#include "engine/math.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioSource;
class MeshRenderer;
class ParticleEffect;
class SceneObject;
class TextMesh;
struct Material;
}  // namespace engine

namespace board {

// Shows the effect's object and plays it. A cube's effects are built, hidden, the first time they
// are asked for and then wait hidden until played, so the idle effects of a large board cost
// nothing to build and nothing frame by frame.
void playEffect(const engine::LazyPart<engine::ParticleEffect>& effect);

// Which link of its kind a cube is, so that two transfers or two removers of one level tell apart
// by more than colour: its own number as a transfer, a destination or a remover, and that of the
// remover that will take it away (0: none).
struct LinkNumbers {
    std::int32_t own = 0;
    std::int32_t remover = 0;
};
LinkNumbers linkNumbers(const CubeInfo& info);

class Cube final : public engine::Component {
public:
    static constexpr std::string_view CHANGED_DOUBLE_MATERIAL = "objects/Materials/Untitled-1";

    using Component::Component;

    void awake() override;
    void start() override;
    void update(float dt) override;

    // Template-set parts; the effects are built when first asked for.
    engine::LazyPart<engine::ParticleEffect> bornParticle;
    engine::LazyPart<engine::ParticleEffect> killParticle;
    engine::LazyPart<engine::ParticleEffect> doubleCubeChangeParticle;
    engine::LazyPart<engine::ParticleEffect> transportEnterParticle;
    engine::LazyPart<engine::ParticleEffect> transportExitParticle;
    engine::LazyPart<engine::ParticleEffect> playerLockParticle;
    engine::LazyPart<engine::ParticleEffect> finishParticle;
    engine::Handle<engine::SceneObject> tutorialArrow;
    // The cap and the symbol that tell the kind apart by shape; they fade with the cube.
    std::vector<engine::Handle<engine::MeshRenderer>> symbolRenderers;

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
    // The mark of a cube that a remover will take away; built and shown before the first frame when
    // the cube is linked to one, so the player can see what will vanish.
    engine::LazyPart<engine::SceneObject> removerLinkMark;
    // The cube's link numbers (linkNumbers) as dots on its top face; built and shown before the
    // first frame on a cube that has one.
    engine::LazyPart<engine::SceneObject> linkCountMark;
    // A link number past the dots, written out; it goes when the cube begins to go.
    std::vector<engine::Handle<engine::TextMesh>> linkNumberTexts;
    // Found before the first frame, timer cubes only.
    engine::Handle<engine::TextMesh> lifeTimeText;
    std::string timerFont;
    // The renderer whose own material instance the fades act on; found before the first frame.
    engine::Handle<engine::MeshRenderer> cubeMaterialRenderer;
    bool cubeHideAnim = false;
    // Found before the first frame for the kinds with a sound of their own.
    engine::Handle<engine::AudioSource> cubeAudio;
    // A character has arrived on this double cube: it wears the changed look from then on.
    bool changedLook = false;

    void breakCube(std::int32_t health);
    void activate();
    void changeDoubleCubeMaterial();
    // The changed look alone, without its effect: a double cube made again as it stood.
    void showChangedLook();
    void killPlayer();
    void playLockAnimation();
    void stopLockAnimation();
    void hideCude();
    void showArrow();
    void hideArrow();

    // Seconds as the countdown shows them: a whole number, halves away from zero.
    static std::string countText(float seconds);

private:
    void breakFadingOut(bool hide, float dt);
    void killMotion(float dt);
    void timerStep(float dt);
    void showTimeRemaining();
    void takeAudio();
    // Builds a mark the cube shows (one built after a fade began fades with it) and shows or hides it.
    void showMark(const engine::LazyPart<engine::SceneObject>& mark, bool shown);
    // The cube's own material instance, made on first use; nullptr for a cube without a renderer.
    engine::Material* cubeMaterial();
    void makeTransparent();
    void setAlpha(float alpha);

    // A fade has begun: a part built from now on fades with the rest.
    bool madeTransparent_ = false;
};

}  // namespace board
