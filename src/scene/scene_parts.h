#pragma once
// The objects one part of the scene builder made, for the wiring that joins the parts.

#include "engine/handle.h"
#include "engine/scene_object.h"
#include "data/language_do.h"
#include "engine/ui.h"
#include "game/hint_guide.h"
#include "game/language_text.h"

#include <vector>

namespace scene {

struct SceneParts {
    engine::Handle<engine::SceneObject> main;
    engine::Handle<engine::SceneObject> canvas;
    // Drawn before the screens, so that their covers darken the sound control with them.
    engine::Handle<engine::SceneObject> soundControlLayer;
    // The interface drawn behind the board: the night sky and the dreamer.
    engine::Handle<engine::SceneObject> skyCanvas;
    engine::Handle<engine::SceneObject> platform;
    engine::Handle<engine::SceneObject> lobby;
    engine::Handle<engine::SceneObject> levelSelect;
    engine::Handle<engine::SceneObject> gamePanel;
    engine::Handle<engine::SceneObject> editor;
    engine::Handle<engine::SceneObject> gameOver;
    engine::Handle<engine::UiText> tutorialText;
    engine::Handle<engine::SceneObject> tutorialHand;
    engine::Handle<engine::SceneObject> tutorialArrow;
    engine::Handle<engine::UiText> gameOverText;
    // The hint's note where it has no step to show, and its words.
    engine::Handle<engine::SceneObject> hintNote;
    engine::Handle<engine::UiText> hintNoteText;
    // Where the note stands on a screen held upright and on a landscape one.
    game::NotePlace uprightNote;
    game::NotePlace landscapeNote;
    engine::Handle<engine::UiAlpha> gameOverTextCanvas;
    // The shade over a paused board, the loss's control that tries again, and the question over
    // the lobby before the game closes.
    engine::Handle<engine::SceneObject> pausePanel;
    engine::Handle<engine::SceneObject> tryAgainControl;
    engine::Handle<engine::SceneObject> quitPanel;
    // The wide picture behind the screens, the level list, the intro card and the screen covers.
    engine::Handle<engine::UiImage> bgAnimatedImage;
    engine::Handle<engine::ScrollView> levelScrollRect;
    engine::Handle<engine::UiRect> scrollContent;
    std::vector<engine::Handle<engine::Button>> levelButtons;
    // Each chapter's name, first chapter first.
    std::vector<engine::Handle<engine::UiRect>> chapterMarkers;
    engine::Handle<engine::SceneObject> gameIntroPanel;
    engine::Handle<engine::UiText> introductionText;
    engine::Handle<engine::UiImage> introductionTextImage;
    engine::Handle<engine::Sprite> lobbyBlockObject;
    engine::Handle<engine::Sprite> levelBlockObject;
    engine::Handle<engine::Sprite> gameBlockObject;
    // The ending: the sleeper and her bear in one rectangle (and how much larger the ending shows
    // it), her pictures, the bear and its eye.
    engine::Handle<engine::SceneObject> dream;
    float dreamStageScale = 1.0f;
    std::vector<engine::Handle<engine::SceneObject>> kiraSprites;
    engine::Handle<engine::SceneObject> bear;
    engine::Handle<engine::SceneObject> bearEye;
    // Every text the builders made that shows words of the language file, for the game controller.
    std::vector<game::LanguageText> languageTexts;
};

// A full-screen user-interface object under `parent`.
engine::SceneObject& makeScreen(engine::SceneObject& parent, const char* name);
// A full-screen dark shade under `parent` in `color`: what lies under it shows dimmed, and a tap
// on it stops there.
engine::SceneObject& makeShade(engine::SceneObject& parent, const char* name, engine::Color color);
// Words of the language file on `object`, pale, at `fontSize`; the game controller writes them.
engine::UiText& addLanguageWords(engine::SceneObject& object, float fontSize, std::string data::LanguageDO::*words,
                                 SceneParts& parts);
// A user-interface object with a rectangle anchored at one point of its parent.
engine::SceneObject& makeUiObject(engine::SceneObject& parent, const char* name, engine::Vec2 anchor,
                                  engine::Vec2 position, engine::Vec2 size);
// Spans an object's rectangle across its parent's width but for `margin` of it at each side, up to
// `widest` (0: no limit): as wide as a phone held upright allows, no wider than reads well.
void stretchAcross(engine::SceneObject& object, float margin, float widest);
// A plate of `picture` in `plateColor` on `object`, and on it a text that wraps `padding` clear of
// its sides, on a child named `wordsName`.
engine::UiText& addWordsOnPlate(engine::SceneObject& object, engine::Picture picture, engine::Color plateColor,
                                const char* wordsName, float padding);
// Spans an object's rectangle over its parent's height from `bottom` to `top` of it, grown by
// `extra`: a screen held upright, taller, gives the more lines it wraps a text into more room.
void stretchUp(engine::SceneObject& object, float bottom, float top, float extra);

}  // namespace scene
