#pragma once
// The persistent integer key-value store ("player.last.level", "MORVEK_SOUND", ...).
// Every write reaches the disk at once and atomically, keeping the previous file as a backup,
// so progress survives a crash at any moment.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Log;

class PrefsStore {
public:
    static constexpr std::string_view FILE_NAME = "prefs.json";
    static constexpr std::string_view BACKUP_NAME = "prefs.json.bak";
    static constexpr std::string_view TEMPORARY_NAME = "prefs.json.tmp";
    // A damaged file, or whatever stands where a file should, is renamed to its name with this
    // ending (and a number when that is taken), for a person to look at.
    static constexpr std::string_view SET_ASIDE_ENDING = ".damaged";
    // Far more than any settings file holds.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 1024 * 1024;

    // With no folder the store lives in memory only (tests, tools). A damaged file is set aside
    // and reported to `log`, which keeps the line until its first sink is attached.
    PrefsStore(std::optional<std::filesystem::path> dataDir, Log& log);

    bool hasKey(std::string_view key) const;
    // The stored value, or `fallback` when the key is absent.
    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
    void setInt(std::string_view key, std::int32_t value);

private:
    using Values = std::map<std::string, std::int32_t, std::less<>>;
    // The values of a file, or that there is no file, or why its values cannot be read.
    struct Reading {
        std::optional<Values> values;
        bool missing = false;
        std::string fault;
    };

    void load();
    Reading readFile(const std::filesystem::path& file) const;
    // Renames what stands at `path` out of its way: the new name, or nothing and why in `failure`.
    std::optional<std::filesystem::path> setAside(const std::filesystem::path& path, std::string& failure) const;
    // setAside for a message: "set aside as <name>" or "it cannot be set aside (<why>)".
    std::string setAsideNote(const std::filesystem::path& path) const;
    // Nothing when the values reached the disk, else what failed, naming the file.
    std::optional<std::string> save();

    std::optional<std::filesystem::path> dataDir_;
    Log& log_;
    Values values_;
    bool reportedWriteFailure_ = false;
};

// The data folder: $XDG_DATA_HOME/stepfall, else ~/.local/share/stepfall.
std::filesystem::path defaultDataDir();

}  // namespace engine
