#include "app/icon_run.h"

#include "engine/engine.h"
#include "frontend/canvas_picture.h"
#include "scene/icon_scene.h"

#include <iostream>
#include <string>
#include <vector>

namespace app {

int renderIcon(int pixels, const std::filesystem::path& file) {
    // The icon needs no content, language or saved progress: an engine of defaults holds its scene.
    engine::Engine engine(engine::EngineConfig{});
    std::vector<std::string> lines;
    engine.log().addSink([&lines](std::string_view line) { lines.emplace_back(line); });
    engine::SceneObject& canvas = scene::buildIconScene(engine, pixels);
    const int status = frontend::saveCanvasPicture(canvas, scene::ICON_CANVAS_UNITS, pixels, file, engine.log());
    // What the context was is of no interest to a build that asks for icons, unless it failed.
    if (status != 0) {
        for (const std::string& line : lines) {
            std::cerr << "stepfall: " << line << '\n';
        }
    }
    return status;
}

}  // namespace app
