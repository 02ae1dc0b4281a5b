#pragma once
// The persistent integer key-value store ("player.last.level", "MORVEK_SOUND", ...).
// Every write reaches the disk at once and atomically, keeping the previous file as a backup,
// so progress survives a crash at any moment; and it merges with what another game sharing the
// folder stored meanwhile, so neither game's progress is lost.

#include "engine/prefs_rules.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class Log;

class PrefsStore {
public:
    static constexpr std::string_view FILE_NAME = "prefs.json";
    static constexpr std::string_view BACKUP_NAME = "prefs.json.bak";
    static constexpr std::string_view TEMPORARY_NAME = "prefs.json.tmp";
    // Held while a save reads, merges and writes, so two games' saves take turns.
    static constexpr std::string_view LOCK_NAME = "prefs.json.lock";
    // A damaged file, or whatever stands where a file should, is renamed to its name with this
    // ending (and a number when that is taken), for a person to look at.
    static constexpr std::string_view SET_ASIDE_ENDING = ".damaged";
    // Far more than any settings file holds.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 1024 * 1024;

    // With no folder the store lives in memory only (tests, tools). A damaged file is set aside
    // and reported to `log`, which keeps the line until its first sink is attached; a value of the
    // wrong type costs its key alone, and a file that cannot be read is left as it is.
    PrefsStore(std::optional<std::filesystem::path> dataDir, Log& log);

    // How a key is read and merged (see prefs_rules.h). A value already read from the file that
    // the rule does not allow is dropped at once, with one line.
    void declare(const PrefsKeyRule& rule);

    bool hasKey(std::string_view key) const;
    // The stored value, or `fallback` when the key is absent.
    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
    void setInt(std::string_view key, std::int32_t value);

private:
    using Values = std::map<std::string, std::int32_t, std::less<>>;
    // The values of a file, or that there is no file, or that it cannot be read at all (which is
    // no damage: it is left alone), or why it is damaged.
    struct Reading {
        std::optional<Values> values;
        bool missing = false;
        bool unreadable = false;
        // Why the file cannot be read, or why it is damaged.
        std::string fault;
    };
    // What the folder holds: the file's values (or the backup's where the file is gone or damaged),
    // and whether it may be written over.
    struct Stored {
        Values values;
        bool writable = true;
    };

    void load();
    Stored readStored();
    Reading readFile(const std::filesystem::path& file);
    // One line, once a run for each key, saying why the file's value of `key` is dropped.
    void reportDropped(const std::filesystem::path& file, const std::string& key, const std::string& why);
    // This game's values joined with what another game stored meanwhile, by the keys' rules.
    void mergeWith(const Values& stored);
    // Renames what stands at `path` out of its way: the new name, or nothing and why in `failure`.
    std::optional<std::filesystem::path> setAside(const std::filesystem::path& path, std::string& failure) const;
    // setAside for a message: "set aside as <name>" or "it cannot be set aside (<why>)".
    std::string setAsideNote(const std::filesystem::path& path) const;
    // Nothing when the values reached the disk, or were kept from a file that cannot be read (said
    // once already); else what failed, naming the file.
    std::optional<std::string> save();

    std::optional<std::filesystem::path> dataDir_;
    Log& log_;
    PrefsRules rules_;
    Values values_;
    // The keys set since the values were last read from or written to the file: in a merge, these
    // are this game's newer settings.
    std::set<std::string, std::less<>> changed_;
    // Where each dropped key was reported, so a key a save reads again is not reported again.
    std::set<std::string, std::less<>> reportedKeys_;
    bool reportedWriteFailure_ = false;
    bool reportedUnreadable_ = false;
};

// The data folder: $XDG_DATA_HOME/stepfall, else ~/.local/share/stepfall.
std::filesystem::path defaultDataDir();

}  // namespace engine
