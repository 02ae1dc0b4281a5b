#pragma once
// Reading a whole file that other hands may have put in place: only a regular file, never more
// than a limit, and never waiting on a pipe that nobody writes to.

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

struct FileText {
    enum class Outcome { Read, Missing, NotAFile, TooLarge, Unreadable };
    Outcome outcome = Outcome::Missing;
    // The file's contents when read.
    std::string text;
    // The file's size as it was found; for TooLarge at least the limit plus one.
    std::uintmax_t size = 0;
    // The system's error number for Unreadable.
    int error = 0;
};

// Follows a symbolic link to what it names.
FileText readFileText(const std::filesystem::path& file, std::uintmax_t maxBytes);

}  // namespace engine
