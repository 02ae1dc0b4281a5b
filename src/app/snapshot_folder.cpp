#include "app/snapshot_folder.h"

#include <cstdlib>

namespace app {

namespace {
constexpr const char* PICTURES_FOLDER_VARIABLE = "XDG_PICTURES_DIR";
constexpr const char* DATA_SNAPSHOT_FOLDER = "screenshots";
}  // namespace

std::filesystem::path snapshotFolder(const std::optional<std::filesystem::path>& dataDir) {
    // A relative folder would land wherever the game was started from; the desktop never means that.
    if (const char* pictures = std::getenv(PICTURES_FOLDER_VARIABLE);
        pictures != nullptr && std::filesystem::path(pictures).is_absolute()) {
        return pictures;
    }
    return dataDir ? *dataDir / DATA_SNAPSHOT_FOLDER : std::filesystem::path();
}

}  // namespace app
