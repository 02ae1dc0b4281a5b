#include "frontend/window_place.h"

#include "engine/log.h"
#include "engine/prefs_store.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace frontend {

namespace {

std::optional<int> readKey(const engine::PrefsStore& prefs, engine::Log& log, std::string_view key, int lowest,
                           int highest) {
    if (!prefs.hasKey(key)) {
        return std::nullopt;
    }
    const std::int32_t value = prefs.getInt(key);
    if (value < lowest || value > highest) {
        log.write("prefs: \"" + std::string(key) + "\" holds " + std::to_string(value) + ", not " +
                  std::to_string(lowest) + " to " + std::to_string(highest) + "; the window opens without it");
        return std::nullopt;
    }
    return value;
}

void keepKey(engine::PrefsStore& prefs, std::string_view key, int value) {
    if (!prefs.hasKey(key) || prefs.getInt(key) != value) {
        prefs.setInt(key, value);
    }
}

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
    place.x = std::clamp(place.x, display.x, display.x + display.width - place.width);
    place.y = std::clamp(place.y, display.y, display.y + display.height - place.height);
}

}  // namespace

StoredWindowPlace readWindowPlace(const engine::PrefsStore& prefs, engine::Log& log) {
    constexpr int ANYWHERE = std::numeric_limits<std::int32_t>::max();
    StoredWindowPlace stored;
    stored.x = readKey(prefs, log, WINDOW_X_KEY, -ANYWHERE, ANYWHERE);
    stored.y = readKey(prefs, log, WINDOW_Y_KEY, -ANYWHERE, ANYWHERE);
    stored.width = readKey(prefs, log, WINDOW_WIDTH_KEY, MIN_WINDOW_SIDE, MAX_WINDOW_SIDE);
    stored.height = readKey(prefs, log, WINDOW_HEIGHT_KEY, MIN_WINDOW_SIDE, MAX_WINDOW_SIDE);
    if (const auto full = readKey(prefs, log, WINDOW_FULLSCREEN_KEY, 0, 1)) {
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
    if (stored.x && stored.y) {
        place.x = *stored.x;
        place.y = *stored.y;
        std::int64_t most = 0;
        for (const DisplayArea& display : displays) {
            if (const std::int64_t shared = overlap(place, display); shared > most) {
                most = shared;
                home = &display;
            }
        }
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
