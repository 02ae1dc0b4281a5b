#include "scene/game_scene.h"

#include "animation/tutorial_hand_fade.h"
#include "engine/engine.h"
#include "engine/ui.h"
#include "game/editor_screen.h"
#include "game/game_script.h"
#include "game/arrow_key_marks.h"
#include "game/hint_guide.h"
#include "scene/control_wiring.h"
#include "scene/ending_scene.h"
#include "scene/focus_wiring.h"
#include "scene/night_palette.h"
#include "scene/scene_parts.h"
#include "scene/screen_flow.h"
#include "scene/sound_panel.h"
#include "screens/panel_transition.h"

namespace scene {

namespace {

void buildTutorial(SceneParts& parts) {
    engine::SceneObject& game = *parts.gamePanel;
    // Along the top, clear of the board the camera centres, of the sound control in the top right
    // corner and of the level's number and steps in the top left, in landscape and portrait alike
    // (a narrow screen wraps it into more lines).
    // Between the corners the lines are short: a screen held upright, taller, gives the more lines
    // they wrap into more room, as the height grows with the screen's: 200 units on a 720-unit
    // landscape screen, about 400 on a phone's 1375 (room for the nine lines of the longest
    // language there), and a little less than 200 on a wide screen, where the lines are long.
    constexpr float CORNER_EDGE = 140.0f;
    constexpr float MARGIN = 24.0f;
    constexpr float HEIGHT_SHARE = 0.305f;
    constexpr float HEIGHT_EXTRA = -20.0f;
    engine::SceneObject& text = makeUiObject(game, "tutorial.text", {0.5f, 1.0f}, {0.0f, -MARGIN}, {0.0f, 0.0f});
    auto& rect = *text.getComponent<engine::UiRect>();
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.sizeDelta.x = -2.0f * (CORNER_EDGE + MARGIN);
    stretchUp(text, 1.0f - HEIGHT_SHARE, 1.0f, HEIGHT_EXTRA);
    auto& label = text.addComponent<engine::UiText>();
    label.fontSize = 28.0f;
    parts.tutorialText = engine::handleOf(label);
    // Centred on the hand's fingertip and under the hand: swipe along a diagonal.
    engine::SceneObject& arrow = makeUiObject(game, "tutorial.arrow", {0.5f, 0.0f}, {-7.0f, 297.0f}, {140.0f, 140.0f});
    arrow.addComponent<engine::UiImage>().picture = engine::Picture::Arrow;
    parts.tutorialArrow = arrow.handle();
    engine::SceneObject& hand = makeUiObject(game, "tutorial.hand", {0.5f, 0.0f}, {0.0f, 260.0f}, {120.0f, 120.0f});
    auto& handImage = hand.addComponent<engine::UiImage>();
    handImage.picture = engine::Picture::Hand;
    parts.tutorialHand = hand.handle();
    auto& handFade = hand.addComponent<animation::TutorialHandFade>();
    handFade.platform = parts.platform;
    handFade.images = {engine::handleOf(handImage), engine::handleOf(*arrow.getComponent<engine::UiImage>())};
    for (engine::SceneObject* hint : {&text, &hand, &arrow}) {
        hint->setActive(false);
    }
}

// The game-over text stands on the game screen itself: a lost level fades it in over the board,
// while the game-over panel is an overlay of its own that only its control shows.
// Across the screen but for a margin, no wider than reads well, and taller on a screen held
// upright, where the words wrap into more lines: three of the longest language's on a phone's
// 1377 units, one on the 509 of a 32:9 screen.
constexpr float GAME_OVER_SIDE_MARGIN = 0.04f;
constexpr float GAME_OVER_WIDEST = 1000.0f;
constexpr float GAME_OVER_HALF_SHARE_HIGH = 0.105f;
constexpr float GAME_OVER_EXTRA_HEIGHT = 40.0f;
constexpr float GAME_OVER_PADDING = 28.0f;

void buildGameOverPanel(SceneParts& parts) {
    engine::SceneObject& panel = makeScreen(*parts.gamePanel, GAME_OVER_OBJECT);
    engine::SceneObject& text =
        makeUiObject(*parts.gamePanel, "gameOver.text", {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    stretchAcross(text, GAME_OVER_SIDE_MARGIN, GAME_OVER_WIDEST);
    stretchUp(text, 0.5f - GAME_OVER_HALF_SHARE_HIGH, 0.5f + GAME_OVER_HALF_SHARE_HIGH, GAME_OVER_EXTRA_HEIGHT);
    // A plate under the words, dark enough that the pale text reads over the palest cube too; the
    // words wrap inside the plate, clear of its edges.
    auto& label = addWordsOnPlate(text, engine::Picture::GameOverTextPanel, engine::Color{0.05f, 0.06f, 0.18f, 0.9f},
                                  "gameOver.words", GAME_OVER_PADDING);
    auto& fade = text.addComponent<engine::UiAlpha>();
    fade.alpha = 0.0f;
    label.fontSize = 64.0f;
    label.color = MOONLIGHT;
    auto& shade = panel.addComponent<engine::UiImage>();
    shade.picture = engine::Picture::GameOverShade;
    shade.color = engine::Color{0.02f, 0.03f, 0.10f, 0.55f};
    parts.gameOver = panel.handle();
    parts.gameOverText = engine::handleOf(label);
    parts.gameOverTextCanvas = engine::handleOf(fade);
    panel.setActive(false);
}

// A loss is read at once: the text is in full a quarter of a second after the death, long before
// the screen fades away.
constexpr float GAME_OVER_TEXT_FADE_PER_SECOND = 4.0f;

// The interface spans a view this many world units high: the scrolling credits move their lines
// by world units.
constexpr float CANVAS_WORLD_UNITS_HIGH = 10.0f;

engine::SceneObject& makeCanvas(engine::Scene& scene, const char* name, bool behindWorld) {
    engine::SceneObject& canvas = scene.createObject(name);
    auto& rect = canvas.addComponent<engine::UiRect>();
    rect.anchorMin = engine::Vec2(0.0f);
    rect.anchorMax = engine::Vec2(1.0f);
    rect.sizeDelta = engine::Vec2(0.0f);
    auto& marker = canvas.addComponent<engine::UiCanvas>();
    marker.behindWorld = behindWorld;
    marker.worldUnitsHigh = CANVAS_WORLD_UNITS_HIGH;
    return canvas;
}

void buildScreens(engine::Scene& scene, SceneParts& parts) {
    parts.skyCanvas = makeCanvas(scene, SKY_CANVAS_OBJECT, true).handle();
    engine::SceneObject& canvas = makeCanvas(scene, CANVAS_OBJECT, false);
    parts.canvas = canvas.handle();
    parts.soundControlLayer = makeScreen(canvas, "soundControl").handle();
    buildNightSky(scene.engine(), parts);
    buildSleepingCharacter(parts);
    parts.lobby = makeScreen(canvas, LOBBY_OBJECT).handle();
    parts.levelSelect = makeScreen(canvas, LEVEL_SELECT_OBJECT).handle();
    parts.gamePanel = makeScreen(canvas, GAME_PANEL_OBJECT).handle();
    parts.editor = makeScreen(canvas, EDITOR_OBJECT).handle();
    buildTutorial(parts);
    buildGameOverPanel(parts);
    buildLobbyScreen(parts);
    buildLevelSelectScreen(scene.engine(), parts);
    buildLevelSelectControls(parts);
    buildGameControls(parts);
    buildIntroCard(parts);
    buildEditorScreen(scene.engine(), parts);
    buildScreenCovers(parts);
    parts.levelSelect->setActive(false);
    parts.gamePanel->setActive(false);
    parts.editor->setActive(false);
}

game::GameScript& buildMainObject(engine::Scene& scene, SceneParts& parts) {
    engine::SceneObject& main = scene.createObject(MAIN_OBJECT);
    scene.setMainObject(main);
    parts.main = main.handle();
    auto& controller = main.addComponent<game::GameScript>();
    auto& transition = main.addComponent<screens::PanelTransition>();
    wireScreenFlow(parts, controller, transition);
    wireHint(parts, controller, main.addComponent<game::HintGuide>());
    main.addComponent<game::ArrowKeyMarks>().controller = engine::handleOf(controller);
    buildSoundPanel(parts);
    controller.board.platform = parts.platform;
    controller.navigation.lobbyObject = parts.lobby;
    controller.navigation.levelObject = parts.levelSelect;
    controller.navigation.gamePanel = parts.gamePanel;
    controller.navigation.gameOverObject = parts.gameOver;
    controller.navigation.editorObject = parts.editor;
    if (auto* editor = parts.canvas->getComponent<game::EditorScreen>()) {
        editor->game = engine::handleOf(controller);
    }
    controller.navigation.quitPanel = parts.quitPanel;
    controller.pausePanel = parts.pausePanel;
    controller.tryAgainControl = parts.tryAgainControl;
    controller.tutorial.tutorialText = parts.tutorialText;
    controller.tutorial.tutorialHand = parts.tutorialHand;
    controller.tutorial.tutorialArrow = parts.tutorialArrow;
    controller.rules.gameOverText = parts.gameOverText;
    controller.rules.gameOverTextCanvas = parts.gameOverTextCanvas;
    controller.rules.gameOverTextAnimationConst = GAME_OVER_TEXT_FADE_PER_SECOND;
    return controller;
}

}  // namespace

game::GameScript& buildGameScene(engine::Engine& engine) {
    engine::Scene& scene = engine.scene();
    registerTemplates(engine);
    SceneParts parts;
    engine::SceneObject& platform = scene.createObject(PLATFORM_OBJECT);
    platform.setActive(false);
    parts.platform = platform.handle();
    buildScreens(scene, parts);
    game::GameScript& controller = buildMainObject(scene, parts);
    buildEnding(parts, controller);
    if (engine::SceneObject* card = parts.canvas->findChild(CREDITS_PANEL_OBJECT)) {
        controller.navigation.creditsCard = card->handle();
    }
    wireControls(parts);
    controller.languageTexts = parts.languageTexts;
    wireFocusNavigation(parts);
    engine.setCanvas(*parts.canvas, REFERENCE_CANVAS_SIZE);
    engine::layoutUi(*parts.skyCanvas, REFERENCE_CANVAS_SIZE);
    engine::layoutUi(*parts.canvas, REFERENCE_CANVAS_SIZE);
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        scene.wake(scene.root(i));
    }
    return controller;
}

}  // namespace scene
