#include "animation/credits_animation.h"
#include "engine/scene.h"
#include "scene/credits_texts.h"
#include "scene/ending_parts.h"
#include "scene/ending_scene.h"
#include "scene/night_palette.h"
#include "scene/scene_parts.h"
#include "screens/panel_transition.h"
#include "screens/transition_guard.h"

#include <string>
#include <string_view>
#include <vector>

namespace scene {

namespace {

constexpr std::string_view PLAY_PRESS_BUTTON_SOUND_MESSAGE = "playPressButtonSound";
constexpr std::string_view AUDIO_BUTTON_ACTIVATE_MESSAGE = "audioButtonActivate";
constexpr std::string_view LEVEL_SCROLL_RIGHT_MESSAGE = "levelScrollRight";
constexpr const char* CREDITS_LABEL = "Credits";
constexpr float LINE_FONT_SIZE = 28.0f;
constexpr float LINE_SPACING = 36.0f;
// The card's logo stands where the lobby's title does, so the two read as one through the
// half-dark backdrop; the lines follow below it, clear of the card's control at the bottom.
constexpr engine::Vec2 TITLE_ANCHOR{0.5f, 0.8f};
constexpr engine::Vec2 LOGO_SIZE{900.0f, 177.0f};
constexpr float FIRST_LINE_BELOW_TITLE = 90.0f;
constexpr float LINE_SIDE_MARGIN = 0.03f;
constexpr float LINE_WIDEST = 1100.0f;

engine::Handle<engine::UiAlpha> addLine(engine::SceneObject& panel, std::size_t index, std::string_view text) {
    const std::string name = "credits.line." + std::to_string(index);
    const float belowTitle = FIRST_LINE_BELOW_TITLE + LINE_SPACING * static_cast<float>(index);
    engine::SceneObject& line = makeUiObject(panel, name.c_str(), TITLE_ANCHOR, {0.0f, -belowTitle}, {0.0f, LINE_SPACING});
    line.getComponent<engine::UiRect>()->pivot = {0.5f, 1.0f};
    stretchAcross(line, LINE_SIDE_MARGIN, LINE_WIDEST);
    auto& label = line.addComponent<engine::UiText>();
    label.text = std::string(text);
    label.fontSize = LINE_FONT_SIZE;
    label.color = MOONLIGHT;
    auto& fade = line.addComponent<engine::UiAlpha>();
    fade.alpha = 0.0f;
    return engine::handleOf(fade);
}

engine::Sprite& addSprite(engine::SceneObject& object, const char* picture, engine::Color color) {
    auto& sprite = object.addComponent<engine::Sprite>();
    sprite.picture = picture;
    sprite.color = transparent(color);
    return sprite;
}

// Leaving the lobby through the card does what leaving it through the play control does on the
// way: the press sounds, the sound control starts to show, the list opens at the newest level.
void bindLobbyCredits(SceneParts& parts, screens::PanelTransition& transition,
                      engine::Handle<animation::CreditsAnimation> card) {
    auto* button = parts.lobbyCredits.get();
    if (button == nullptr) {
        return;
    }
    button->addClickHandler(screens::whenNoTransitionPlays(engine::handleOf(transition), [card] {
        if (auto* target = card.get()) {
            target->send(PLAY_PRESS_BUTTON_SOUND_MESSAGE);
            target->send(AUDIO_BUTTON_ACTIVATE_MESSAGE);
            target->send(LEVEL_SCROLL_RIGHT_MESSAGE);
            target->startAnimation();
        }
    }));
}

}  // namespace

void buildLobbyCreditsControl(SceneParts& parts) {
    engine::SceneObject& control =
        makeUiObject(*parts.lobby, LOBBY_CREDITS_OBJECT, {0.0f, 1.0f}, {40.0f, -40.0f}, {200.0f, 80.0f});
    auto& image = control.addComponent<engine::UiImage>();
    image.picture = "creditsButton";
    image.color = DUSK_VIOLET;
    parts.lobbyCredits = engine::handleOf(control.addComponent<engine::Button>());
    engine::SceneObject& label = makeScreen(control, "lobby.credits.label");
    auto& text = label.addComponent<engine::UiText>();
    text.text = CREDITS_LABEL;
    text.fontSize = 30.0f;
    text.color = MOONLIGHT;
}

void buildCreditsCard(SceneParts& parts, screens::PanelTransition& transition) {
    engine::SceneObject& panel = makeScreen(*parts.canvas, CREDITS_PANEL_OBJECT);
    auto& card = panel.addComponent<animation::CreditsAnimation>();
    card.gameCreditsPanel = panel.handle();
    // The card opens over the lobby, so the screen it takes away is the lobby, under its cover.
    card.gamePanel = parts.lobby;
    card.gameBlock = parts.lobbyBlockObject;
    card.levelPanel = parts.levelSelect;
    card.levelBlock = parts.levelBlockObject;

    card.background = engine::handleOf(makeCreditsBackdrop(panel, "credits.background").fade);

    engine::SceneObject& logo = makeUiObject(panel, "credits.logo", TITLE_ANCHOR, {0.0f, 0.0f}, LOGO_SIZE);
    logo.getComponent<engine::UiRect>()->pivot = {0.5f, 0.5f};
    card.logo = engine::handleOf(addSprite(logo, "logo", MOONLIGHT));

    std::vector<std::string_view> lines = {CREDITS_MAKERS};
    lines.insert(lines.end(), LIBRARY_CREDITS.begin(), LIBRARY_CREDITS.end());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        card.texts.push_back(addLine(panel, i, lines[i]));
    }

    engine::SceneObject& goLevel =
        makeUiObject(panel, CREDITS_GO_LEVEL_OBJECT, {0.5f, 0.0f}, {0.0f, 60.0f}, {180.0f, 100.0f});
    card.goLevelButton = engine::handleOf(addSprite(goLevel, "goLevelButton", DREAM_LAVENDER));
    const auto cardHandle = engine::handleOf(card);
    goLevel.addComponent<engine::Button>().addClickHandler([cardHandle] {
        if (auto* target = cardHandle.get()) {
            target->clickGoToLevelButton();
        }
    });

    panel.setActive(false);
    bindLobbyCredits(parts, transition, cardHandle);
}

}  // namespace scene
