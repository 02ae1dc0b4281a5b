#include "animation/credits_animation.h"
#include "engine/scene.h"
#include "scene/control_wiring.h"
#include "scene/credits_texts.h"
#include "scene/ending_parts.h"
#include "scene/ending_scene.h"
#include "scene/night_palette.h"
#include "scene/scene_parts.h"

#include <string>

namespace scene {

namespace {

constexpr float LINE_FONT_SIZE = 28.0f;
constexpr float LINE_SPACING = 32.0f;
// The card's logo stands where the lobby's title does, so the two read as one through the
// half-dark backdrop; the lines follow below it, clear of the card's control at the bottom even
// on a wide screen, which is the shortest in interface units.
constexpr engine::Vec2 TITLE_ANCHOR{0.5f, 0.8f};
constexpr float LOGO_HEIGHT = 177.0f;
constexpr float LOGO_WIDEST = 900.0f;
constexpr float FIRST_LINE_BELOW_TITLE = 90.0f;
constexpr float LINE_SIDE_MARGIN = 0.03f;
constexpr float LINE_WIDEST = 1100.0f;
// A card behind the logo and the lines, so the lobby's controls do not show through the words;
// it stands clear of the card's own control at the bottom.
constexpr float PLATE_ABOVE_TITLE = 100.0f;
constexpr float PLATE_BELOW_LAST_LINE = 8.0f;
constexpr float PLATE_SIDE_MARGIN = 0.015f;
constexpr float PLATE_WIDEST = 1180.0f;
constexpr engine::Color PLATE_COLOR{0.09f, 0.11f, 0.26f, 0.92f};
// The backdrop darkens the lobby further than the game's default, the card hides it.
constexpr float BACKDROP_ALPHA = 0.85f;

// The makers' line, then one line per library this build links.
constexpr std::size_t LINE_COUNT = 1 + CREDITED_LIBRARIES.size();

struct CardLine {
    engine::UiText& label;
    engine::UiAlpha& fade;
};

CardLine addLine(engine::SceneObject& panel, std::size_t index) {
    const std::string name = "credits.line." + std::to_string(index);
    const float belowTitle = FIRST_LINE_BELOW_TITLE + LINE_SPACING * static_cast<float>(index);
    engine::SceneObject& line = makeUiObject(panel, name.c_str(), TITLE_ANCHOR, {0.0f, -belowTitle}, {0.0f, LINE_SPACING});
    line.getComponent<engine::UiRect>()->pivot = {0.5f, 1.0f};
    stretchAcross(line, LINE_SIDE_MARGIN, LINE_WIDEST);
    auto& label = line.addComponent<engine::UiText>();
    label.fontSize = LINE_FONT_SIZE;
    label.color = MOONLIGHT;
    auto& fade = line.addComponent<engine::UiAlpha>();
    fade.alpha = 0.0f;
    return {label, fade};
}

// Under the backdrop, so that it fades in and out with it.
void addPlate(engine::UiImage& backdrop) {
    const float below = FIRST_LINE_BELOW_TITLE + LINE_SPACING * static_cast<float>(LINE_COUNT) + PLATE_BELOW_LAST_LINE;
    engine::SceneObject& plate = makeUiObject(backdrop.object(), CREDITS_PLATE_OBJECT, TITLE_ANCHOR,
                                              {0.0f, PLATE_ABOVE_TITLE}, {0.0f, PLATE_ABOVE_TITLE + below});
    plate.getComponent<engine::UiRect>()->pivot = {0.5f, 1.0f};
    stretchAcross(plate, PLATE_SIDE_MARGIN, PLATE_WIDEST);
    auto& image = plate.addComponent<engine::UiImage>();
    image.picture = engine::Picture::CreditsCard;
    image.color = PLATE_COLOR;
}

engine::Sprite& addSprite(engine::SceneObject& object, engine::Picture picture, engine::Color color) {
    auto& sprite = object.addComponent<engine::Sprite>();
    sprite.picture = picture;
    sprite.color = transparent(color);
    return sprite;
}

}  // namespace

void buildCreditsCard(SceneParts& parts) {
    engine::SceneObject& panel = makeScreen(*parts.canvas, CREDITS_PANEL_OBJECT);
    auto& card = panel.addComponent<animation::CreditsAnimation>();
    card.gameCreditsPanel = panel.handle();
    // The card opens over the lobby, so the screen it takes away is the lobby, under its cover.
    card.gamePanel = parts.lobby;
    card.gameBlock = parts.lobbyBlockObject;
    card.levelPanel = parts.levelSelect;
    card.levelBlock = parts.levelBlockObject;

    const CreditsBackdrop backdrop = makeCreditsBackdrop(panel, "credits.background");
    card.background = engine::handleOf(backdrop.fade);
    card.bgFadeInAlpha = BACKDROP_ALPHA;
    addPlate(backdrop.image);

    engine::SceneObject& logo =
        makeUiObject(panel, "credits.logo", TITLE_ANCHOR, {0.0f, 0.0f}, {0.0f, LOGO_HEIGHT});
    logo.getComponent<engine::UiRect>()->pivot = {0.5f, 0.5f};
    stretchAcross(logo, LINE_SIDE_MARGIN, LOGO_WIDEST);
    card.logo = engine::handleOf(addSprite(logo, engine::Picture::Logo, MOONLIGHT));

    for (std::size_t i = 0; i < LINE_COUNT; ++i) {
        const CardLine line = addLine(panel, i);
        card.texts.push_back(engine::handleOf(line.fade));
        parts.languageTexts.push_back(i == 0 ? game::languageText(line.label, &data::LanguageDO::creditsMakers)
                                             : game::languageText(line.label, &data::LanguageDO::creditsLibraries,
                                                                  CREDITED_LIBRARIES[i - 1]));
    }

    makeControls(panel, CREDITS_CARD_CONTROLS, parts);
    card.goLevelButton = engine::handleOf(*panel.findChild(CREDITS_GO_LEVEL_OBJECT)->getComponent<engine::Sprite>());

    panel.setActive(false);
}

}  // namespace scene
