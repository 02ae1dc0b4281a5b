#pragma once
// Shows a keyboard player which arrow key walks where: the first arrow press of a run stands four
// small key caps at the board's diagonals, each where its key walks, for a few seconds.

#include "engine/component.h"
#include "engine/handle.h"

#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

class GameScript;

// One key cap lying flat, its arrow pointing the way the key's own arrow points on the keyboard
// (screen up for Up); the guide places and turns it.
inline constexpr std::string_view ARROW_KEY_MARK_TEMPLATE = "Keys/arrow";
// The object the four caps stand under while they show, placed as the board is.
inline constexpr std::string_view ARROW_KEY_MARKS_OBJECT = "arrowKeys";

class ArrowKeyMarks final : public engine::Component {
public:
    using Component::Component;

    void update(float dt) override;

    // Scene-set.
    engine::Handle<GameScript> controller;
    float showSeconds = 4.0f;

    // The caps standing now, one per arrow key (empty when none shows), under ARROW_KEY_MARKS_OBJECT.
    const std::vector<engine::Handle<engine::SceneObject>>& marks() const { return marks_; }

private:
    bool arrowWentDown() const;
    void show();
    void hide();

    bool shownOnce_ = false;
    float left_ = 0.0f;
    engine::Handle<engine::SceneObject> holder_;
    // A cube of the board the caps were placed for.
    engine::Handle<engine::SceneObject> shownOn_;
    std::vector<engine::Handle<engine::SceneObject>> marks_;
};

}  // namespace game
