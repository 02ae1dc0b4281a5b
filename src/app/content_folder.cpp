#include "app/content_folder.h"

#include <system_error>

namespace app {

namespace {

// From the programs' folder to the content's, as the build computed it for the install layout.
constexpr const char* CONTENT_FROM_PROGRAMS = STEPFALL_CONTENT_FROM_PROGRAMS;
// The folder every content has: a content without levels is no game.
constexpr const char* LEVELS_FOLDER = "Levels";

std::filesystem::path programFolder(const char* argv0) {
    std::error_code error;
    std::filesystem::path program;
#ifndef __EMSCRIPTEN__
    // The kernel names the running program; under Emscripten that is the JavaScript runtime, and
    // argv[0] names our own script.
    program = std::filesystem::read_symlink("/proc/self/exe", error);
#endif
    if (error || program.empty()) {
        program = std::filesystem::absolute(argv0 != nullptr ? argv0 : "", error);
    }
    return program.parent_path();
}

}  // namespace

std::filesystem::path gameContentFolder(const char* argv0) {
    return (programFolder(argv0) / CONTENT_FROM_PROGRAMS).lexically_normal();
}

std::optional<std::string> contentFolderProblem(const std::filesystem::path& folder) {
    std::error_code error;
    const std::filesystem::directory_iterator levels(folder / LEVELS_FOLDER, error);
    if (!error) {
        return std::nullopt;
    }
    return "no game content in '" + folder.string() + "': cannot read its " + LEVELS_FOLDER + " folder (" +
           error.message() + ")";
}

}  // namespace app
