#pragma once
// Writing a file so that a crash at any moment leaves either the old file whole or the new one
// whole: the progress store and the player's own levels both save this way.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Writes `data` under the name `temporary` and flushes it to the disk, so that a rename of it
// that follows swaps in a complete file or nothing. The file is made afresh: a stale one, or a
// link that someone planted in its place, is removed first, and O_EXCL | O_NOFOLLOW keep the
// write from ever going through a link to somewhere else. Nothing when it is on the disk, else
// what failed, naming the file (and the temporary file is gone).
std::optional<std::string> writeDurably(const std::filesystem::path& temporary, const std::string& data);

// Flushes a folder's entries, so that a rename in it survives a crash.
void syncDirectory(const std::filesystem::path& directory);

}  // namespace engine
