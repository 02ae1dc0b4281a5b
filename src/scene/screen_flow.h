#pragma once
// The scene parts of the screens and the ways between them: the night sky behind everything, the
// lobby, the level list, the game screen's controls, the intro card, the screens' covers, and the
// wiring of the transitions and the game controller to them.

#include <string_view>

namespace engine {
class Engine;
}
namespace game {
class GameScript;
class HintGuide;
}
namespace screens {
class PanelTransition;
}

namespace scene {

struct SceneParts;

// Object names the command line, the tests and the front end look the controls up by. Each level
// button is named by its level number ("1", "2", ...).
inline constexpr const char* LOBBY_PLAY_OBJECT = "lobby.play";
inline constexpr const char* LOBBY_STORE_OBJECT = "lobby.store";
inline constexpr const char* LOBBY_EDITOR_OBJECT = "lobby.editor";
// The level editor's screen and its parts. Each cell is "editor.cell.<row>.<column>", each
// palette entry "editor.kind.<code>" (the link tool "editor.kind.link"), each edge's controls
// "editor.<edge>.add" and "editor.<edge>.remove" (top, bottom, left, right).
inline constexpr const char* EDITOR_OBJECT = "editor";
inline constexpr const char* EDITOR_BACK_OBJECT = "editor.back";
inline constexpr const char* EDITOR_UNDO_OBJECT = "editor.undo";
inline constexpr const char* EDITOR_REDO_OBJECT = "editor.redo";
inline constexpr const char* EDITOR_PLAY_OBJECT = "editor.play";
inline constexpr const char* EDITOR_KEEP_OBJECT = "editor.keep";
inline constexpr const char* EDITOR_BOARD_OBJECT = "editor.board";
inline constexpr const char* EDITOR_BADGE_OBJECT = "editor.badge";
inline constexpr const char* EDITOR_NOTE_OBJECT = "editor.note";
inline constexpr const char* GAME_RESTART_OBJECT = "game.restart";
inline constexpr const char* GAME_LEVELS_OBJECT = "game.levels";
inline constexpr const char* GAME_UNDO_OBJECT = "game.undo";
inline constexpr const char* GAME_STEPS_OBJECT = "game.steps";
inline constexpr const char* GAME_HINT_OBJECT = "game.hint";
// The hint's words where it has no step to show, on a plate over the foot of the board.
inline constexpr const char* GAME_HINT_NOTE_OBJECT = "game.hint.note";
// The pause: its control above the hint's lamp, and the shade over the held board with its title
// and the controls that play on or start the level again.
inline constexpr const char* GAME_PAUSE_OBJECT = "game.pause";
inline constexpr const char* PAUSE_PANEL_OBJECT = "game.paused";
inline constexpr const char* PAUSE_TITLE_OBJECT = "game.paused.title";
inline constexpr const char* PAUSE_RESUME_OBJECT = "game.resume";
inline constexpr const char* PAUSE_RESTART_OBJECT = "game.paused.restart";
// Below the loss's words while a lost level still shows: the level again at once.
inline constexpr const char* GAME_TRY_AGAIN_OBJECT = "game.tryagain";
// The desktop's question over the lobby before the game closes, and its two answers.
inline constexpr const char* QUIT_PANEL_OBJECT = "lobby.quit";
inline constexpr const char* QUIT_PLATE_OBJECT = "lobby.quit.plate";
inline constexpr const char* QUIT_QUESTION_OBJECT = "lobby.quit.question";
inline constexpr const char* QUIT_YES_OBJECT = "lobby.quit.yes";
inline constexpr const char* QUIT_NO_OBJECT = "lobby.quit.no";
inline constexpr const char* LEVELS_BACK_OBJECT = "levels.back";
inline constexpr const char* INTRO_PANEL_OBJECT = "intro";
inline constexpr const char* INTRO_PLAY_OBJECT = "intro.play";
inline constexpr const char* LEVEL_LIST_OBJECT = "levels.list";
inline constexpr const char* LEVEL_CONTENT_OBJECT = "levels.content";
inline constexpr const char* NIGHT_SKY_OBJECT = "background";

// The intro card's foot, as a share of the screen's height.
inline constexpr float INTRO_CARD_BOTTOM = 0.23f;

// The game's own entry in the application store.
inline constexpr std::string_view STORE_APP_ID = "org.stepfall.game";

// Width the night sky gives each level, and the fewest levels it is wide for. The list shows the
// newest open level near its right end only while one level's share is well below a screen.
inline constexpr float NIGHT_SKY_WIDTH_PER_LEVEL = 400.0f;
inline constexpr int NIGHT_SKY_MIN_LEVELS = 4;

// Under parts.canvas, before the screens: the wide picture behind them (bgAnimatedImage).
void buildNightSky(engine::Engine& engine, SceneParts& parts);
// Under parts.lobby: the title, the moon, the lobby's controls and their LobbyScript.
void buildLobbyScreen(SceneParts& parts);
// Under parts.levelSelect: the scrolling list with one button per level file.
void buildLevelSelectScreen(engine::Engine& engine, SceneParts& parts);
// Under parts.gamePanel: the game screen's controls, the hint's note, and the level's number with
// the steps taken in the top left corner.
void buildGameControls(SceneParts& parts);
// Under parts.levelSelect, after the list: the list's own controls.
void buildLevelSelectControls(SceneParts& parts);
// Under parts.editor: the level editor's board, palette, edges, badge and controls, and its
// EditorScreen.
void buildEditorScreen(engine::Engine& engine, SceneParts& parts);
// Under parts.gamePanel: the intro card, hidden, with its GameIntroAnimation.
void buildIntroCard(SceneParts& parts);
// Last under each of the three screens, so they lie in front: the covers the transitions fade.
void buildScreenCovers(SceneParts& parts);
// Gives the transitions, the game controller and the intro card their references to these parts.
void wireScreenFlow(SceneParts& parts, game::GameScript& controller, screens::PanelTransition& transition);
// Gives the hint guide the controller and its note.
void wireHint(SceneParts& parts, game::GameScript& controller, game::HintGuide& guide);

}  // namespace scene
