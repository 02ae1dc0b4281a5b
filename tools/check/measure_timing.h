#pragma once
// The game's frame timing for the solver, measured with the templates of a content folder.

#include "game/measured_timing.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace check {

// Fails (std::runtime_error) when the content has no character or timer cube template.
std::unique_ptr<game::MeasuredTiming> measureGameTiming(const std::filesystem::path& contentRoot,
                                                        const std::optional<std::filesystem::path>& levelPack);

}  // namespace check
