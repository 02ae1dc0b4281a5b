#include "engine/prefs_store.h"

#include "engine/log.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {

bool writeAll(int fd, const std::string& data) {
    std::size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes the file under a temporary name and flushes it to the disk, so that the rename that
// follows swaps in a complete file or nothing.
bool writeDurably(const std::filesystem::path& file, const std::string& data) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    const bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

void syncDirectory(const std::filesystem::path& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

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

void PrefsStore::setInt(std::string_view key, std::int32_t value) {
    values_.insert_or_assign(std::string(key), value);
    if (!save() && !reportedWriteFailure_) {
        reportedWriteFailure_ = true;
        log_.write("prefs: cannot write " + (*dataDir_ / FILE_NAME).string() +
                   "; settings and progress are kept in memory until the game ends");
    }
}

std::optional<std::map<std::string, std::int32_t, std::less<>>> PrefsStore::readFile(
    const std::filesystem::path& file) const {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
    if (!document.is_object()) {
        return std::nullopt;
    }
    std::map<std::string, std::int32_t, std::less<>> values;
    for (const auto& [key, value] : document.items()) {
        if (!value.is_number_integer()) {
            return std::nullopt;
        }
        values.emplace(key, value.get<std::int32_t>());
    }
    return values;
}

void PrefsStore::load() {
    if (!dataDir_) {
        return;
    }
    const std::filesystem::path file = *dataDir_ / FILE_NAME;
    const std::filesystem::path backup = *dataDir_ / BACKUP_NAME;
    std::error_code error;
    const bool fileExists = std::filesystem::exists(file, error);
    const bool backupExists = std::filesystem::exists(backup, error);
    if (!fileExists && !backupExists) {
        return;
    }
    if (auto values = readFile(file)) {
        values_ = std::move(*values);
        return;
    }
    if (auto values = readFile(backup)) {
        values_ = std::move(*values);
        if (fileExists) {
            // Set the damaged file aside so that the next save does not rotate it over the good backup.
            std::filesystem::rename(file, *dataDir_ / "prefs.json.damaged", error);
            log_.write("prefs: " + file.string() + " is damaged; restored from " + backup.string());
        }
        return;
    }
    log_.write("prefs: " + file.string() + " and its backup are damaged; starting with empty settings");
}

bool PrefsStore::save() const {
    if (!dataDir_) {
        return true;
    }
    std::error_code error;
    std::filesystem::create_directories(*dataDir_, error);
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        document[key] = value;
    }
    const std::filesystem::path file = *dataDir_ / FILE_NAME;
    const std::filesystem::path backup = *dataDir_ / BACKUP_NAME;
    const std::filesystem::path temporary = *dataDir_ / "prefs.json.tmp";
    if (!writeDurably(temporary, document.dump(2) + "\n")) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    // The previous file becomes the backup; a crash between the two renames leaves the backup,
    // which load() falls back to.
    if (std::filesystem::exists(file, error)) {
        std::filesystem::rename(file, backup, error);
        if (error) {
            return false;
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (error) {
        return false;
    }
    syncDirectory(*dataDir_);
    return true;
}

}  // namespace engine
