#include "board/prefab_objects.h"

#include "engine/engine.h"

#include <array>
#include <string>
#include <utility>

namespace board {

namespace {
constexpr std::array<std::string_view, 11> CUBE_KINDS_WITH_TEMPLATES = {"o", "f", "d", "b", "bc", "l",
                                                                         "n", "t", "td", "rm", "tm"};
}  // namespace

engine::SceneObject* PrefabObjects::make(std::string_view path) const {
    return engine_.templates().instantiate(engine_.scene(), path);
}

engine::SceneObject* PrefabObjects::getCubeObject(std::string_view cubeCode) const {
    for (std::string_view kind : CUBE_KINDS_WITH_TEMPLATES) {
        if (kind == cubeCode) {
            return make("Prefabs/" + std::string(kind));
        }
    }
    return nullptr;
}

}  // namespace board
