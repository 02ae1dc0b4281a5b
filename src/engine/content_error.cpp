#include "engine/content_error.h"

#include "engine/printable_text.h"

namespace engine {

std::string ContentError::describe() const {
    std::string line = resource;
    if (row) {
        line += ": row " + std::to_string(*row);
        if (column) {
            line += ", column " + std::to_string(*column);
        }
    }
    if (!text.empty()) {
        line += ": " + quoteText(text);
    }
    line += ": " + reason;
    // A resource named by a file name, or a reason that repeats a key, may hold line breaks too.
    return escapeControls(line);
}

}  // namespace engine
