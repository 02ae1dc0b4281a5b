/*
 * Builds a position clip from where the object stands and plays it back and forth. start and
 * onEnable both run build, which finds the ClipPlayer, walks x and y through three random steps
 * while z has a single key, and hands the clip over under one fixed name. Each build draws afresh
 * from the engine's random source, so the draws made here affect later users of it.
 */
#include "animation/star_move_animation_builder.h"

#include "engine/animation_clip.h"
#include "engine/animation_curve.h"
#include "engine/clip_player.h"
#include "engine/engine.h"

#include <array>
#include <memory>
#include <string>

namespace animation {

namespace {

// The x curve's keys 1 and 2 arrive with this slope and leave flat.
constexpr float X_KEY_IN_TANGENT = 1.0f;
constexpr float X_KEY_OUT_TANGENT = 0.0f;

struct KeyStep {
    float time;
    float nextTime;
    float minRange;
    float maxRange;
    bool x;
    bool y;
};

// Only the tangents change; the key goes back with the same time and value.
void setXKeyTangents(engine::AnimationCurve& curve, int index) {
    engine::Keyframe key = curve.key(index);
    key.inTangent = X_KEY_IN_TANGENT;
    key.outTangent = X_KEY_OUT_TANGENT;
    curve.moveKey(index, key);
}

}  // namespace

void StarMoveAnimationBuilder::start() { build(); }

void StarMoveAnimationBuilder::onEnable() { build(); }

void StarMoveAnimationBuilder::build() {
    auto* player = object().getComponent<engine::ClipPlayer>();
    if (player == nullptr) {
        anim = {};
        engine().log().write("StarMoveAnimationBuilder on '" + object().name() + "': the object has no ClipPlayer to play its path");
        return;
    }
    anim = engine::handleOf(*player);
    engine::Random& random = engine().random();
    // With the default times the keys fall in 16 to 32, 32 to 64 and 64 to 128, so they stay in
    // order. When randomFrameRate is off, nothing is drawn.
    const auto drawTime = [&](float low, float high) { return randomFrameRate ? random.range(low, high) : low; };
    // An axis that does not move gets a step of 0, which repeats the value before it, and uses up
    // no random number.
    const auto drawStep = [&random](bool moves, float low, float high) { return moves ? random.range(low, high) : 0.0f; };

    auto clip = std::make_shared<engine::AnimationClip>(std::string(STAR_CLIP_NAME));
    engine::AnimationCurve cx;
    engine::AnimationCurve cy;
    engine::AnimationCurve cz;
    const engine::Vec3 origin = object().localPosition;
    cx.addKey(0.0f, origin.x);
    cy.addKey(0.0f, origin.y);
    cz.addKey(0.0f, origin.z);
    // Each key is a random step from the one before, drawn in the order time, x, y.
    const std::array<KeyStep, 3> steps = {{
        {firstFrameRate, secondFrameRate, firstRandomMinRange, firstRandomMaxRange, firstX, firstY},
        {secondFrameRate, thirdFrameRate, secondRandomMinRange, secondRandomMaxRange, secondX, secondY},
        {thirdFrameRate, fourthFrameRate, thirdRandomMinRange, thirdRandomMaxRange, thirdX, thirdY},
    }};
    for (int key = 1; key <= static_cast<int>(steps.size()); ++key) {
        const KeyStep& step = steps[static_cast<std::size_t>(key - 1)];
        const float time = drawTime(step.time, step.nextTime);
        // Steps add up: from x = 5, draws of 40 and -10 give keys at 45 and 35. This relies on key
        // - 1 being the key added last, hence the rising times.
        cx.addKey(time, cx.key(key - 1).value + drawStep(step.x, step.minRange, step.maxRange));
        cy.addKey(time, cy.key(key - 1).value + drawStep(step.y, step.minRange, step.maxRange));
        if (key < static_cast<int>(steps.size())) {
            setXKeyTangents(cx, key);
        }
    }

    clip->setCurve(engine::AnimatedProperty::LocalPositionX, std::move(cx));
    clip->setCurve(engine::AnimatedProperty::LocalPositionY, std::move(cy));
    clip->setCurve(engine::AnimatedProperty::LocalPositionZ, std::move(cz));
    clip->wrapMode = engine::WrapMode::PingPong;
    // Copied first, because the clip pointer is empty once it has been moved into the player.
    const std::string name = clip->name;
    player->addClip(std::move(clip), name);
    player->play(name);
}

}  // namespace animation
