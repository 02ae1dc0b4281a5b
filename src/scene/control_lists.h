#pragma once
// Every control of every screen, declared once: its name, picture, place, action, place in the
// keyboard's ring and the words it shows. The builders make the controls from these lists, the
// wiring binds their actions, the keyboard's ring walks them, the layout test lays them out on
// every screen, and README's list of clickable names is checked against them.

#include "data/language_do.h"
#include "engine/input.h"
#include "engine/math.h"
#include "engine/picture.h"
#include "scene/ending_scene.h"
#include "scene/night_palette.h"
#include "scene/screen_flow.h"
#include "scene/sound_panel.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace scene {

// What pressing a control does; bound in one place (control_wiring.cpp), where a switch without a
// default makes a forgotten action a compile error.
enum class ControlAction {
    LobbyPlay,
    LobbyStore,
    LobbyCredits,
    LobbyEditor,
    EditorBack,
    EditorUndo,
    EditorRedo,
    EditorPlay,
    EditorKeep,
    CreditsGoLevel,
    LevelsBack,
    IntroPlay,
    GameHint,
    GameLevels,
    GameRestart,
    GameUndo,
    SoundPanel,
    MusicSwitch,
    SoundSwitch,
    GamePause,
    GameResume,
    GameTryAgain,
    QuitYes,
    QuitNo,
};

// How a control's picture is drawn: plain, faded in by its card (an element alpha starting at 0),
// or as a sprite whose colour its card fades (starting transparent).
enum class ControlLook { Image, FadingImage, Sprite };

// Points of a screen a control is anchored at; the same point of the control is its pivot, so an
// offset of (-40, 40) from the bottom right corner leaves 40 units to the right and below.
inline constexpr engine::Vec2 BOTTOM_LEFT{0.0f, 0.0f};
inline constexpr engine::Vec2 BOTTOM_RIGHT{1.0f, 0.0f};
inline constexpr engine::Vec2 BOTTOM_MIDDLE{0.5f, 0.0f};
inline constexpr engine::Vec2 TOP_LEFT{0.0f, 1.0f};
inline constexpr engine::Vec2 TOP_RIGHT{1.0f, 1.0f};
inline constexpr engine::Vec2 MIDDLE{0.5f, 0.5f};

struct ControlSpec {
    // The object's name: what scripts click and tests look up.
    std::string_view name;
    engine::Picture picture;
    engine::Color color;
    ControlLook look;
    // In interface units, which the front end scales with the screen.
    engine::Vec2 anchor;
    engine::Vec2 offset;
    engine::Vec2 size;
    ControlAction action;
    // Where the keyboard's ring reaches it on its screen: lower first. The list's level buttons
    // come before every control of the list's own.
    int focusOrder;
    // The language file's words it shows, or none where its picture says it all.
    std::string data::LanguageDO::*words = nullptr;
    // A key that presses it while it shows, beside the ring's select.
    bool engine::InputSnapshot::*key = nullptr;
};

// The screens that carry controls, each with its list below.
enum class ControlScreen { Lobby, LevelList, Game, IntroCard, CreditsCard, SoundControl, SoundPanel, Editor, PausePanel, LossText, QuitDialog };

// The game screen's row sits in the bottom right corner, under the thumb of a phone's holder in
// either orientation; the bottom left is the sleeper's.
inline constexpr float CORNER_MARGIN = 40.0f;
inline constexpr float ROW_STEP = 120.0f;
inline constexpr engine::Vec2 ROW_CONTROL_SIZE{96.0f, 96.0f};
constexpr engine::Vec2 rowPlace(int fromCorner) {
    return {-CORNER_MARGIN - ROW_STEP * static_cast<float>(fromCorner), CORNER_MARGIN};
}

inline constexpr std::array LOBBY_CONTROLS{
    // Wide enough for its words on one line in every language ("Emeği Geçenler" is the longest).
    ControlSpec{LOBBY_CREDITS_OBJECT, engine::Picture::CreditsButton, DUSK_VIOLET, ControlLook::Image, TOP_LEFT, {40.0f, -40.0f},
                {240.0f, 80.0f}, ControlAction::LobbyCredits, 0, &data::LanguageDO::credits},
    ControlSpec{LOBBY_PLAY_OBJECT, engine::Picture::PlayButton, DREAM_LAVENDER, ControlLook::Image, MIDDLE, {0.0f, -40.0f},
                {220.0f, 220.0f}, ControlAction::LobbyPlay, 1},
    ControlSpec{LOBBY_STORE_OBJECT, engine::Picture::StoreButton, DUSK_VIOLET, ControlLook::Image, BOTTOM_RIGHT, {-110.0f, 90.0f},
                {120.0f, 120.0f}, ControlAction::LobbyStore, 2},
    // The row under the play control: on the widest screens (3840x1080, 509 units high) a row at
    // -190 of 80 units high is what fits between the play control and the screen's foot.
    ControlSpec{LOBBY_EDITOR_OBJECT, engine::Picture::EditorButton, DUSK_VIOLET, ControlLook::Image, MIDDLE, {65.0f, -190.0f},
                {110.0f, 80.0f}, ControlAction::LobbyEditor, 5},
};

// The editor's row along the top, each a little smaller than the game's so that six fit beside
// the sound control on a phone held upright; its board and palette are the screen's content.
inline constexpr engine::Vec2 EDITOR_CONTROL_SIZE{88.0f, 88.0f};
inline constexpr std::array EDITOR_CONTROLS{
    ControlSpec{EDITOR_BACK_OBJECT, engine::Picture::BackButton, DREAM_LAVENDER, ControlLook::Image, TOP_LEFT, {24.0f, -24.0f},
                EDITOR_CONTROL_SIZE, ControlAction::EditorBack, 0},
    ControlSpec{EDITOR_UNDO_OBJECT, engine::Picture::UndoButton, DREAM_LAVENDER, ControlLook::Image, TOP_LEFT, {124.0f, -24.0f},
                EDITOR_CONTROL_SIZE, ControlAction::EditorUndo, 1},
    ControlSpec{EDITOR_REDO_OBJECT, engine::Picture::RedoButton, DREAM_LAVENDER, ControlLook::Image, TOP_LEFT, {224.0f, -24.0f},
                EDITOR_CONTROL_SIZE, ControlAction::EditorRedo, 2},
    ControlSpec{EDITOR_KEEP_OBJECT, engine::Picture::KeepButton, DREAM_LAVENDER, ControlLook::Image, TOP_RIGHT, {-236.0f, -24.0f},
                EDITOR_CONTROL_SIZE, ControlAction::EditorKeep, 3},
    ControlSpec{EDITOR_PLAY_OBJECT, engine::Picture::PlayButton, DREAM_LAVENDER, ControlLook::Image, TOP_RIGHT, {-136.0f, -24.0f},
                EDITOR_CONTROL_SIZE, ControlAction::EditorPlay, 4},
};

inline constexpr std::array LEVEL_LIST_CONTROLS{
    // A touch screen has no Escape: without it the lobby and the credits could not be reached
    // again once the level list showed.
    ControlSpec{LEVELS_BACK_OBJECT, engine::Picture::BackButton, DREAM_LAVENDER, ControlLook::Image, BOTTOM_RIGHT, rowPlace(0),
                ROW_CONTROL_SIZE, ControlAction::LevelsBack, 0},
};

// Three in the row and the lamp above its corner: a row of four would reach the sleeper's corner
// on a phone held upright.
inline constexpr engine::Vec2 ABOVE_CORNER{-CORNER_MARGIN, CORNER_MARGIN + ROW_STEP};
// What the corner's column leaves free of the screen's width at each side, for what stands above
// the row across the screen (the hint's note).
inline constexpr float CORNER_COLUMN_WIDTH = CORNER_MARGIN + ROW_CONTROL_SIZE.x + 16.0f;

// The pause stands under the level's number and steps in the top left corner, out of the way of
// a thumb that walks and of the first level's words across the top.
inline constexpr engine::Vec2 UNDER_STEP_COUNTER{24.0f, -104.0f};

inline constexpr std::array GAME_CONTROLS{
    ControlSpec{GAME_HINT_OBJECT, engine::Picture::HintButton, DREAM_LAVENDER, ControlLook::Image, BOTTOM_RIGHT, ABOVE_CORNER,
                ROW_CONTROL_SIZE, ControlAction::GameHint, 0},
    ControlSpec{GAME_PAUSE_OBJECT, engine::Picture::PauseButton, DREAM_LAVENDER, ControlLook::Image, TOP_LEFT, UNDER_STEP_COUNTER,
                ROW_CONTROL_SIZE, ControlAction::GamePause, 4},
    ControlSpec{GAME_UNDO_OBJECT, engine::Picture::UndoButton, DREAM_LAVENDER, ControlLook::Image, BOTTOM_RIGHT, rowPlace(2),
                ROW_CONTROL_SIZE, ControlAction::GameUndo, 1},
    ControlSpec{GAME_LEVELS_OBJECT, engine::Picture::LevelsButton, DREAM_LAVENDER, ControlLook::Image, BOTTOM_RIGHT, rowPlace(1),
                ROW_CONTROL_SIZE, ControlAction::GameLevels, 2},
    ControlSpec{GAME_RESTART_OBJECT, engine::Picture::RestartButton, DREAM_LAVENDER, ControlLook::Image, BOTTOM_RIGHT, rowPlace(0),
                ROW_CONTROL_SIZE, ControlAction::GameRestart, 3, nullptr, &engine::InputSnapshot::restartWentDown},
};

inline constexpr std::array INTRO_CARD_CONTROLS{
    // Over the card's foot, above the game screen's row on a phone held upright, and below the
    // card's text (which keeps 70 units clear of the card's foot).
    ControlSpec{INTRO_PLAY_OBJECT, engine::Picture::PlayButton, DREAM_LAVENDER, ControlLook::FadingImage, {0.5f, INTRO_CARD_BOTTOM},
                {0.0f, 150.0f * INTRO_CARD_BOTTOM - 80.0f}, {150.0f, 150.0f}, ControlAction::IntroPlay, 0},
};

inline constexpr std::array CREDITS_CARD_CONTROLS{
    ControlSpec{CREDITS_GO_LEVEL_OBJECT, engine::Picture::GoLevelButton, DREAM_LAVENDER, ControlLook::Sprite, BOTTOM_MIDDLE,
                {0.0f, 12.0f}, {160.0f, 88.0f}, ControlAction::CreditsGoLevel, 0},
};

// Over every screen but the game's intro card, on a layer of its own; it joins the ring of the
// lobby and of the level list, after their own controls.
inline constexpr std::array SOUND_CONTROL_CONTROLS{
    ControlSpec{AUDIO_BUTTON_OBJECT, engine::Picture::AudioButton, MOONLIGHT, ControlLook::Image, TOP_RIGHT, {-24.0f, -24.0f},
                {96.0f, 96.0f}, ControlAction::SoundPanel, 100},
};

inline constexpr std::array SOUND_PANEL_CONTROLS{
    ControlSpec{AUDIO_MUSIC_OBJECT, engine::Picture::AudioSwitch, DREAM_LAVENDER, ControlLook::Image, MIDDLE, {-120.0f, 0.0f},
                {160.0f, 160.0f}, ControlAction::MusicSwitch, 0},
    ControlSpec{AUDIO_SOUND_OBJECT, engine::Picture::AudioSwitch, DREAM_LAVENDER, ControlLook::Image, MIDDLE, {120.0f, 0.0f},
                {160.0f, 160.0f}, ControlAction::SoundSwitch, 1},
};

// Over the held board, below the pause's title.
inline constexpr std::array PAUSE_PANEL_CONTROLS{
    ControlSpec{PAUSE_RESUME_OBJECT, engine::Picture::PlayButton, DREAM_LAVENDER, ControlLook::Image, MIDDLE, {-90.0f, -70.0f},
                {140.0f, 140.0f}, ControlAction::GameResume, 0},
    ControlSpec{PAUSE_RESTART_OBJECT, engine::Picture::RestartButton, DREAM_LAVENDER, ControlLook::Image, MIDDLE, {90.0f, -70.0f},
                {140.0f, 140.0f}, ControlAction::GameRestart, 1},
};

// Under the loss's plate, fading in with it; Enter presses it as well (R restarts anyway).
inline constexpr std::array LOSS_TEXT_CONTROLS{
    ControlSpec{GAME_TRY_AGAIN_OBJECT, engine::Picture::WordsButton, DUSK_VIOLET, ControlLook::Image, BOTTOM_MIDDLE,
                {0.0f, -104.0f}, {300.0f, 84.0f}, ControlAction::GameTryAgain, 0, &data::LanguageDO::tryAgain,
                &engine::InputSnapshot::selectWentDown},
};

// The quit's answers, side by side under its question; the ring starts on "no". Words read pale
// on dusk, as the credits control's do.
inline constexpr std::array QUIT_DIALOG_CONTROLS{
    ControlSpec{QUIT_YES_OBJECT, engine::Picture::WordsButton, DUSK_VIOLET, ControlLook::Image, BOTTOM_MIDDLE, {-110.0f, 36.0f},
                {180.0f, 80.0f}, ControlAction::QuitYes, 0, &data::LanguageDO::yes},
    ControlSpec{QUIT_NO_OBJECT, engine::Picture::WordsButton, DUSK_VIOLET, ControlLook::Image, BOTTOM_MIDDLE, {110.0f, 36.0f},
                {180.0f, 80.0f}, ControlAction::QuitNo, 1, &data::LanguageDO::no},
};

struct ControlList {
    ControlScreen screen;
    std::span<const ControlSpec> controls;
};

inline constexpr std::array CONTROL_LISTS{
    ControlList{ControlScreen::Lobby, LOBBY_CONTROLS},
    ControlList{ControlScreen::LevelList, LEVEL_LIST_CONTROLS},
    ControlList{ControlScreen::Game, GAME_CONTROLS},
    ControlList{ControlScreen::IntroCard, INTRO_CARD_CONTROLS},
    ControlList{ControlScreen::CreditsCard, CREDITS_CARD_CONTROLS},
    ControlList{ControlScreen::SoundControl, SOUND_CONTROL_CONTROLS},
    ControlList{ControlScreen::SoundPanel, SOUND_PANEL_CONTROLS},
    ControlList{ControlScreen::Editor, EDITOR_CONTROLS},
    ControlList{ControlScreen::PausePanel, PAUSE_PANEL_CONTROLS},
    ControlList{ControlScreen::LossText, LOSS_TEXT_CONTROLS},
    ControlList{ControlScreen::QuitDialog, QUIT_DIALOG_CONTROLS},
};

}  // namespace scene
