#pragma once
// What a screen reader is told of the game in a browser: the screen on show and, on the game
// screen, the level's number and its steps, a won or a lost level and the hint's note, each time
// any of it changes. The page words the screens' names; the rest comes in the player's language.

#include <optional>
#include <string>

namespace game {
class GameScript;
}

namespace app {

struct PageNews {
    // As the page status names it: "lobby", "levels", "game", "gameOver", "none".
    std::string screen;
    // The game screen's corner on one line ("Level 3, Steps: 2"); empty off the game screen.
    std::string counter;
    // "playing", "won" or "lost".
    std::string outcome;
    // The loss's text, once the level is lost.
    std::string loss;
    // The hint's note while it shows.
    std::string hint;

    bool operator==(const PageNews&) const = default;
};

class PageAnnouncer {
public:
    // The news as it stands.
    static PageNews newsOf(const game::GameScript& game);
    // The news as a JSON object of the fields above when any of it changed since the last call;
    // nothing when none did.
    std::optional<std::string> changed(const game::GameScript& game);

private:
    std::optional<PageNews> last_;
};

}  // namespace app
