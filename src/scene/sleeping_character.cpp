#include "engine/animator.h"
#include "engine/scene.h"
#include "scene/ending_scene.h"
#include "scene/night_palette.h"
#include "scene/scene_parts.h"
#include "screens/level_list_layout.h"

#include <string>

namespace scene {

namespace {

// She sleeps small in the bottom-left corner, her bear beside her, low enough that the board (framed
// in the middle of the screen) and the controls at the top never reach them. Both are laid out
// as shares of one rectangle, so that the ending can show them larger by growing it.
constexpr engine::Vec2 CORNER{0.0f, 0.0f};
// The level list keeps its first chapter's name clear of this corner.
constexpr engine::Vec2 DREAM_SIZE = screens::SLEEPER_CORNER;
constexpr engine::Vec2 KIRA_POSITION{24.0f, 16.0f};
constexpr engine::Vec2 KIRA_SIZE{150.0f, 110.0f};
constexpr engine::Vec2 BEAR_POSITION{180.0f, 18.0f};
constexpr engine::Vec2 BEAR_SIZE{64.0f, 76.0f};
constexpr engine::Vec2 EYE_ANCHOR{0.62f, 0.78f};
constexpr engine::Vec2 EYE_SIZE{10.0f, 7.0f};
constexpr engine::Picture BEAR_PICTURE = engine::Picture::Bear;
constexpr engine::Picture BEAR_EYE_PICTURE = engine::Picture::BearEye;
// The ending shows her this much larger, in the middle of the screen.
constexpr float STAGE_SCALE = 2.6f;

// A part of `parent` spanning the given share of it.
engine::SceneObject& makeShare(engine::SceneObject& parent, const char* name, engine::Vec2 from, engine::Vec2 to) {
    engine::SceneObject& object = makeScreen(parent, name);
    auto* rect = object.getComponent<engine::UiRect>();
    rect->anchorMin = from;
    rect->anchorMax = to;
    return object;
}

// A part of the dream at a place and size given in the corner's interface units.
engine::SceneObject& makeDreamPart(engine::SceneObject& dream, const char* name, engine::Vec2 position,
                                   engine::Vec2 size) {
    return makeShare(dream, name, position / DREAM_SIZE, (position + size) / DREAM_SIZE);
}

}  // namespace

void buildSleepingCharacter(SceneParts& parts) {
    // Behind the board and every screen rather than on one of them: the wake-up plays over the game
    // screen after the last level, and the levels are her dream, played in front of her.
    engine::SceneObject& dream = makeUiObject(*parts.skyCanvas, DREAM_OBJECT, CORNER, engine::Vec2(0.0f), DREAM_SIZE);
    parts.dream = dream.handle();
    parts.dreamStageScale = STAGE_SCALE;
    for (int i = 0; i < KIRA_PICTURE_COUNT; ++i) {
        const std::string name = KIRA_PICTURE_PREFIX + std::to_string(i);
        engine::SceneObject& picture = makeDreamPart(dream, name.c_str(), KIRA_POSITION, KIRA_SIZE);
        auto& image = picture.addComponent<engine::UiImage>();
        image.picture = engine::sleeperPicture(i);
        image.color = MOONLIGHT;
        picture.setActive(i == 0);
        parts.kiraSprites.push_back(picture.handle());
    }
    engine::SceneObject& bear = makeDreamPart(dream, BEAR_OBJECT, BEAR_POSITION, BEAR_SIZE);
    auto& bearImage = bear.addComponent<engine::UiImage>();
    bearImage.picture = BEAR_PICTURE;
    bearImage.color = DREAM_LAVENDER;
    bear.addComponent<engine::Animator>();
    parts.bear = bear.handle();
    const engine::Vec2 eyeShare = EYE_SIZE / BEAR_SIZE * 0.5f;
    engine::SceneObject& eye = makeShare(bear, BEAR_EYE_OBJECT, EYE_ANCHOR - eyeShare, EYE_ANCHOR + eyeShare);
    auto& eyeImage = eye.addComponent<engine::UiImage>();
    eyeImage.picture = BEAR_EYE_PICTURE;
    eyeImage.color = NIGHT_DEEP;
    eye.addComponent<engine::Animator>();
    parts.bearEye = eye.handle();
}

}  // namespace scene
