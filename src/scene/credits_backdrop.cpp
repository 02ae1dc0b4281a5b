#include "engine/scene.h"
#include "engine/ui.h"
#include "scene/ending_parts.h"
#include "scene/night_palette.h"
#include "scene/scene_parts.h"

namespace scene {

CreditsBackdrop makeCreditsBackdrop(engine::SceneObject& panel, const char* name) {
    engine::SceneObject& backdrop = makeScreen(panel, name);
    auto& image = backdrop.addComponent<engine::UiImage>();
    image.picture = engine::Picture::CreditsBackground;
    image.color = NIGHT_DEEP;
    auto& fade = backdrop.addComponent<engine::UiAlpha>();
    fade.alpha = 0.0f;
    // A button without a handler: the topmost under the pointer, so the press ends here.
    backdrop.addComponent<engine::Button>();
    return {image, fade};
}

}  // namespace scene
