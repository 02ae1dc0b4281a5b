/*
 * Logs a link in place of opening it, on a single line.
 */
#include "engine/link_opener.h"

#include "engine/log.h"

#include <string>

namespace engine {

void LoggingLinkOpener::open(std::string_view link) {
    std::string line(OPEN_LINK_LOG_PREFIX);
    for (const char c : link) {
        // Where char is signed, bytes from 0x80 up would count as below 0x20 and lose UTF-8
        // letters.
        const auto byte = static_cast<unsigned char>(c);
        line += byte < 0x20 || byte == 0x7f ? '?' : c;
    }
    log_.write(line);
}

}  // namespace engine
