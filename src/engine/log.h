#pragma once
// The game's text log: one plain line per message, to every attached sink.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
    using Sink = std::function<void(std::string_view line)>;

    // Line breaks and other control characters inside `line` are written as escapes, so that one
    // message is always one line, whatever text it quotes.
    void write(std::string_view line);
    // What was written before the first sink came (the prefs store reports a damaged file while
    // the engine is being made) goes to that sink at once.
    void addSink(Sink sink);

    // How many lines the log keeps for its first sink.
    static constexpr std::size_t MAX_EARLY_LINES = 64;

private:
    std::vector<Sink> sinks_;
    std::vector<std::string> earlyLines_;
};

}  // namespace engine
