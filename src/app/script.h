#pragma once
// Timed input as plain text, one event a line: "<frame> key left", "<frame> press <x> <y>",
// "<frame> move <x> <y>" (the held pointer drags there), "<frame> release <x> <y>",
// "<frame> click <name>"; "#" starts a comment. Play, replays, tests and
// the checker's proofs all travel this one path.

#include "engine/math.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace app {

enum class ScriptKey { Left, Right, Up, Down, Select, Undo, Hint, Restart, Redo, NextKind, PreviousKind, Pause };

struct ScriptEvent {
    enum class Kind { Key, Press, Move, Release, Click };
    std::uint64_t frame = 0;
    Kind kind = Kind::Key;
    ScriptKey key = ScriptKey::Left;
    engine::Vec2 position{0.0f};
    std::string buttonName;
};

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses a whole script; a line that does not parse throws ScriptError naming the line.
// `source` names the script in messages. Events come back in frame order, lines in file order.
std::vector<ScriptEvent> parseScript(std::string_view text, std::string_view source);

// How many frames a run lasts: `frames` after the last event, or `frames` with no events.
std::uint64_t runLength(std::uint64_t frames, const std::vector<ScriptEvent>& events);

std::string_view keyName(ScriptKey key);
std::optional<ScriptKey> keyFromName(std::string_view name);

}  // namespace app
