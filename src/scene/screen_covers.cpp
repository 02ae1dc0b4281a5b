#include "engine/scene.h"
#include "scene/night_palette.h"
#include "scene/scene_parts.h"
#include "scene/screen_flow.h"

#include <string>

namespace scene {

namespace {

// Transparent at first: the lobby shows, and every transition sets the alphas it starts from.
engine::Handle<engine::Sprite> makeCover(engine::SceneObject& screen) {
    const std::string name = screen.name() + ".cover";
    engine::SceneObject& cover = makeScreen(screen, name.c_str());
    auto& sprite = cover.addComponent<engine::Sprite>();
    sprite.picture = engine::Picture::Cover;
    sprite.color = transparent(NIGHT_DEEP);
    return engine::handleOf(sprite);
}

}  // namespace

void buildScreenCovers(SceneParts& parts) {
    parts.lobbyBlockObject = makeCover(*parts.lobby);
    parts.levelBlockObject = makeCover(*parts.levelSelect);
    parts.gameBlockObject = makeCover(*parts.gamePanel);
}

}  // namespace scene
