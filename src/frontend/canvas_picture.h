#pragma once
// Draws one interface canvas alone, on a transparent ground, into a square picture file: how the
// game's own picture code makes the icons a desktop shows for it.

#include <filesystem>

namespace engine {
class Log;
class SceneObject;
}  // namespace engine

namespace frontend {

// Lays the canvas out over `pixels` x `pixels` (its own size in units fills them) and saves it as
// a PNG, or as an SVG carrying the PNG when the file is named *.svg. 0 when the file was written;
// 1 when no GL context could be made or the file could not be written (each said in the log).
int saveCanvasPicture(engine::SceneObject& canvas, float canvasUnits, int pixels, const std::filesystem::path& file,
                      engine::Log& log);

}  // namespace frontend
