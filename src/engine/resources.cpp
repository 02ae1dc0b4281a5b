/*
 * Maps resource paths to .json files and reads them. Every lookup picks its root through rootFor,
 * so a level pack replaces whole folders and a resource absent from the pack is not looked for in
 * the content root. has, text and count check the path before touching the disk; fileOf does not.
 */
#include "engine/resources.h"

#include "engine/content_error.h"
#include "engine/file_text.h"

namespace engine {

namespace {
constexpr std::string_view RESOURCE_EXTENSION = ".json";

// A pack always brings its levels; its languages only when it has a Languages folder.
bool belongsToLevelPack(const std::filesystem::path& pack, std::string_view path) {
    if (path.starts_with("Levels/")) {
        return true;
    }
    std::error_code error;
    return path.starts_with("Languages/") && std::filesystem::is_directory(pack / "Languages", error);
}

}  // namespace

// Checks the path part by part, so "a/../b" is refused while "a..b" passes. Empty parts are
// allowed, which lets count take "Levels/".
bool isSafeResourcePath(std::string_view path) {
    // A leading slash would make the path join discard the root, and a NUL would cut the name
    // short in the system call.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part == "." || part == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

Resources::Resources(std::filesystem::path contentRoot, std::optional<std::filesystem::path> levelPack)
    : contentRoot_(std::move(contentRoot)), levelPack_(std::move(levelPack)) {}

std::filesystem::path Resources::rootFor(std::string_view path) const {
    return levelPack_ && belongsToLevelPack(*levelPack_, path) ? *levelPack_ : contentRoot_;
}

std::filesystem::path Resources::fileOf(std::string_view path) const {
    // The ending is appended to the string, not set with replace_extension, so "Prefabs/a.b"
    // becomes a.b.json and keeps its own dot.
    return rootFor(path) / (std::string(path) + std::string(RESOURCE_EXTENSION));
}

bool Resources::has(std::string_view path) const {
    std::error_code error;
    return isSafeResourcePath(path) && std::filesystem::is_regular_file(fileOf(path), error);
}

std::optional<std::string> Resources::text(std::string_view path, std::uintmax_t maxBytes) const {
    if (!has(path)) {
        return std::nullopt;
    }
    FileText file = readFileText(fileOf(path), maxBytes);
    // Thrown, not returned as nothing, so a caller can tell an oversized resource from an absent
    // one.
    if (file.outcome == FileText::Outcome::TooLarge) {
        throw ContentFault(ContentError{std::string(path), std::nullopt, std::nullopt, {},
                                        "the file has " + std::to_string(file.size) + " bytes; it may have at most " +
                                            std::to_string(maxBytes)});
    }
    // The file may have vanished since has() looked, or may not be readable; both count as no
    // resource.
    if (file.outcome != FileText::Outcome::Read) {
        return std::nullopt;
    }
    return std::move(file.text);
}

int Resources::count(std::string_view folder) const {
    if (!isSafeResourcePath(folder)) {
        return 0;
    }
    // The pack's prefixes include the slash, so a folder must be passed as "Levels/" to be counted
    // in the pack.
    const std::filesystem::path directory = rootFor(folder) / std::string(folder);
    std::error_code error;
    int found = 0;
    // A folder that cannot be opened gives an empty iteration, hence a count of 0. Subfolders are
    // not entered.
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        if (entry.is_regular_file() && entry.path().extension() == RESOURCE_EXTENSION) {
            ++found;
        }
    }
    return found;
}

}  // namespace engine
