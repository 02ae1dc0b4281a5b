#include "check/measure_timing.h"

#include "engine/engine.h"
#include "scene/game_scene.h"

#include <string>
#include <string_view>

namespace check {

namespace {

constexpr std::string_view LANGUAGE = "English";

}  // namespace

std::unique_ptr<game::MeasuredTiming> measureGameTiming(const std::filesystem::path& contentRoot,
                                                        const std::optional<std::filesystem::path>& levelPack) {
    engine::EngineConfig config;
    config.contentRoot = contentRoot;
    config.levelPack = levelPack;
    config.language = std::string(LANGUAGE);
    // The templates read their looks from the content once, here; the timing builds its scratch
    // character and timer cube from copies of them.
    engine::Engine looks(config);
    scene::registerTemplates(looks);
    return std::make_unique<game::MeasuredTiming>(std::move(config), looks.templates());
}

}  // namespace check
