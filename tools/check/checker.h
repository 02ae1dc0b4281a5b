#pragma once
// The whole check of a level pack: validation of every file, then for each sound level a search
// for a shortest win, its replay through the game, and the script of it when asked for.

#include "check/check_options.h"
#include "check/level_check.h"

#include <filesystem>

namespace check {

// `gameContent` is the game's own content folder (templates, and the levels when no pack is
// named). Throws UsageError when the options name a folder or a level that is not there.
CheckReport runCheck(const std::filesystem::path& gameContent, const CheckOptions& options);

}  // namespace check
