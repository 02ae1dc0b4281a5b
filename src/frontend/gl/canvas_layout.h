#pragma once
// Where the interface's canvases stand on the screen, worked out apart from drawing them: each
// canvas laid out over the whole screen, and the opaque pictures that cover all of it found.

#include <glm/vec2.hpp>

#include <vector>

namespace engine {
class SceneObject;
}  // namespace engine

namespace frontend::gl {

// Whether a canvas is drawn behind the world (before the board) rather than in front of it.
bool behindTheWorld(const engine::SceneObject& canvas);

// A canvas fills the screen whatever its own anchors say; its children are laid out in it.
void layOutCanvas(engine::SceneObject& canvas, glm::vec2 canvasSize);

// Whether one of the canvas's shown, unfaded pictures paints the whole canvas opaquely, as laid
// out last.
bool canvasCovered(const engine::SceneObject& canvas, glm::vec2 canvasSize);

// Every such picture, in drawing order, added to `covers`.
void findCovers(const engine::SceneObject& canvas, glm::vec2 canvasSize, std::vector<const engine::SceneObject*>& covers);

}  // namespace frontend::gl
