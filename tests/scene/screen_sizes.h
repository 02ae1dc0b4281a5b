#pragma once
// The screens laid out as the front end lays them out on the screens the game meets: a landscape
// window, a phone held upright, a wide desktop and a small landscape phone.

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "frontend/ui_scale.h"
#include "scene/game_scene.h"
#include "support/game_harness.h"

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace test {

struct ScreenSize {
    std::string name;
    engine::Vec2 pixels;
};

inline void PrintTo(const ScreenSize& size, std::ostream* out) { *out << size.name; }

inline std::vector<ScreenSize> screenSizes() {
    return {{"1280x720", {1280.0f, 720.0f}},
            {"480x800", {480.0f, 800.0f}},
            {"2560x1080", {2560.0f, 1080.0f}},
            {"800x480", {800.0f, 480.0f}}};
}

// Lays every interface (the one behind the board too) out on that screen; the interface units
// it spans.
inline engine::Vec2 layOutFor(GameHarness& h, engine::Vec2 pixels) {
    const engine::Vec2 canvas = pixels / frontend::uiScaleFor(pixels, scene::REFERENCE_CANVAS_SIZE);
    engine::Scene& scene = h.engine().scene();
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        if (scene.root(i).getComponent<engine::UiCanvas>() != nullptr) {
            engine::layoutUi(scene.root(i), canvas);
        }
    }
    return canvas;
}

inline const engine::UiRect& rectOf(GameHarness& h, const std::string& name) {
    const engine::SceneObject* object = h.engine().scene().find(name);
    if (object == nullptr || object->getComponent<engine::UiRect>() == nullptr) {
        throw std::runtime_error("the scene has no laid-out object named " + name);
    }
    return *object->getComponent<engine::UiRect>();
}

inline bool apart(const engine::UiRect& a, const engine::UiRect& b) {
    return a.laidOutOrigin.x + a.laidOutSize.x <= b.laidOutOrigin.x ||
           b.laidOutOrigin.x + b.laidOutSize.x <= a.laidOutOrigin.x ||
           a.laidOutOrigin.y + a.laidOutSize.y <= b.laidOutOrigin.y ||
           b.laidOutOrigin.y + b.laidOutSize.y <= a.laidOutOrigin.y;
}

// `inner` lies wholly inside `outer`.
inline bool within(const engine::UiRect& inner, engine::Vec2 outerOrigin, engine::Vec2 outerSize) {
    return inner.laidOutOrigin.x >= outerOrigin.x && inner.laidOutOrigin.y >= outerOrigin.y &&
           inner.laidOutOrigin.x + inner.laidOutSize.x <= outerOrigin.x + outerSize.x &&
           inner.laidOutOrigin.y + inner.laidOutSize.y <= outerOrigin.y + outerSize.y;
}

inline bool within(const engine::UiRect& inner, const engine::UiRect& outer) {
    return within(inner, outer.laidOutOrigin, outer.laidOutSize);
}

}  // namespace test
