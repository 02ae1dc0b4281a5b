#pragma once
// What a check found in a level or a level pack (the checker's, and the editor's proof in the
// game): faults that stop the game from building or playing it, and warnings for what loads but
// is likely a mistake.

#include "engine/content_error.h"

#include <vector>

namespace data {

struct Findings {
    std::vector<engine::ContentError> errors;
    std::vector<engine::ContentError> warnings;

    bool sound() const { return errors.empty(); }
    void add(const Findings& other) {
        errors.insert(errors.end(), other.errors.begin(), other.errors.end());
        warnings.insert(warnings.end(), other.warnings.begin(), other.warnings.end());
    }
};

}  // namespace data
