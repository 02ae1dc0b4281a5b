#include "engine/content_error.h"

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
        line += ": '" + text + "'";
    }
    line += ": " + reason;
    return line;
}

}  // namespace engine
