#pragma once
// Opens a web link outside the game; headless runs only write down what would have been opened.

#include <string_view>

namespace engine {

class Log;

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual void open(std::string_view link) = 0;
};

inline constexpr std::string_view OPEN_LINK_LOG_PREFIX = "open link: ";

class LoggingLinkOpener final : public LinkOpener {
public:
    explicit LoggingLinkOpener(Log& log) : log_(log) {}
    // Writes "open link: <link>", with any control character of the link shown as '?' so the
    // line stays one line.
    void open(std::string_view link) override;

private:
    Log& log_;
};

}  // namespace engine
