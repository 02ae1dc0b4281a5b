#pragma once
// The game's text log: one plain line per message, to every attached sink.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
    using Sink = std::function<void(std::string_view line)>;

    void write(std::string_view line);
    void addSink(Sink sink) { sinks_.push_back(std::move(sink)); }

private:
    std::vector<Sink> sinks_;
};

}  // namespace engine
