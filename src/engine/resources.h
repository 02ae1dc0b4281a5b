#pragma once
// Content by resource path ("Levels/3", "Languages/German", "Prefabs/o") under a content root.
// A level pack may take the place of the game's own levels and languages.

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    static constexpr std::uintmax_t NO_SIZE_LIMIT = std::numeric_limits<std::uintmax_t>::max();

    explicit Resources(std::filesystem::path contentRoot, std::optional<std::filesystem::path> levelPack = {});

    // The text of the resource, or nothing when there is no such resource (or the path is unsafe).
    // A file of more than `maxBytes` is not read: that throws a ContentFault naming the resource.
    std::optional<std::string> text(std::string_view path, std::uintmax_t maxBytes = NO_SIZE_LIMIT) const;
    // Whether the resource is there (a readable file is not looked into).
    bool has(std::string_view path) const;
    // The number of resources directly under a folder path such as "Levels/".
    int count(std::string_view folder) const;
    // Where the resource's file is, for error messages and tools.
    std::filesystem::path fileOf(std::string_view path) const;

    const std::filesystem::path& contentRoot() const { return contentRoot_; }
    bool hasLevelPack() const { return levelPack_.has_value(); }

private:
    std::filesystem::path rootFor(std::string_view path) const;

    std::filesystem::path contentRoot_;
    std::optional<std::filesystem::path> levelPack_;
};

// A resource path names a file inside the content: relative, no "." or ".." parts.
bool isSafeResourcePath(std::string_view path);

}  // namespace engine
