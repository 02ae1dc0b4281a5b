#pragma once
// Where the desktop window stood when the game last closed, kept in the prefs store so that the
// next run opens it there: its place and size in the displays' units, and whether it filled the
// screen. Fitted to the displays there are now, so a screen unplugged since never hides it.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class PrefsStore;
}  // namespace engine

namespace frontend {

struct WindowPlace {
    int x = 0;
    int y = 0;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;

    friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

// One display's area that windows may use, in the same units as WindowPlace.
struct DisplayArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// What the store holds of the place, key by key; a key not stored, or stored damaged, is nothing.
struct StoredWindowPlace {
    std::optional<int> x;
    std::optional<int> y;
    std::optional<int> width;
    std::optional<int> height;
    std::optional<bool> fullscreen;
};

inline constexpr std::string_view WINDOW_X_KEY = "window.x";
inline constexpr std::string_view WINDOW_Y_KEY = "window.y";
inline constexpr std::string_view WINDOW_WIDTH_KEY = "window.width";
inline constexpr std::string_view WINDOW_HEIGHT_KEY = "window.height";
inline constexpr std::string_view WINDOW_FULLSCREEN_KEY = "window.fullscreen";
// A stored side outside these is damage: no window is that small, and none that large fits a screen.
inline constexpr int MIN_WINDOW_SIDE = 160;
inline constexpr int MAX_WINDOW_SIDE = 16384;

// Declares the keys' rules with the store, which drops a value no window can have with one log
// line naming its key: that key reads as not stored.
StoredWindowPlace readWindowPlace(engine::PrefsStore& prefs);
// Writes the keys whose values changed. A window filling the screen keeps the place and size it
// had before it did, which are what it returns to.
void keepWindowPlace(engine::PrefsStore& prefs, const WindowPlace& place);

// The place to open at: the stored one over `asked` (the command line's size, the default), on
// the displays there are now. Without a stored position the window stands centred on the first
// display; a window stands on the display it overlaps most (the first where it overlaps none), and one
// larger than its display is shrunk to it.
WindowPlace placeToOpen(const StoredWindowPlace& stored, const WindowPlace& asked, const std::vector<DisplayArea>& displays);

}  // namespace frontend
