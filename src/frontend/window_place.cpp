/*
 * Reads, writes and fits the window's place. readWindowPlace declares the allowed ranges before it
 * reads any key, so damaged sizes come out as absent. placeToOpen then lays the stored values over
 * the asked ones, picks a home display and fits the window onto it, without touching the store.
 * keepWindowPlace writes back only what differs.
 */
#include "frontend/window_place.h"

#include "engine/prefs_store.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace frontend {

namespace {

// Keeps a missing key apart from a stored 0, which is a valid position.
std::optional<int> readKey(const engine::PrefsStore& prefs, std::string_view key) {
    return prefs.hasKey(key) ? std::optional<int>(prefs.getInt(key)) : std::nullopt;
}

void keepKey(engine::PrefsStore& prefs, std::string_view key, int value) {
    // The hasKey test comes first so that a missing key is written even if getInt's answer for it
    // happens to equal the value.
    if (!prefs.hasKey(key) || prefs.getInt(key) != value) {
        prefs.setInt(key, value);
    }
}

// The shared area, in 64 bits so that neither the edges nor the product overflow. A window at x
// 1800, 400 wide, shares 120 across with a display spanning 0 to 1920. Both sides must be
// positive, as two negative ones would multiply to a false area.
std::int64_t overlap(const WindowPlace& place, const DisplayArea& display) {
    const std::int64_t across = std::min<std::int64_t>(place.x + std::int64_t{place.width}, display.x + std::int64_t{display.width}) -
                                std::max<std::int64_t>(place.x, display.x);
    const std::int64_t down = std::min<std::int64_t>(place.y + std::int64_t{place.height}, display.y + std::int64_t{display.height}) -
                              std::max<std::int64_t>(place.y, display.y);
    return across > 0 && down > 0 ? across * down : 0;
}

// Shrunk to the display and moved wholly onto it.
void fitOnto(WindowPlace& place, const DisplayArea& display) {
    place.width = std::clamp(place.width, 1, std::max(display.width, 1));
    place.height = std::clamp(place.height, 1, std::max(display.height, 1));
    // Needs the size cut first: on a display at least one unit wide, the upper bound then never
    // falls below the lower. At x 1800 and 400 wide on 0 to 1920, the window moves to 1520.
    place.x = std::clamp(place.x, display.x, display.x + display.width - place.width);
    place.y = std::clamp(place.y, display.y, display.y + display.height - place.height);
}

}  // namespace

StoredWindowPlace readWindowPlace(engine::PrefsStore& prefs) {
    // The player's window whatever pack is played; a value no window can have is dropped by the store.
    prefs.declare({std::string(WINDOW_WIDTH_KEY), engine::PrefsMerge::Newer, MIN_WINDOW_SIDE, MAX_WINDOW_SIDE});
    prefs.declare({std::string(WINDOW_HEIGHT_KEY), engine::PrefsMerge::Newer, MIN_WINDOW_SIDE, MAX_WINDOW_SIDE});
    prefs.declare({std::string(WINDOW_FULLSCREEN_KEY), engine::PrefsMerge::Newer, 0, 1});
    StoredWindowPlace stored;
    // The positions have no declared range, as a display left of or above the first one has
    // negative coordinates.
    stored.x = readKey(prefs, WINDOW_X_KEY);
    stored.y = readKey(prefs, WINDOW_Y_KEY);
    stored.width = readKey(prefs, WINDOW_WIDTH_KEY);
    stored.height = readKey(prefs, WINDOW_HEIGHT_KEY);
    if (const auto full = readKey(prefs, WINDOW_FULLSCREEN_KEY)) {
        stored.fullscreen = *full == 1;
    }
    return stored;
}

void keepWindowPlace(engine::PrefsStore& prefs, const WindowPlace& place) {
    keepKey(prefs, WINDOW_FULLSCREEN_KEY, place.fullscreen ? 1 : 0);
    if (place.fullscreen) {
        return;
    }
    keepKey(prefs, WINDOW_X_KEY, place.x);
    keepKey(prefs, WINDOW_Y_KEY, place.y);
    keepKey(prefs, WINDOW_WIDTH_KEY, place.width);
    keepKey(prefs, WINDOW_HEIGHT_KEY, place.height);
}

WindowPlace placeToOpen(const StoredWindowPlace& stored, const WindowPlace& asked, const std::vector<DisplayArea>& displays) {
    WindowPlace place = asked;
    place.width = stored.width.value_or(asked.width);
    place.height = stored.height.value_or(asked.height);
    place.fullscreen = stored.fullscreen.value_or(asked.fullscreen);
    if (displays.empty()) {
        return place;
    }
    const DisplayArea* home = &displays.front();
    // One coordinate alone is no position, so the window is then centred as if neither were
    // stored.
    if (stored.x && stored.y) {
        place.x = *stored.x;
        place.y = *stored.y;
        std::int64_t most = 0;
        for (const DisplayArea& display : displays) {
            // Strictly more, so on a tie the earlier display in the list stays home.
            if (const std::int64_t shared = overlap(place, display); shared > most) {
                most = shared;
                home = &display;
            }
        }
        // Home is still the first display here. A 1280 wide window on a 1920 wide one gets an
        // offset of 320; a wider window gets a negative offset, which fitOnto corrects.
        if (most == 0) {
            place.x = home->x + (home->width - place.width) / 2;
            place.y = home->y + (home->height - place.height) / 2;
        }
    } else {
        place.x = home->x + (home->width - place.width) / 2;
        place.y = home->y + (home->height - place.height) / 2;
    }
    fitOnto(place, *home);
    return place;
}

}  // namespace frontend
