#pragma once
// Builds the level preview scene: a platform, a camera, and the preview component on the main
// object, where the "clearPlatform" message reaches it.

#include <cstdint>

namespace engine {
class Engine;
}
namespace preview {
class LevelCreate;
}

namespace scene {

// Builds and wakes the preview of level `levelNumber`, with or without its characters; the board
// is built when the scene starts.
preview::LevelCreate& buildPreviewScene(engine::Engine& engine, std::int32_t levelNumber, bool createPlayer);

}  // namespace scene
