#pragma once
// The player's own levels: one level file each, "levels/<name>.json" in the data folder beside
// the progress, written as atomically as the progress is and read back by the level file's rules.

#include "data/level_do.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Log;
}

namespace data {

class MyLevels {
public:
    static constexpr std::string_view FOLDER_NAME = "levels";
    static constexpr std::string_view FILE_ENDING = ".json";
    // A level being written is this file beside it until it is whole; the list never shows one.
    static constexpr std::string_view TEMPORARY_ENDING = ".json.tmp";
    // Bytes of a name: far more than a list's line shows, and far less than a file name may have.
    static constexpr std::size_t MAX_NAME_BYTES = 64;
    // Files the list reads at most: a folder someone filled keeps the game's start short.
    static constexpr std::size_t MAX_LEVELS = 1000;

    struct Entry {
        std::string name;
        // Nothing for a damaged file: `fault` says what is wrong with it, in one line.
        std::optional<LevelDO> level;
        std::string fault;
        // The disk refused the level's file: it is kept in memory only, for this run.
        bool refused = false;
    };

    // With no folder the levels live in memory only. The folder is read at once; each damaged file
    // is one log line.
    MyLevels(std::optional<std::filesystem::path> dataDir, engine::Log& log);

    // Sorted by name; damaged files among them.
    const std::vector<Entry>& entries() const { return entries_; }
    const Entry* find(std::string_view name) const;

    // Why `name` cannot name a level (its file would leave the folder, hide, or not be a name a
    // person reads), or nothing.
    static std::optional<std::string> nameFault(std::string_view name);

    // Each gives why it did nothing (a bad or taken name, no such level), else nothing. A disk
    // that refuses a write keeps the level in memory, marks it, and is said once in the log; a
    // file already there is replaced whole or not at all, never cut short.
    std::optional<std::string> keep(std::string_view name, const LevelDO& level);
    std::optional<std::string> rename(std::string_view from, std::string_view to);
    std::optional<std::string> duplicate(std::string_view from, std::string_view to);
    std::optional<std::string> remove(std::string_view name);

    // Whether some write has failed in this run (the player is told once).
    bool diskRefused() const { return diskRefused_; }

private:
    void load();
    Entry readEntry(const std::filesystem::path& file, std::string name) const;
    std::filesystem::path fileOf(std::string_view name) const;
    // Writes the entry's level to its file; false when the disk refused it (said once).
    bool write(const Entry& entry);
    void place(Entry entry);
    Entry* findEntry(std::string_view name);
    std::optional<std::string> newNameFault(std::string_view name) const;

    std::optional<std::filesystem::path> folder_;
    engine::Log& log_;
    std::vector<Entry> entries_;
    bool diskRefused_ = false;
};

}  // namespace data
