#pragma once
// Levels handed on as share codes: the code of a level file, and a code checked and solved as its
// file would be.

#include "check/check_options.h"
#include "check/level_check.h"

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace check {

// The code of the level file `file`, or the lines that say why it has none: its faults as the
// checker reports them, or what a share code cannot carry. Throws UsageError when there is no
// such file.
std::variant<std::string, std::vector<std::string>> shareCodeOfFile(const std::filesystem::path& file);

// The whole check of the level in `options.code`, which is written as the one level file of a
// scratch pack for it; or the one line that says why the code holds no level.
std::variant<CheckReport, std::string> checkShareCode(const std::filesystem::path& gameContent, const CheckOptions& options);

}  // namespace check
