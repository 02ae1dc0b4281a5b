/*
 * Unites each frame's box with those before it while one of the children noted at the start still
 * lives. With no board, no children or an empty box it forgets everything.
 */
#include "frontend/gl/held_frame.h"

#include "engine/scene_object.h"

#include <algorithm>

namespace frontend::gl {

// True for an empty list too, so the first update after a reset notes the board's children.
bool HeldFrame::boardReplaced() const {
    return std::none_of(parts_.begin(), parts_.end(), [](const auto& part) { return part.get() != nullptr; });
}

Bounds HeldFrame::update(const Bounds& current, const engine::SceneObject* board) {
    if (board == nullptr || board->childCount() == 0 || current.empty) {
        parts_.clear();
        held_ = {};
        return current;
    }
    if (boardReplaced()) {
        parts_.clear();
        held_ = {};
        for (std::size_t i = 0; i < board->childCount(); ++i) {
            parts_.push_back(board->child(i).handle());
        }
    }
    held_.add(current);
    return held_;
}

}  // namespace frontend::gl
