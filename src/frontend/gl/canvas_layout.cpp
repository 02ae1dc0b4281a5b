/*
 * Lays canvases out over the screen and then searches them for pictures that hide everything
 * behind them. Both cover queries share one depth-first walk, which takes a callback that decides
 * whether to go on after each find. They compare the rectangles stored by the last layout, so
 * layOutCanvas must have run with the same canvas size first.
 */
#include "frontend/gl/canvas_layout.h"

#include "frontend/gl/picture_library.h"

#include "engine/scene_object.h"
#include "engine/ui.h"

namespace frontend::gl {

namespace {

bool opaqueFullScreenPicture(const engine::SceneObject& object, glm::vec2 canvasSize) {
    const auto* image = object.getComponent<engine::UiImage>();
    const auto* rect = object.getComponent<engine::UiRect>();
    if (image == nullptr || !image->enabled() || rect == nullptr || image->color.a < 1.0f) {
        return false;
    }
    // Even at full alpha, only a plain rectangle without icon or word mark counts as painting its
    // whole area.
    const PictureStyle style = pictureStyle(image->picture);
    if (style.base != PictureBase::Rectangle || style.icon != PictureIcon::None || style.wordMark) {
        return false;
    }
    // The picture may overhang but not fall short: on a canvas 800 wide, one from -10 with width
    // 820 reaches 810 and covers it, while one from 0 with width 795 does not.
    return rect->laidOutOrigin.x <= 0.0f && rect->laidOutOrigin.y <= 0.0f &&
           rect->laidOutOrigin.x + rect->laidOutSize.x >= canvasSize.x &&
           rect->laidOutOrigin.y + rect->laidOutSize.y >= canvasSize.y;
}

// Whether an object, and so what it holds, shows at all and unfaded.
bool shownUnfaded(const engine::SceneObject& object) {
    if (!object.activeSelf()) {
        return false;
    }
    const auto* fade = object.getComponent<engine::UiAlpha>();
    return !(fade != nullptr && fade->enabled() && fade->alpha < 1.0f);
}

// Looks down the active, unfaded objects, in drawing order, for the opaque pictures over the
// whole canvas, handing each to `found`; stops, and is true, once `found` says it has seen enough.
template <typename Found>
bool lookForCovers(const engine::SceneObject& object, glm::vec2 canvasSize, Found&& found) {
    // Returning before the children are visited leaves out the whole subtree, so an opaque picture
    // inside a faded parent is no cover.
    if (!shownUnfaded(object)) {
        return false;
    }
    if (opaqueFullScreenPicture(object, canvasSize) && found(object)) {
        return true;
    }
    // Also reached below a cover when the callback asks for more, so nested covers are found after
    // their parent.
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        if (lookForCovers(object.child(i), canvasSize, found)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool behindTheWorld(const engine::SceneObject& canvas) {
    const auto* marker = canvas.getComponent<engine::UiCanvas>();
    // A canvas without the marker counts as in front.
    return marker != nullptr && marker->behindWorld;
}

void layOutCanvas(engine::SceneObject& canvas, glm::vec2 canvasSize) {
    if (auto* rect = canvas.getComponent<engine::UiRect>()) {
        rect->laidOutOrigin = glm::vec2(0.0f);
        rect->laidOutSize = canvasSize;
    }
    for (std::size_t i = 0; i < canvas.childCount(); ++i) {
        engine::layoutUi(canvas.child(i), canvasSize);
    }
}

bool canvasCovered(const engine::SceneObject& canvas, glm::vec2 canvasSize) {
    // The first cover ends the walk.
    return lookForCovers(canvas, canvasSize, [](const engine::SceneObject&) { return true; });
}

void findCovers(const engine::SceneObject& canvas, glm::vec2 canvasSize, std::vector<const engine::SceneObject*>& covers) {
    lookForCovers(canvas, canvasSize, [&covers](const engine::SceneObject& picture) {
        // The pointers are borrowed from the scene, and what the list already held is kept.
        covers.push_back(&picture);
        return false;
    });
}

}  // namespace frontend::gl
