#include "engine/engine.h"
#include "game/level_stars.h"
#include "game/level_summary.h"
#include "scene/game_scene.h"
#include "scene/night_palette.h"
#include "scene/scene_parts.h"
#include "scene/screen_flow.h"
#include "screens/level_button_fade.h"
#include "screens/level_list_layout.h"
#include "screens/level_select.h"

#include <algorithm>
#include <string>

namespace scene {

namespace {

using screens::CHAPTER_MARKER_GAP;
using screens::CHAPTER_MARKER_HEIGHT;
using screens::LEVEL_BUTTON_SIZE;

// Up to three digits at the full size; a longer number shrinks to keep to one line on its button.
constexpr float LEVEL_NUMBER_FONT_SIZE = 56.0f;
constexpr std::size_t LEVEL_NUMBER_FULL_DIGITS = 3;
constexpr float levelNumberFontSize(std::size_t digits) {
    return digits <= LEVEL_NUMBER_FULL_DIGITS
               ? LEVEL_NUMBER_FONT_SIZE
               : LEVEL_NUMBER_FONT_SIZE * static_cast<float>(LEVEL_NUMBER_FULL_DIGITS) / static_cast<float>(digits);
}

engine::UiRect& makeList(SceneParts& parts) {
    engine::SceneObject& list = makeScreen(*parts.levelSelect, LEVEL_LIST_OBJECT);
    auto& scroll = list.addComponent<engine::ScrollView>();
    engine::SceneObject& content = list.scene().createObject(LEVEL_CONTENT_OBJECT, &list);
    auto& contentRect = content.addComponent<engine::UiRect>();
    contentRect.anchorMin = {0.0f, 0.0f};
    contentRect.anchorMax = {0.0f, 1.0f};
    contentRect.pivot = {0.0f, 0.5f};
    contentRect.sizeDelta = {parts.bgAnimatedImage->object().getComponent<engine::UiRect>()->sizeDelta.x, 0.0f};
    scroll.content = engine::handleOf(contentRect);
    parts.levelScrollRect = engine::handleOf(scroll);
    parts.scrollContent = engine::handleOf(contentRect);
    return contentRect;
}

// A picture above the first button that shows the way until level 1 is first won.
engine::UiImage& makeTutorialPicture(engine::SceneObject& button) {
    engine::SceneObject& hint = makeUiObject(button, "levels.tutorial", {0.5f, 1.0f}, {0.0f, 130.0f}, {120.0f, 120.0f});
    auto& image = hint.addComponent<engine::UiImage>();
    image.picture = engine::Picture::LevelTutorial;
    image.color = MOONLIGHT;
    return image;
}

// The chapter's name beside its first button, on the side away from the neighbouring buttons
// (below a button that dips, above one that climbs) and reading on to the right: a child of the
// button, so it shows once the chapter is open and fades in with it. Its words come from the
// language file.
void makeChapterMarker(engine::SceneObject& button, int chapter, bool above, SceneParts& parts) {
    const std::string name = "levels.chapter." + std::to_string(chapter + 1);
    const float side = above ? 1.0f : 0.0f;
    engine::SceneObject& marker = makeUiObject(button, name.c_str(), {0.0f, side},
                                               {0.0f, above ? CHAPTER_MARKER_GAP : -CHAPTER_MARKER_GAP},
                                               {screens::CHAPTER_MARKER_WIDTH, CHAPTER_MARKER_HEIGHT});
    marker.getComponent<engine::UiRect>()->pivot = {0.0f, 1.0f - side};
    parts.chapterMarkers.push_back(engine::handleOf(*marker.getComponent<engine::UiRect>()));
    auto& label = marker.addComponent<engine::UiText>();
    label.fontSize = 30.0f;
    label.color = MOONLIGHT;
    label.alignment = engine::TextAlignment::Left;
    parts.languageTexts.push_back(
        game::languageText(label, &data::LanguageDO::chapters, static_cast<std::size_t>(chapter)));
}

// In the button's top right corner, hidden until the level is won in the fewest steps possible.
void makeStar(engine::SceneObject& button) {
    engine::SceneObject& star = makeUiObject(button, game::LEVEL_STAR_OBJECT, {1.0f, 1.0f}, {14.0f, 14.0f}, {64.0f, 64.0f});
    star.addComponent<engine::UiImage>().picture = engine::Picture::LevelStar;
    star.getComponent<engine::UiImage>()->color = STAR_GOLD;
    star.setActive(false);
}

// The levels won and the stars earned, in the corner the list leaves free above its buttons.
void makeSummary(SceneParts& parts) {
    engine::SceneObject& summary =
        makeUiObject(*parts.levelSelect, game::LEVEL_SUMMARY_OBJECT, {0.0f, 1.0f}, {40.0f, -24.0f},
                     {460.0f, screens::LEVEL_LIST_HEADER_ROOM - 24.0f - 12.0f});
    summary.getComponent<engine::UiRect>()->pivot = {0.0f, 1.0f};
    auto& text = summary.addComponent<engine::UiText>();
    text.fontSize = 34.0f;
    text.wrap = false;
    text.color = MOONLIGHT;
    text.alignment = engine::TextAlignment::Left;
}

}  // namespace

void buildLevelSelectScreen(engine::Engine& engine, SceneParts& parts) {
    engine::UiRect& content = makeList(parts);
    makeSummary(parts);
    const int levels = engine.resources().count("Levels/");
    // The buttons climb and dip along the list like stepping stones, each level a share of the
    // night sky's width apart on a screen held sideways; the level list places them again for the
    // screen it shows on.
    const screens::LevelListLayout layout = screens::levelListLayout(
        REFERENCE_CANVAS_SIZE, content.sizeDelta.x / static_cast<float>(std::max(levels, 1)));
    for (int i = 0; i < levels; ++i) {
        const std::string name = std::to_string(i + 1);
        const engine::Vec2 place = screens::levelButtonPlace(layout, i);
        engine::SceneObject& button =
            makeUiObject(content.object(), name.c_str(), {0.0f, 0.5f}, place, LEVEL_BUTTON_SIZE);
        // The anchor is the left edge; the button's centre stands at the middle of its share.
        button.getComponent<engine::UiRect>()->pivot = {0.5f, 0.5f};
        auto& image = button.addComponent<engine::UiImage>();
        image.picture = engine::Picture::LevelButton;
        image.color = DREAM_LAVENDER;
        auto& press = button.addComponent<engine::Button>();
        engine::SceneObject& label = makeUiObject(button, "levels.number", {0.5f, 0.5f}, {0.0f, 0.0f}, LEVEL_BUTTON_SIZE);
        auto& number = label.addComponent<engine::UiText>();
        number.text = name;
        number.fontSize = levelNumberFontSize(name.size());
        number.wrap = false;
        number.color = NIGHT_DEEP;
        makeStar(button);
        auto& fade = button.addComponent<screens::LevelButtonFade>();
        if (i == 0) {
            fade.tutorialEnabled = true;
            fade.tutorialImage = engine::handleOf(makeTutorialPicture(button));
        }
        if (i % screens::LEVELS_PER_CHAPTER == 0) {
            makeChapterMarker(button, i / screens::LEVELS_PER_CHAPTER, place.y > 0.0f, parts);
        }
        parts.levelButtons.push_back(engine::handleOf(press));
    }
}

}  // namespace scene
