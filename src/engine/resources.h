#pragma once
// Content by resource path ("Levels/3", "Languages/German", "Prefabs/o") under a content root.
// A level pack may take the place of the game's own levels and languages, and so may one level
// held in memory (a level handed on by its code, played without being saved anywhere).

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content_error.h"

namespace engine {

// What a folder holds as resources, and what of it could not be looked at.
struct FolderListing {
    // The resource names (without the extension) of the regular files, in no particular order.
    std::vector<std::string> names;
    // Entries named like resources that are no regular file (a folder, a pipe), by name.
    std::vector<std::string> notFiles;
    // One per entry whose kind could not be found (a link that loops, a target that cannot be
    // reached) and for a folder that cannot be opened or read to its end; none of them is counted.
    std::vector<ContentError> faults;
};

class Resources {
public:
    static constexpr std::uintmax_t NO_SIZE_LIMIT = std::numeric_limits<std::uintmax_t>::max();

    explicit Resources(std::filesystem::path contentRoot, std::optional<std::filesystem::path> levelPack = {});
    // The levels are this one text alone, as "Levels/1"; the languages stay the content's.
    static Resources withPlayedLevel(std::filesystem::path contentRoot, std::string playedLevel);

    // The resource path of the level held in memory, and where messages say it comes from.
    static constexpr std::string_view PLAYED_LEVEL = "Levels/1";
    static constexpr std::string_view PLAYED_LEVEL_PLACE = "(the level played)";

    // The text of the resource, or nothing when there is no such resource (or the path is unsafe).
    // A file of more than `maxBytes`, or one that is there but cannot be read, throws a ContentFault
    // naming the resource (and, for the second, the system's reason).
    std::optional<std::string> text(std::string_view path, std::uintmax_t maxBytes = NO_SIZE_LIMIT) const;
    // Whether the resource is there (a readable file is not looked into).
    bool has(std::string_view path) const;
    // The number of resources directly under a folder path such as "Levels/".
    int count(std::string_view folder) const;
    // The resources directly under a folder path, and every fault met on the way; never throws.
    FolderListing list(std::string_view folder) const;
    // Where the resource's file is, for error messages and tools.
    std::filesystem::path fileOf(std::string_view path) const;

    const std::filesystem::path& contentRoot() const { return contentRoot_; }
    // Whether the levels are one level held in memory (withPlayedLevel).
    bool holdsPlayedLevel() const { return playedLevel_.has_value(); }
    bool hasLevelPack() const { return levelPack_.has_value(); }

private:
    std::filesystem::path rootFor(std::string_view path) const;

    std::filesystem::path contentRoot_;
    std::optional<std::filesystem::path> levelPack_;
    std::optional<std::string> playedLevel_;
};

// A resource path names a file inside the content: relative, no "." or ".." parts.
bool isSafeResourcePath(std::string_view path);

}  // namespace engine
