/*
 * Sets up a board preview with two objects: an empty platform, and a main object that carries both
 * the camera and the preview component. The component gets its platform, level number and player
 * choice before either object is woken.
 */
#include "scene/preview_scene.h"

#include "engine/camera.h"
#include "engine/engine.h"
#include "preview/level_create.h"
#include "scene/game_scene.h"

namespace scene {

namespace {
// The camera looks down on the board from the game's 45-degree turn.
constexpr float CAMERA_TURN = 45.0f;
constexpr float CAMERA_VIEW_HALF_HEIGHT = 6.0f;
// Darker than the shared palette's colour of the same name. Including night_palette.h here would
// make the plain name ambiguous.
constexpr engine::Color NIGHT_SKY{0.05f, 0.07f, 0.18f, 1.0f};
}  // namespace

preview::LevelCreate& buildPreviewScene(engine::Engine& engine, std::int32_t levelNumber, bool createPlayer) {
    engine::Scene& scene = engine.scene();
    registerTemplates(engine);
    engine::SceneObject& platform = scene.createObject(PLATFORM_OBJECT);
    engine::SceneObject& main = scene.createObject(MAIN_OBJECT);
    scene.setMainObject(main);
    main.localRotationY = CAMERA_TURN;
    auto& camera = main.addComponent<engine::Camera>();
    camera.orthographicSize = CAMERA_VIEW_HALF_HEIGHT;
    camera.clearColor = NIGHT_SKY;
    auto& levelCreate = main.addComponent<preview::LevelCreate>();
    levelCreate.platform = platform.handle();
    levelCreate.selectedLevelNumber = levelNumber;
    levelCreate.createPlayer = createPlayer;
    // Waking comes last, so that no component wakes with its settings still unset.
    scene.wake(platform);
    scene.wake(main);
    return levelCreate;
}

}  // namespace scene
