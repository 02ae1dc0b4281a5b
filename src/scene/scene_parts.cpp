/*
 * Makes the basic interface objects the screen builders start from. makeScreen fills its parent,
 * while makeUiObject pins a box of fixed size to one point; shades and the words on a plate start
 * as makeScreen objects. The two stretch functions each rewrite one axis of a rectangle that must
 * already exist, so they come after the call that made it.
 */
#include "scene/scene_parts.h"

#include "engine/scene.h"
#include "scene/night_palette.h"

namespace scene {

engine::SceneObject& makeScreen(engine::SceneObject& parent, const char* name) {
    engine::SceneObject& screen = parent.scene().createObject(name, &parent);
    auto& rect = screen.addComponent<engine::UiRect>();
    rect.anchorMin = engine::Vec2(0.0f);
    rect.anchorMax = engine::Vec2(1.0f);
    rect.sizeDelta = engine::Vec2(0.0f);
    return screen;
}

engine::SceneObject& makeUiObject(engine::SceneObject& parent, const char* name, engine::Vec2 anchor,
                                  engine::Vec2 position, engine::Vec2 size) {
    engine::SceneObject& object = parent.scene().createObject(name, &parent);
    auto& rect = object.addComponent<engine::UiRect>();
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    // With the pivot on the anchor, a zero position keeps the box inside that corner: anchor {0,
    // 0} puts its bottom-left corner on the parent's.
    rect.pivot = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return object;
}

void stretchAcross(engine::SceneObject& object, float margin, float widest) {
    auto* rect = object.getComponent<engine::UiRect>();
    // A margin of 0.03 gives anchors 0.03 and 0.97, so 94 percent of the parent's width; the zero
    // below drops any fixed width set earlier.
    rect->anchorMin.x = margin;
    rect->anchorMax.x = 1.0f - margin;
    rect->sizeDelta.x = 0.0f;
    rect->maxSize.x = widest;
}

engine::UiText& addWordsOnPlate(engine::SceneObject& object, engine::Picture picture, engine::Color plateColor,
                                const char* wordsName, float padding) {
    auto& plate = object.addComponent<engine::UiImage>();
    plate.picture = picture;
    plate.color = plateColor;
    engine::SceneObject& words = makeScreen(object, wordsName);
    // On a stretched rectangle the size is a difference from the parent: a padding of 20 makes the
    // words 40 narrower than the plate.
    words.getComponent<engine::UiRect>()->sizeDelta.x = -2.0f * padding;
    return words.addComponent<engine::UiText>();
}

engine::SceneObject& makeShade(engine::SceneObject& parent, const char* name, engine::Color color) {
    engine::SceneObject& shade = makeScreen(parent, name);
    auto& image = shade.addComponent<engine::UiImage>();
    image.picture = engine::Picture::PauseShade;
    image.color = color;
    shade.addComponent<engine::Button>();
    return shade;
}

engine::UiText& addLanguageWords(engine::SceneObject& object, float fontSize, std::string data::LanguageDO::*words,
                                 SceneParts& parts) {
    auto& text = object.addComponent<engine::UiText>();
    text.fontSize = fontSize;
    text.color = MOONLIGHT;
    // The label has no words yet; this entry ties it to its language field for later.
    parts.languageTexts.push_back(game::languageText(text, words));
    return text;
}

void stretchUp(engine::SceneObject& object, float bottom, float top, float extra) {
    auto* rect = object.getComponent<engine::UiRect>();
    rect->anchorMin.y = bottom;
    rect->anchorMax.y = top;
    rect->sizeDelta.y = extra;
}

}  // namespace scene
