#pragma once
// The level of `--play`: a share code or a level file, turned into the text of a level file and
// checked by the rules every level file meets before the game starts on it.

#include <filesystem>
#include <string>
#include <string_view>

namespace app {

// The level file text of `codeOrFile`: the file's own text when it names a file, else the level
// its share code holds. A code that holds no level, a file that cannot be read, or a level the
// game cannot load throws OptionsError with one line that says why. `content` is the game's
// content folder, which the level is read beside as the run will read it.
std::string playedLevelText(std::string_view codeOrFile, const std::filesystem::path& content);

// The text of the level file `file` that `option` names; a file that is not there, cannot be read,
// is no file or is too large throws OptionsError with one line that says why.
std::string levelFileOf(std::string_view option, const std::filesystem::path& file);

}  // namespace app
