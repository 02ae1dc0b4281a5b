#pragma once
// The scene parts of the ending and the decorations: the sleeping character and her bear, the
// credits card, the scrolling credits after the last level, and the star field behind the screens.

namespace game {
class GameScript;
}

namespace scene {

struct SceneParts;

// Object names the command line, the tests and the front end look these parts up by.
inline constexpr const char* DREAM_OBJECT = "dream";
// The pictures are "kira.0" (asleep) to "kira.<KIRA_PICTURE_COUNT - 1>" (awake).
inline constexpr const char* KIRA_PICTURE_PREFIX = "kira.";
inline constexpr int KIRA_PICTURE_COUNT = 8;
inline constexpr const char* BEAR_OBJECT = "bear";
inline constexpr const char* BEAR_EYE_OBJECT = "bear.eye";
inline constexpr const char* LOBBY_CREDITS_OBJECT = "lobby.credits";
inline constexpr const char* CREDITS_PANEL_OBJECT = "credits";
inline constexpr const char* CREDITS_GO_LEVEL_OBJECT = "credits.goLevel";
inline constexpr const char* CREDITS_PLATE_OBJECT = "credits.plate";
inline constexpr const char* SCROLLING_CREDITS_OBJECT = "creditsUp";
inline constexpr const char* SCROLLING_CREDITS_BACKGROUND_OBJECT = "creditsUp.background";
inline constexpr const char* STARS_OBJECT = "stars";

// The scrolling credits' texts are interface texts that move by their transform, in world units,
// not by their anchors: the interface draws an element displaced by its local x and y times this
// many interface units, so the credits' 28-unit scroll carries them across the 720-unit canvas
// (ten world units high) and beyond.
inline constexpr float CREDITS_UI_UNITS_PER_WORLD_UNIT = 72.0f;

// Under parts.canvas, right after the night sky and before the screens, so it shows behind every
// screen: the sleeping character's pictures (the first showing) and the bear with its eye.
void buildSleepingCharacter(SceneParts& parts);
// Once the main object is built: the credits card and the scrolling credits in front of
// everything (both hidden), the character component on the main object, the star field, and the
// wiring that joins them to the screens and the game controller.
void buildEnding(SceneParts& parts, game::GameScript& controller);

}  // namespace scene
