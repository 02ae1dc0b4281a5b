/*
 * Lays out the icon as a small interface on a square of 512 units, whatever size in pixels is
 * asked for. The pixel count only chooses between two compositions: one centred moon, or a smaller
 * moon with the sleeper and the bear. Pictures go in through one helper that places them by their
 * centres, and the finished tree is handed to the engine and laid out before its canvas is
 * returned.
 */
#include "scene/icon_scene.h"

#include "engine/engine.h"
#include "engine/ui.h"
#include "scene/night_palette.h"
#include "scene/scene_parts.h"

namespace scene {

namespace {

constexpr const char* ICON_CANVAS_OBJECT = "icon";
constexpr engine::Picture ICON_SKY_PICTURE = engine::Picture::AppIcon;
// The sleeper's picture in her first pose: asleep, with her dreams rising.
constexpr engine::Picture SLEEPER_PICTURE = engine::sleeperPicture(0);
constexpr engine::Picture BEAR_PICTURE = engine::Picture::Bear;
constexpr engine::Picture BEAR_EYE_PICTURE = engine::Picture::BearEye;
constexpr engine::Picture MOON_PICTURE = engine::Picture::Moon;
constexpr engine::Vec2 CENTRE{0.5f, 0.5f};

// The small icon's moon fills the square; beside the figures it keeps to the top right.
constexpr engine::Vec2 LONE_MOON_SIZE{330.0f, 330.0f};
// Offsets run from the canvas's centre to the picture's, y upwards: the moon's centre stands at
// (336, 356), so its 230 units span 221 to 451 across and 241 to 471 up.
constexpr engine::Vec2 MOON_POSITION{80.0f, 100.0f};
constexpr engine::Vec2 MOON_SIZE{230.0f, 230.0f};
constexpr engine::Vec2 SLEEPER_POSITION{-40.0f, -120.0f};
constexpr engine::Vec2 SLEEPER_SIZE{330.0f, 240.0f};
constexpr engine::Vec2 BEAR_POSITION{168.0f, -118.0f};
constexpr engine::Vec2 BEAR_SIZE{100.0f, 120.0f};
// Where the bear's one eye sits on it, as the lobby's bear has it.
constexpr engine::Vec2 BEAR_EYE_ANCHOR{0.62f, 0.78f};
constexpr engine::Vec2 BEAR_EYE_SIZE{16.0f, 11.0f};

engine::SceneObject& addPicture(engine::SceneObject& parent, const char* name, engine::Picture picture,
                                engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, engine::Color color) {
    engine::SceneObject& object = makeUiObject(parent, name, anchor, position, size);
    // Makes `position` the offset of the picture's centre, so a change of size grows it evenly
    // about its place.
    object.getComponent<engine::UiRect>()->pivot = CENTRE;
    auto& image = object.addComponent<engine::UiImage>();
    image.picture = picture;
    image.color = color;
    return object;
}

}  // namespace

engine::SceneObject& buildIconScene(engine::Engine& engine, int pixels) {
    engine::SceneObject& canvas = engine.scene().createObject(ICON_CANVAS_OBJECT);
    auto& rect = canvas.addComponent<engine::UiRect>();
    rect.sizeDelta = engine::Vec2(ICON_CANVAS_UNITS);
    canvas.addComponent<engine::UiCanvas>();
    auto& sky = canvas.addComponent<engine::UiImage>();
    sky.picture = ICON_SKY_PICTURE;
    sky.color = NIGHT_SKY;
    // 47 pixels gives the lone moon, 48 the figures.
    if (pixels < ICON_FIGURES_FROM_PIXELS) {
        addPicture(canvas, "icon.moon", MOON_PICTURE, CENTRE, engine::Vec2(0.0f), LONE_MOON_SIZE, MOONLIGHT);
    } else {
        addPicture(canvas, "icon.moon", MOON_PICTURE, CENTRE, MOON_POSITION, MOON_SIZE, MOONLIGHT);
        addPicture(canvas, "icon.sleeper", SLEEPER_PICTURE, CENTRE, SLEEPER_POSITION, SLEEPER_SIZE, MOONLIGHT);
        engine::SceneObject& bear = addPicture(canvas, "icon.bear", BEAR_PICTURE, CENTRE, BEAR_POSITION, BEAR_SIZE, DREAM_LAVENDER);
        // A child of the bear, so its anchor is a share of the bear's rectangle: 62 units across
        // and 93.6 up from its lower left corner.
        addPicture(bear, "icon.bear.eye", BEAR_EYE_PICTURE, BEAR_EYE_ANCHOR, engine::Vec2(0.0f), BEAR_EYE_SIZE, NIGHT_DEEP);
    }
    engine.setCanvas(canvas, engine::Vec2(ICON_CANVAS_UNITS));
    engine::layoutUi(canvas, engine::Vec2(ICON_CANVAS_UNITS));
    return canvas;
}

}  // namespace scene
