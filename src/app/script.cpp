/*
 * Turns script text into events sorted by frame. parseScript cuts the text into lines and drops
 * comments, and parseLine checks one line's words and fills in the event. The first bad line ends
 * the parse with a ScriptError, so a caller never gets half a script. runLength relies on the
 * order parseScript leaves.
 */
#include "app/script.h"

#include "app/options.h"
#include "engine/printable_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <sstream>
#include <utility>

namespace app {

namespace {

// Read in both directions, by keyName and keyFromName. A new ScriptKey needs a row here and a
// higher count, or keyName gives "?" for it and no script can name it.
constexpr std::array<std::pair<std::string_view, ScriptKey>, 12> KEY_NAMES = {{
    {"left", ScriptKey::Left},
    {"right", ScriptKey::Right},
    {"up", ScriptKey::Up},
    {"down", ScriptKey::Down},
    {"select", ScriptKey::Select},
    {"undo", ScriptKey::Undo},
    {"hint", ScriptKey::Hint},
    {"restart", ScriptKey::Restart},
    {"redo", ScriptKey::Redo},
    {"next-kind", ScriptKey::NextKind},
    {"previous-kind", ScriptKey::PreviousKind},
    {"pause", ScriptKey::Pause},
}};

// Splits on any white space, so tabs, runs of blanks and a carriage return at the line's end do no
// harm.
std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> found;
    std::istringstream stream{std::string(line)};
    for (std::string word; stream >> word;) {
        found.push_back(word);
    }
    return found;
}

// The whole word must be a number that fits: "12x", "-1" and an overflowing value all fail.
bool parseFrame(const std::string& word, std::uint64_t& frame) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), frame);
    return error == std::errc() && end == word.data() + word.size();
}

// stof throws on a word that is no number or is out of range. It also stops early at "12px" and
// accepts "nan", which the two tests after it refuse.
bool parseCoordinate(const std::string& word, float& value) {
    try {
        std::size_t used = 0;
        value = std::stof(word, &used);
        return used == word.size() && std::isfinite(value);
    } catch (const std::exception&) {
        return false;
    }
}

ScriptEvent parseLine(const std::vector<std::string>& w, const std::string& where) {
    ScriptEvent event;
    // Builds the exception without throwing it, so each `throw` stays visible where it happens.
    const auto fail = [&](const std::string& why) { return ScriptError(where + ": " + why); };
    // The count is tested first because w[0] and w[1] are read only after it.
    if (w.size() < 2 || !parseFrame(w[0], event.frame)) {
        throw fail("expected '<frame> key|press|move|release|click ...'");
    }
    // The cap also keeps the sum in runLength from being pushed towards overflow by the last
    // event's frame.
    if (event.frame > MAX_RUN_FRAMES) {
        throw fail("frame " + w[0] + " is beyond the " + std::to_string(MAX_RUN_FRAMES) + " frames a run may hold");
    }
    const std::string& verb = w[1];
    if (verb == "key") {
        // A wrong number of words and an unknown name both end as an empty key and share one
        // message.
        const std::optional<ScriptKey> key = w.size() == 3 ? keyFromName(w[2]) : std::nullopt;
        if (!key) {
            throw fail("expected 'key left|right|up|down|select|undo|hint|restart|pause'");
        }
        event.kind = ScriptEvent::Kind::Key;
        event.key = *key;
    } else if (verb == "press" || verb == "move" || verb == "release") {
        // The count comes first here too, since it guards w[2] and w[3].
        if (w.size() != 4 || !parseCoordinate(w[2], event.position.x) || !parseCoordinate(w[3], event.position.y)) {
            throw fail("expected '" + verb + " <x> <y>' in screen pixels");
        }
        event.kind = verb == "press"  ? ScriptEvent::Kind::Press
                     : verb == "move" ? ScriptEvent::Kind::Move
                                      : ScriptEvent::Kind::Release;
    } else if (verb == "click") {
        // A button name is a single word; one with a blank in it makes four words and is refused.
        if (w.size() != 3) {
            throw fail("expected 'click <button name>'");
        }
        event.kind = ScriptEvent::Kind::Click;
        event.buttonName = w[2];
    } else {
        throw fail("unknown event " + engine::quoteText(verb));
    }
    return event;
}

}  // namespace

std::string_view keyName(ScriptKey key) {
    for (const auto& [name, value] : KEY_NAMES) {
        if (value == key) {
            return name;
        }
    }
    return "?";
}

std::optional<ScriptKey> keyFromName(std::string_view name) {
    for (const auto& [keyName, value] : KEY_NAMES) {
        if (keyName == name) {
            return value;
        }
    }
    return std::nullopt;
}

std::vector<ScriptEvent> parseScript(std::string_view text, std::string_view source) {
    std::vector<ScriptEvent> events;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        // The last line may lack a line break: find then gives npos, and min brings it back to the
        // text's end.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank and comment lines are skipped, so messages give the line's number
        // in the file.
        ++lineNumber;
        line = line.substr(0, line.find('#'));
        const std::vector<std::string> w = words(line);
        if (w.empty()) {
            continue;
        }
        events.push_back(parseLine(w, std::string(source) + ":" + std::to_string(lineNumber)));
    }
    // Stable, so a press and a release both on frame 10 keep their order in the file.
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
    return events;
}

std::uint64_t runLength(std::uint64_t frames, const std::vector<ScriptEvent>& events) {
    // Frames count from 0, hence the 1: a last event on frame 9 with `frames` 5 gives 9 + 1 + 5 =
    // 15. back() is the latest event only because the list is sorted.
    return events.empty() ? frames : events.back().frame + 1 + frames;
}

}  // namespace app
