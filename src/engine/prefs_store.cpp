#include "engine/prefs_store.h"

#include "engine/durable_write.h"
#include "engine/file_lock.h"
#include "engine/file_text.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/printable_text.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

constexpr std::string_view LOG_PREFIX = "prefs: ";
constexpr int JSON_INDENT = 2;
// How many numbered names a file set aside may try before giving up.
constexpr int MAX_SET_ASIDE_NUMBER = 99;

// Does not follow links, so a dangling link still counts as there. A path that cannot be examined
// also counts, because only a definite "not found" frees a name.
bool isThere(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
}

bool isLink(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::symlink;
}

// A link to a folder is not a folder here: rename acts on the link itself, so it does not block a
// save.
bool isDirectory(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::directory;
}

// The value as a 32-bit whole number: an integer, or a number written with a zero fraction
// ("30.0"), as a hand or another program may write one.
std::optional<std::int32_t> wholeNumber(const Json& value) {
    if (value.is_number_integer()) {
        return rangeFault<std::int32_t>(value) ? std::nullopt : std::optional(value.get<std::int32_t>());
    }
    if (!value.is_number_float()) {
        return std::nullopt;
    }
    const double number = value.get<double>();
    if (std::trunc(number) != number || number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(number);
}

}  // namespace

// An empty XDG_DATA_HOME is treated like an unset one. Without HOME the path is relative to the
// working directory: ./.local/share/stepfall.
std::filesystem::path defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "stepfall";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : ".") / ".local" / "share" / "stepfall";
}

PrefsStore::PrefsStore(std::optional<std::filesystem::path> dataDir, Log& log)
    : dataDir_(std::move(dataDir)), log_(log) {
    load();
}

bool PrefsStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::int32_t PrefsStore::getInt(std::string_view key, std::int32_t fallback) const {
    const auto found = values_.find(key);
    return found != values_.end() ? found->second : fallback;
}

void PrefsStore::declare(const PrefsKeyRule& rule) {
    if (!rules_.declare(rule) || !dataDir_) {
        return;
    }
    for (auto entry = values_.begin(); entry != values_.end();) {
        const auto fault = changed_.contains(entry->first) ? std::nullopt : rules_.rangeFault(entry->first, entry->second);
        if (!fault) {
            ++entry;
            continue;
        }
        reportDropped(*dataDir_ / FILE_NAME, entry->first, "holds " + std::to_string(entry->second) + ", " + *fault);
        entry = values_.erase(entry);
    }
}

void PrefsStore::setInt(std::string_view key, std::int32_t value) {
    values_.insert_or_assign(std::string(key), value);
    changed_.emplace(key);
    if (const auto failure = save(); failure && !reportedWriteFailure_) {
        reportedWriteFailure_ = true;
        log_.write(std::string(LOG_PREFIX) + *failure + "; settings and progress are kept in memory until the game ends");
    }
}

PrefsStore::Reading PrefsStore::readFile(const std::filesystem::path& file) {
    Reading reading;
    const FileText read = readFileText(file, MAX_FILE_BYTES);
    switch (read.outcome) {
        case FileText::Outcome::Read: break;
        case FileText::Outcome::Missing: reading.missing = true; return reading;
        case FileText::Outcome::NotAFile: reading.fault = "not a file"; return reading;
        case FileText::Outcome::TooLarge:
            reading.fault = std::to_string(read.size) + " bytes, more than a settings file may have";
            return reading;
        case FileText::Outcome::Unreadable:
            // A link that leads round in a circle is something standing in the file's place, to
            // be set aside like any other; only a file itself may be one the game may not read.
            if (isLink(file)) {
                reading.fault = "a link that leads to nothing readable";
            } else {
                reading.unreadable = true;
                reading.fault = std::strerror(read.error);
            }
            return reading;
    }
    Json document;
    try {
        document = parseJson(file.filename().string(), read.text);
    } catch (const ContentFault& fault) {
        reading.fault = fault.error().reason;
        return reading;
    }
    if (!document.is_object()) {
        reading.fault = describeJsonType(document) + ", not an object";
        return reading;
    }
    Values values;
    for (const auto& [key, value] : document.items()) {
        const std::optional<std::int32_t> number = wholeNumber(value);
        if (!number) {
            reportDropped(file, key, "holds " + quoteText(value.dump()) + ", not a 32-bit whole number");
            continue;
        }
        if (const auto fault = rules_.rangeFault(key, *number)) {
            reportDropped(file, key, "holds " + std::to_string(*number) + ", " + *fault);
            continue;
        }
        values.insert_or_assign(key, *number);
    }
    reading.values = std::move(values);
    return reading;
}

void PrefsStore::reportDropped(const std::filesystem::path& file, const std::string& key, const std::string& why) {
    if (reportedKeys_.insert(key).second) {
        log_.write(std::string(LOG_PREFIX) + file.string() + ": " + quoteText(key) + " " + why +
                   "; that key is dropped and every other kept");
    }
}

// For prefs.json the names tried are prefs.json.damaged, then prefs.json.damaged.2 and so on up to
// .99.
std::optional<std::filesystem::path> PrefsStore::setAside(const std::filesystem::path& path, std::string& failure) const {
    for (int number = 1; number <= MAX_SET_ASIDE_NUMBER; ++number) {
        std::filesystem::path aside = path;
        aside += std::string(SET_ASIDE_ENDING) + (number == 1 ? "" : "." + std::to_string(number));
        // rename would silently replace an earlier file of that name, so taken names are skipped.
        if (isThere(aside)) {
            continue;
        }
        std::error_code error;
        std::filesystem::rename(path, aside, error);
        // Another number would hardly help when the rename itself fails, so the search ends here.
        if (error) {
            failure = error.message();
            return std::nullopt;
        }
        return aside;
    }
    failure = "every name up to " + std::string(SET_ASIDE_ENDING) + "." + std::to_string(MAX_SET_ASIDE_NUMBER) + " is taken";
    return std::nullopt;
}

std::string PrefsStore::setAsideNote(const std::filesystem::path& path) const {
    std::string failure;
    if (const auto aside = setAside(path, failure)) {
        return "set aside as " + aside->string();
    }
    return "it cannot be set aside (" + failure + ")";
}

void PrefsStore::load() {
    if (dataDir_) {
        values_ = readStored().values;
    }
}

PrefsStore::Stored PrefsStore::readStored() {
    const std::filesystem::path file = *dataDir_ / FILE_NAME;
    const std::filesystem::path backup = *dataDir_ / BACKUP_NAME;
    Reading main = readFile(file);
    if (main.values) {
        return {std::move(*main.values)};
    }
    Reading spare = readFile(backup);
    if (main.unreadable || spare.unreadable) {
        // No damage, only a file this game may not read (its mode, its owner): nothing is set aside
        // or written over, so whoever mends it finds the progress it holds.
        if (!reportedUnreadable_) {
            reportedUnreadable_ = true;
            const Reading& unreadable = main.unreadable ? main : spare;
            log_.write(std::string(LOG_PREFIX) + (main.unreadable ? file : backup).string() + " cannot be read (" +
                       unreadable.fault + "); the game plays on with its progress in memory and writes nothing over it");
        }
        return {spare.values.value_or(Values{}), false};
    }
    if (main.missing && !spare.values && spare.missing) {
        return {};
    }
    if (main.missing && spare.values) {
        // A crash between the two renames of a save leaves only the backup: that is no damage.
        return {std::move(*spare.values)};
    }
    // Whatever is damaged is set aside, so that the next save neither rotates it over a good backup
    // nor trips over it, and it stays for a person to look at.
    Stored stored;
    std::string line = std::string(LOG_PREFIX) + file.string();
    line += main.missing ? " is missing" : " is damaged (" + main.fault + "), " + setAsideNote(file);
    if (spare.values) {
        stored.values = std::move(*spare.values);
        line += "; restored from " + backup.string();
    } else if (spare.missing) {
        line += "; there is no backup, so the game is starting with empty settings";
    } else {
        line += (main.missing ? " and its backup " + backup.string() + " is damaged ("
                              : "; its backup " + backup.string() + " is damaged too (") +
                spare.fault + "), " + setAsideNote(backup) + "; starting with empty settings";
    }
    log_.write(line);
    return stored;
}

void PrefsStore::mergeWith(const Values& stored) {
    for (const auto& [key, value] : stored) {
        const auto ours = values_.find(key);
        if (ours == values_.end()) {
            values_.emplace(key, value);
        } else {
            ours->second = rules_.merge(key, ours->second, value, changed_.contains(key));
        }
    }
}

std::optional<std::string> PrefsStore::save() {
    if (!dataDir_) {
        return std::nullopt;
    }
    std::error_code error;
    std::filesystem::create_directories(*dataDir_, error);
    const std::filesystem::path file = *dataDir_ / FILE_NAME;
    const std::filesystem::path backup = *dataDir_ / BACKUP_NAME;
    const std::filesystem::path temporary = *dataDir_ / TEMPORARY_NAME;
    // Another game on the same folder may have saved since this one read it: under the lock, what
    // it stored is read again and merged in before anything is written. Where no lock can be had
    // (the browser, a file system that refuses locks) the merge still runs.
    const FileLock lock(*dataDir_ / LOCK_NAME);
    // A folder where one of the three files belongs would make every save fail from now on.
    for (const std::filesystem::path& path : std::array{temporary, file, backup}) {
        if (!isDirectory(path)) {
            continue;
        }
        std::string failure;
        const auto aside = setAside(path, failure);
        if (!aside) {
            return path.string() + " is a folder, not a file, and it cannot be set aside (" + failure + ")";
        }
        log_.write(std::string(LOG_PREFIX) + path.string() + " is a folder, not a file; set aside as " + aside->string());
    }
    const Stored stored = readStored();
    mergeWith(stored.values);
    if (!stored.writable) {
        return std::nullopt;
    }
    Json document = Json::object();
    for (const auto& [key, value] : values_) {
        document[key] = value;
    }
    if (auto failure = writeDurably(temporary, document.dump(JSON_INDENT) + "\n")) {
        return failure;
    }
    // The previous file becomes the backup; a crash between the two renames leaves the backup,
    // which load() falls back to.
    if (isThere(file)) {
        std::filesystem::rename(file, backup, error);
        if (error) {
            const std::string failure = "cannot rename " + file.string() + " to " + backup.string() + ": " + error.message();
            std::filesystem::remove(temporary, error);
            return failure;
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (error) {
        return "cannot rename " + temporary.string() + " to " + file.string() + ": " + error.message();
    }
    syncDirectory(*dataDir_);
    changed_.clear();
    return std::nullopt;
}

}  // namespace engine
