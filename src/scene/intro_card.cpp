#include "animation/game_intro_animation.h"
#include "engine/scene.h"
#include "scene/control_wiring.h"
#include "scene/night_palette.h"
#include "scene/scene_parts.h"
#include "scene/screen_flow.h"

namespace scene {

namespace {

engine::UiAlpha& addFadingImage(engine::SceneObject& object, engine::Picture picture, engine::Color color) {
    auto& image = object.addComponent<engine::UiImage>();
    image.picture = picture;
    image.color = color;
    auto& fade = object.addComponent<engine::UiAlpha>();
    fade.alpha = 0.0f;
    return fade;
}

engine::Sprite& addPicture(engine::SceneObject& card, const char* name, engine::Picture picture, engine::Vec2 anchor,
                           engine::Vec2 position, engine::Vec2 size) {
    engine::SceneObject& object = makeUiObject(card, name, anchor, position, size);
    auto& sprite = object.addComponent<engine::Sprite>();
    sprite.picture = picture;
    sprite.color = transparent(MOONLIGHT);
    return sprite;
}

// The share of the screen's width left free at each side of the card, and its widest.
constexpr float CARD_SIDE_MARGIN = 0.05f;
constexpr float CARD_WIDEST = 960.0f;
constexpr float TEXT_SIDE_MARGIN = 0.08f;

// The card's share of the screen's height: about 400 units on a landscape screen, and room for
// the more lines a narrow upright screen wraps a text into; the play control stands on its foot.
constexpr float CARD_TOP = 0.79f;
// What the text leaves free of the card above and below it.
constexpr float TEXT_BORDER = 140.0f;
// The moon and the stars sit on the card's top edge and reach down no further than the text's
// top, so that no language's first line runs under them.
constexpr float DECORATION_CLEARANCE = 8.0f;
constexpr engine::Vec2 MOON_SIZE{140.0f, 140.0f};
constexpr engine::Vec2 STARS_SIZE{180.0f, 120.0f};
constexpr float decorationTop(engine::Vec2 size) { return size.y - TEXT_BORDER / 2.0f + DECORATION_CLEARANCE; }

}  // namespace

void buildIntroCard(SceneParts& parts) {
    engine::SceneObject& panel = makeScreen(*parts.gamePanel, INTRO_PANEL_OBJECT);
    parts.gameIntroPanel = panel.handle();

    engine::SceneObject& backdrop = makeScreen(panel, "intro.background");
    engine::UiAlpha& background = addFadingImage(backdrop, engine::Picture::IntroBackground, NIGHT_DEEP);

    // The card carries the sequence; its own picture stays empty, so clearing it for a level
    // without an intro hides nothing the next intro needs.
    // Clear of the game's controls along the top, which stay visible under the dimmed board; as
    // wide as a phone held upright allows, and no wider than reads well on a large screen.
    engine::SceneObject& card = makeUiObject(panel, "intro.card", {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    stretchAcross(card, CARD_SIDE_MARGIN, CARD_WIDEST);
    stretchUp(card, INTRO_CARD_BOTTOM, CARD_TOP, 0.0f);
    auto& cardImage = card.addComponent<engine::UiImage>();
    cardImage.color = transparent(NIGHT_DEEP);
    parts.introductionTextImage = engine::handleOf(cardImage);
    auto& intro = card.addComponent<animation::GameIntroAnimation>();
    intro.gameIntroPanel = panel.handle();
    intro.platform = parts.platform;
    intro.background = engine::handleOf(background);

    engine::SceneObject& plate = makeScreen(card, "intro.plate");
    intro.animationObjects.push_back(engine::handleOf(addFadingImage(plate, engine::Picture::IntroCard, DUSK_VIOLET)));

    engine::SceneObject& textObject = makeUiObject(card, "intro.text", {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    stretchAcross(textObject, TEXT_SIDE_MARGIN, 0.0f);
    stretchUp(textObject, 0.0f, 1.0f, -TEXT_BORDER);
    auto& text = textObject.addComponent<engine::UiText>();
    text.fontSize = 36.0f;
    text.color = MOONLIGHT;
    auto& textFade = textObject.addComponent<engine::UiAlpha>();
    textFade.alpha = 0.0f;
    parts.introductionText = engine::handleOf(text);
    intro.animationObjects.push_back(engine::handleOf(textFade));

    intro.animationSpriteObjects.push_back(engine::handleOf(addPicture(
        card, "intro.moon", engine::Picture::Moon, {0.0f, 1.0f}, {-24.0f, decorationTop(MOON_SIZE)}, MOON_SIZE)));
    intro.animationSpriteObjects.push_back(engine::handleOf(addPicture(
        card, "intro.stars", engine::Picture::Stars, {1.0f, 1.0f}, {30.0f, decorationTop(STARS_SIZE)}, STARS_SIZE)));

    makeControls(panel, INTRO_CARD_CONTROLS, parts);
    intro.playGameButton = engine::handleOf(*panel.findChild(INTRO_PLAY_OBJECT)->getComponent<engine::UiAlpha>());

    panel.setActive(false);
}

}  // namespace scene
