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

    // With no folder the store lives in memory only (tests, tools).
    PrefsStore(std::optional<std::filesystem::path> dataDir, Log& log);

    bool hasKey(std::string_view key) const;
    // The stored value, or `fallback` when the key is absent.
    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
    void setInt(std::string_view key, std::int32_t value);

private:
    void load();
    std::optional<std::map<std::string, std::int32_t, std::less<>>> readFile(const std::filesystem::path& file) const;
    bool save() const;

    std::optional<std::filesystem::path> dataDir_;
    Log& log_;
    std::map<std::string, std::int32_t, std::less<>> values_;
    bool reportedWriteFailure_ = false;
};

// The data folder: $XDG_DATA_HOME/stepfall, else ~/.local/share/stepfall.
std::filesystem::path defaultDataDir();

}  // namespace engine
