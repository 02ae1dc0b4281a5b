/*
 * Finds the content behind a resource path in one of three places: a level held in memory, a level
 * pack, or the content root. The level in memory is asked first and answers for the "Levels/"
 * paths alone, without touching the disk. For other paths rootFor picks the folder, fileOf adds
 * the extension, and text() lets has() vet the path before it reads. Listing a folder gathers its
 * faults beside the names, so one bad entry does not hide the rest.
 */
#include "engine/resources.h"

#include "engine/content_error.h"
#include "engine/file_text.h"

namespace engine {

namespace {
constexpr std::string_view RESOURCE_EXTENSION = ".json";

// A pack always brings its levels; its languages only when it has a Languages folder.
bool belongsToLevelPack(const std::filesystem::path& pack, std::string_view path) {
    // There is no falling back: a level the pack lacks is absent, even if the content root has one
    // of that name.
    if (path.starts_with("Levels/")) {
        return true;
    }
    // With an error code, a folder that cannot be examined counts as absent and the languages come
    // from the content root.
    std::error_code error;
    return path.starts_with("Languages/") && std::filesystem::is_directory(pack / "Languages", error);
}

}  // namespace

bool isSafeResourcePath(std::string_view path) {
    // A backslash separates folders on Windows, and a zero byte would end the path early in a
    // system call.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    while (start <= path.size()) {
        // The last part has no slash after it, so npos is brought down to the path's size. "a/.."
        // gives "a", then "..", and is refused; the empty part after the slash of "Levels/"
        // passes, as folder paths need.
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

Resources Resources::withPlayedLevel(std::filesystem::path contentRoot, std::string playedLevel) {
    Resources resources(std::move(contentRoot));
    resources.playedLevel_ = std::move(playedLevel);
    return resources;
}

std::filesystem::path Resources::rootFor(std::string_view path) const {
    return levelPack_ && belongsToLevelPack(*levelPack_, path) ? *levelPack_ : contentRoot_;
}

// Checks neither the path nor the file, so callers that open the result vet the path first. The
// extension is appended as text, not swapped in, so a dot in a name survives: "Levels/1.5" becomes
// "Levels/1.5.json".
std::filesystem::path Resources::fileOf(std::string_view path) const {
    if (playedLevel_ && path.starts_with("Levels/")) {
        return PLAYED_LEVEL_PLACE;
    }
    return rootFor(path) / (std::string(path) + std::string(RESOURCE_EXTENSION));
}

bool Resources::has(std::string_view path) const {
    if (playedLevel_ && path.starts_with("Levels/")) {
        return path == PLAYED_LEVEL;
    }
    std::error_code error;
    // The path is vetted before the disk is asked, and a failed query answers false instead of
    // throwing.
    return isSafeResourcePath(path) && std::filesystem::is_regular_file(fileOf(path), error);
}

std::optional<std::string> Resources::text(std::string_view path, std::uintmax_t maxBytes) const {
    if (playedLevel_ && path.starts_with("Levels/")) {
        if (path != PLAYED_LEVEL) {
            return std::nullopt;
        }
        // The level in memory obeys the same limit as a file; exactly `maxBytes` bytes still pass.
        if (playedLevel_->size() > maxBytes) {
            throw ContentFault(ContentError{std::string(path), std::nullopt, std::nullopt, {},
                                            "the level has " + std::to_string(playedLevel_->size()) +
                                                " bytes; it may have at most " + std::to_string(maxBytes)});
        }
        return playedLevel_;
    }
    // Turns away unsafe paths before any read, and makes a folder bearing the file's name an
    // absent resource, not a fault.
    if (!has(path)) {
        return std::nullopt;
    }
    FileText file = readFileText(fileOf(path), maxBytes);
    if (file.outcome == FileText::Outcome::TooLarge) {
        throw ContentFault(ContentError{std::string(path), std::nullopt, std::nullopt, {},
                                        "the file has " + std::to_string(file.size) + " bytes; it may have at most " +
                                            std::to_string(maxBytes)});
    }
    if (file.outcome == FileText::Outcome::Unreadable) {
        throw ContentFault(ContentError{std::string(path), std::nullopt, std::nullopt, {},
                                        "the file cannot be read (" + std::generic_category().message(file.error) + ")"});
    }
    // The file may have gone since has() looked, as the two are separate steps; an outcome other
    // than those above counts as no resource.
    if (file.outcome != FileText::Outcome::Read) {
        return std::nullopt;
    }
    // A member of a local is not moved implicitly; without std::move the whole text would be
    // copied.
    return std::move(file.text);
}

// Drops the listing's faults: a folder that cannot be opened counts 0, just like an empty one.
int Resources::count(std::string_view folder) const { return static_cast<int>(list(folder).names.size()); }

FolderListing Resources::list(std::string_view folder) const {
    FolderListing listing;
    if (playedLevel_ && folder.starts_with("Levels")) {
        // Cuts "Levels/1" down to "1", the form in which files are listed.
        listing.names.emplace_back(PLAYED_LEVEL.substr(PLAYED_LEVEL.find('/') + 1));
        return listing;
    }
    if (!isSafeResourcePath(folder)) {
        return listing;
    }
    // Without its end slash the name joins cleanly with an entry in a fault: "Levels/3.json", not
    // "Levels//3.json".
    const std::string name = folder.ends_with('/') ? std::string(folder.substr(0, folder.size() - 1)) : std::string(folder);
    const auto fault = [&listing, &name](const std::string& entry, const std::error_code& error, std::string_view what) {
        listing.faults.push_back({entry.empty() ? name : name + "/" + entry, {}, {}, {},
                                  std::string(what) + " (" + error.message() + ")"});
    };
    std::error_code error;
    // rootFor gets the folder as passed, not the trimmed name, because it matches the pack's
    // folders with their slash.
    std::filesystem::directory_iterator entries(rootFor(folder) / name, error);
    if (error) {
        fault({}, error, "the folder cannot be read");
        return listing;
    }
    // Stepping with an error code, never with ++: an entry that cannot be looked at must not end
    // the listing, nor throw out of it.
    for (; entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        if (error) {
            fault({}, error, "the folder cannot be read to its end");
            break;
        }
        const std::filesystem::path& path = entries->path();
        // Only the last ending counts: "3.json" is kept, "3.json.bak" is passed over without a
        // fault.
        if (path.extension() != RESOURCE_EXTENSION) {
            continue;
        }
        std::error_code kindError;
        // Follows links, so a link to a regular file is listed, under the link's own name.
        const std::filesystem::file_status status = entries->status(kindError);
        // A link to nothing is no file, as the game has always passed it over.
        if (kindError && status.type() != std::filesystem::file_type::not_found) {
            fault(path.filename().string(), kindError, "cannot tell what this entry is, so it is not counted");
        } else if (std::filesystem::is_regular_file(status)) {
            listing.names.push_back(path.stem().string());
        } else {
            // A link to nothing ends up here too, beside folders and pipes.
            listing.notFiles.push_back(path.stem().string());
        }
    }
    return listing;
}

}  // namespace engine
