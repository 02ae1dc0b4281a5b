#include "engine/engine.h"
#include "scene/night_palette.h"
#include "scene/scene_parts.h"
#include "scene/screen_flow.h"

#include <algorithm>

namespace scene {

void buildNightSky(engine::Engine& engine, SceneParts& parts) {
    const int levels = std::max(engine.resources().count("Levels/"), NIGHT_SKY_MIN_LEVELS);
    engine::SceneObject& sky = parts.skyCanvas->scene().createObject(NIGHT_SKY_OBJECT, parts.skyCanvas.get());
    // Full height, anchored at the left edge: the game moves it left level by level.
    auto& rect = sky.addComponent<engine::UiRect>();
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {0.0f, 1.0f};
    rect.pivot = {0.0f, 0.5f};
    rect.sizeDelta = {NIGHT_SKY_WIDTH_PER_LEVEL * static_cast<float>(levels), 0.0f};
    auto& image = sky.addComponent<engine::UiImage>();
    image.picture = engine::Picture::NightSky;
    image.color = NIGHT_SKY;
    parts.bgAnimatedImage = engine::handleOf(image);
}

}  // namespace scene
