#pragma once
// Where the programs find the game's content: beside the folder they run from, laid out as an
// installed prefix has it (bin/ and share/stepfall/), so that a moved prefix and the build tree
// work alike.

#include <filesystem>
#include <optional>
#include <string>

namespace app {

// The content folder of the running program. `argv0` serves only where the system cannot say
// where the program is.
std::filesystem::path gameContentFolder(const char* argv0);

// Nothing when the folder holds the game's content; otherwise what is wrong, naming the folder.
std::optional<std::string> contentFolderProblem(const std::filesystem::path& folder);

}  // namespace app
