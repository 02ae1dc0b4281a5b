#pragma once
// What the game tells the page of itself: the language it shows (the page's own controls follow
// it), the news of each frame that changed something (the page follows the screens in the
// browser's history, so the phone's back gesture goes back one screen, and its live region tells a
// screen reader what happened), and what the back gesture does.

#include <string>

namespace frontend::web {

// A name of the game's language files ("Arabic").
void reportLanguage(const std::string& language);
// A JSON object: "screen" ("lobby", "levels", "game", "gameOver", "none"), "counter" (the level
// and its steps, one line), "outcome" ("playing", "won", "lost"), "loss" (its text) and "hint"
// (the hint's note).
void reportNews(const std::string& news);
// Called when the player goes back (gesture, button or history) off the lobby; on the lobby the
// browser leaves the site as usual.
void watchBackGesture(void (*back)());

}  // namespace frontend::web
