#include "animation/star_move_animation_builder.h"

#include "engine/animation_clip.h"
#include "engine/animation_curve.h"
#include "engine/clip_player.h"
#include "engine/engine.h"

#include <memory>
#include <string>

namespace animation {

namespace {

// The x curve's keys 1 and 2 arrive with this slope and leave flat.
constexpr float X_KEY_IN_TANGENT = 1.0f;
constexpr float X_KEY_OUT_TANGENT = 0.0f;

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
    const auto drawStep = [&random](bool moves, float from, float low, float high) {
        return moves ? from + random.range(low, high) : from;
    };
    const auto drawTime = [&](float low, float high) { return randomFrameRate ? random.range(low, high) : low; };

    auto clip = std::make_shared<engine::AnimationClip>(std::string(STAR_CLIP_NAME));
    engine::AnimationCurve cx;
    engine::AnimationCurve cy;
    engine::AnimationCurve cz;
    const engine::Vec3 origin = object().localPosition;
    cx.addKey(0.0f, origin.x);
    cy.addKey(0.0f, origin.y);
    cz.addKey(0.0f, origin.z);

    const float t1 = drawTime(firstFrameRate, secondFrameRate);
    const float x1 = drawStep(firstX, origin.x, firstRandomMinRange, firstRandomMaxRange);
    cx.addKey(t1, x1);
    const float y1 = drawStep(firstY, origin.y, firstRandomMinRange, firstRandomMaxRange);
    cy.addKey(t1, y1);
    setXKeyTangents(cx, 1);

    const float t2 = drawTime(secondFrameRate, thirdFrameRate);
    const float x2 = drawStep(secondX, cx.key(1).value, secondRandomMinRange, secondRandomMaxRange);
    cx.addKey(t2, x2);
    const float y2 = drawStep(secondY, cy.key(1).value, secondRandomMinRange, secondRandomMaxRange);
    cy.addKey(t2, y2);
    setXKeyTangents(cx, 2);

    const float t3 = drawTime(thirdFrameRate, fourthFrameRate);
    const float x3 = drawStep(thirdX, cx.key(2).value, thirdRandomMinRange, thirdRandomMaxRange);
    cx.addKey(t3, x3);
    const float y3 = drawStep(thirdY, cy.key(2).value, thirdRandomMinRange, thirdRandomMaxRange);
    cy.addKey(t3, y3);

    clip->setCurve(engine::AnimatedProperty::LocalPositionX, std::move(cx));
    clip->setCurve(engine::AnimatedProperty::LocalPositionY, std::move(cy));
    clip->setCurve(engine::AnimatedProperty::LocalPositionZ, std::move(cz));
    clip->wrapMode = engine::WrapMode::PingPong;
    const std::string name = clip->name;
    player->addClip(std::move(clip), name);
    player->play(name);
}

}  // namespace animation
