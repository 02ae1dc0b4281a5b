/*
 * Holds a list of named levels in memory and mirrors each change to one file per level, when there
 * is a folder to mirror to. At construction the folder is scanned and each level file read becomes
 * an entry, with a level or with the text of its fault. The changing methods check names first,
 * then touch the disk, then the list. A failed rename or removal on disk returns before the list
 * changes, while a failed write still keeps the level in the list, marked as refused.
 */
#include "data/my_levels.h"

#include "data/level_controller.h"
#include "data/level_file_text.h"
#include "engine/content_error.h"
#include "engine/durable_write.h"
#include "engine/file_text.h"
#include "engine/log.h"
#include "engine/printable_text.h"
#include "engine/utf8.h"

#include <algorithm>
#include <utility>

namespace data {

namespace {

constexpr std::string_view LOG_PREFIX = "levels: ";

std::string quoted(std::string_view name) { return engine::quoteText(name, '"'); }

bool isThere(const std::filesystem::path& path) {
    std::error_code error;
    // The link itself is looked at, not its target, so a dangling link counts as there. So does a
    // path whose status cannot be found out: only a clear "not found" gives false.
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
}

// A listed file's name without its ending, or nothing for what is no level's file.
std::optional<std::string> levelFileStem(const std::string& fileName) {
    // "3.json" gives "3"; ".json" alone has no name left and gives nothing. A temporary file ends
    // in ".tmp" and so fails the first test.
    if (!fileName.ends_with(MyLevels::FILE_ENDING) || fileName.size() == MyLevels::FILE_ENDING.size()) {
        return std::nullopt;
    }
    return fileName.substr(0, fileName.size() - MyLevels::FILE_ENDING.size());
}

}  // namespace

// With no data folder folder_ stays empty, and that alone is what the other methods test before
// going near the disk.
MyLevels::MyLevels(std::optional<std::filesystem::path> dataDir, engine::Log& log) : log_(log) {
    if (dataDir) {
        folder_ = *dataDir / FOLDER_NAME;
    }
    load();
}

// Used both for names asked for and for names found on disk. The empty test comes first because
// front() and back() below need at least one character.
std::optional<std::string> MyLevels::nameFault(std::string_view name) {
    if (name.empty()) {
        return "a level needs a name";
    }
    if (name.size() > MAX_NAME_BYTES) {
        return "a level's name has at most " + std::to_string(MAX_NAME_BYTES) + " bytes, not " + std::to_string(name.size());
    }
    if (name.front() == '.' || name.front() == ' ' || name.back() == ' ') {
        return quoted(name) + " begins with a dot or a space or ends with a space";
    }
    for (std::size_t at = 0; at < name.size();) {
        const engine::Utf8Char character = engine::decodeUtf8At(name, at);
        // A length of 0 marks bytes that do not decode. Returning here also keeps the loop from
        // standing still, since it moves on by that length.
        if (character.length == 0) {
            return quoted(name) + " is not UTF-8 text";
        }
        const char32_t c = character.codePoint;
        // Control characters, path separators and the characters Windows forbids in file names are
        // refused on every platform.
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' ||
            c == '<' || c == '>' || c == '|') {
            return quoted(name) + " holds " + quoted(name.substr(at, character.length)) + ", which a level's name may not";
        }
        at += character.length;
    }
    return std::nullopt;
}

// The pointer leads into the vector, so it holds only until an entry is next added or removed.
const MyLevels::Entry* MyLevels::find(std::string_view name) const {
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.name == name; });
    return found == entries_.end() ? nullptr : &*found;
}

MyLevels::Entry* MyLevels::findEntry(std::string_view name) { return const_cast<Entry*>(std::as_const(*this).find(name)); }

// Needs folder_ to be set; each caller tests it first.
std::filesystem::path MyLevels::fileOf(std::string_view name) const { return *folder_ / (std::string(name) + std::string(FILE_ENDING)); }

// Does not throw for a content fault: each check that fails fills in the entry's fault and returns
// it with no level, so one bad file cannot stop the others from loading.
MyLevels::Entry MyLevels::readEntry(const std::filesystem::path& file, std::string name) const {
    Entry entry;
    entry.name = std::move(name);
    const std::string resource = std::string(FOLDER_NAME) + "/" + file.filename().string();
    const auto damaged = [&](std::string reason) {
        entry.fault = engine::ContentError{resource, {}, {}, {}, std::move(reason)}.describe();
        return entry;
    };
    if (const auto fault = nameFault(entry.name)) {
        return damaged("not a name a level may have: " + *fault);
    }
    std::error_code error;
    // Links are not followed, so a link to a level file is refused just as a directory is.
    if (std::filesystem::symlink_status(file, error).type() != std::filesystem::file_type::regular) {
        return damaged("not a file");
    }
    const engine::FileText read = engine::readFileText(file, LevelController::MAX_FILE_BYTES);
    if (read.outcome == engine::FileText::Outcome::TooLarge) {
        return damaged("the file has " + std::to_string(read.size) + " bytes; it may have at most " +
                       std::to_string(LevelController::MAX_FILE_BYTES));
    }
    if (read.outcome != engine::FileText::Outcome::Read) {
        return damaged("the file cannot be read");
    }
    try {
        entry.level = LevelController::levelFromText(resource, read.text);
    } catch (const engine::ContentFault& fault) {
        entry.fault = fault.error().describe();
    }
    return entry;
}

void MyLevels::load() {
    if (!folder_) {
        return;
    }
    std::error_code error;
    std::vector<std::filesystem::path> files;
    bool tooMany = false;
    // When the folder cannot be opened, as when it does not exist yet, the iterator starts at its
    // end and the list stays empty.
    for (const auto& item : std::filesystem::directory_iterator(*folder_, error)) {
        if (!levelFileStem(item.path().filename().string())) {
            continue;
        }
        // Tested before adding, so exactly MAX_LEVELS files are no excess; one more level file
        // sets the flag and ends the scan.
        if (files.size() == MAX_LEVELS) {
            tooMany = true;
            break;
        }
        files.push_back(item.path());
    }
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        Entry entry = readEntry(file, *levelFileStem(file.filename().string()));
        if (!entry.level) {
            log_.write(std::string(LOG_PREFIX) + entry.fault);
        }
        // A damaged file is listed too, so its name stays taken and it can still be renamed or
        // removed.
        entries_.push_back(std::move(entry));
    }
    if (tooMany) {
        log_.write(std::string(LOG_PREFIX) + folder_->string() + " holds more than " + std::to_string(MAX_LEVELS) +
                   " levels; the first " + std::to_string(MAX_LEVELS) + " by name are listed");
    }
}

// The entry must hold a level, as it is dereferenced without a test. With no folder nothing is
// written and that counts as success, so such entries are never marked as refused.
bool MyLevels::write(const Entry& entry) {
    if (!folder_) {
        return true;
    }
    std::error_code error;
    std::filesystem::create_directories(*folder_, error);
    const std::filesystem::path file = fileOf(entry.name);
    // The text goes to a second file in the same folder, then takes the real name in one rename; a
    // failed write leaves the earlier file as it was.
    const std::filesystem::path temporary = *folder_ / (entry.name + std::string(TEMPORARY_ENDING));
    std::optional<std::string> failure = engine::writeDurably(temporary, levelFileText(*entry.level));
    if (!failure) {
        std::filesystem::rename(temporary, file, error);
        if (error) {
            // The message is put together before the clean-up, because remove overwrites error.
            failure = "cannot rename " + temporary.string() + " to " + file.string() + ": " + error.message();
            std::filesystem::remove(temporary, error);
        }
    }
    if (!failure) {
        engine::syncDirectory(*folder_);
        return true;
    }
    if (!diskRefused_) {
        log_.write(std::string(LOG_PREFIX) + *failure + "; the level is kept until the game closes");
    }
    diskRefused_ = true;
    return false;
}

void MyLevels::place(Entry entry) {
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), entry.name,
                                     [](const Entry& one, const std::string& name) { return one.name < name; });
    // "b" goes in front of "c" and after "a". The insertion may move the whole vector, so pointers
    // to entries must not be used afterwards.
    entries_.insert(at, std::move(entry));
}

std::optional<std::string> MyLevels::newNameFault(std::string_view name) const {
    if (auto fault = nameFault(name)) {
        return fault;
    }
    // The disk is asked as well as the list, since a file may be there that the list lacks, such
    // as one past MAX_LEVELS or one added after loading.
    if (find(name) != nullptr || (folder_ && isThere(fileOf(name)))) {
        return "there is a level named " + quoted(name) + " already";
    }
    return std::nullopt;
}

// An existing level of this name is replaced without a question. A refused write is no fault here:
// the result is still nothing, and the entry's refused flag tells of it.
std::optional<std::string> MyLevels::keep(std::string_view name, const LevelDO& level) {
    if (auto fault = nameFault(name)) {
        return fault;
    }
    Entry entry;
    entry.name = std::string(name);
    entry.level = level;
    entry.refused = !write(entry);
    if (Entry* kept = findEntry(name)) {
        *kept = std::move(entry);
    } else {
        place(std::move(entry));
    }
    return std::nullopt;
}

std::optional<std::string> MyLevels::rename(std::string_view from, std::string_view to) {
    Entry* entry = findEntry(from);
    if (entry == nullptr) {
        return "there is no level named " + quoted(from);
    }
    if (auto fault = newNameFault(to)) {
        return fault;
    }
    Entry renamed = *entry;
    renamed.name = std::string(to);
    // Moving the file needs no level, so a damaged one can be renamed as well. An entry without a
    // file gets a fresh try at writing under its new name, if it holds a level.
    if (folder_ && isThere(fileOf(from))) {
        std::error_code error;
        std::filesystem::rename(fileOf(from), fileOf(to), error);
        if (error) {
            return "cannot rename " + fileOf(from).string() + " to " + fileOf(to).string() + ": " + error.message();
        }
        engine::syncDirectory(*folder_);
    } else if (renamed.level) {
        renamed.refused = !write(renamed);
    }
    // The position comes from the pointer, so the old entry has to go before place inserts and may
    // move the vector.
    entries_.erase(entries_.begin() + (entry - entries_.data()));
    place(std::move(renamed));
    return std::nullopt;
}

std::optional<std::string> MyLevels::duplicate(std::string_view from, std::string_view to) {
    const Entry* entry = find(from);
    if (entry == nullptr) {
        return "there is no level named " + quoted(from);
    }
    if (!entry->level) {
        return quoted(from) + " is damaged: " + entry->fault;
    }
    // The target must be free, because keep would replace a level already there.
    if (auto fault = newNameFault(to)) {
        return fault;
    }
    // Copied out of the list first, so that keep is not handed a reference into the vector it
    // changes.
    const LevelDO level = *entry->level;
    return keep(to, level);
}

std::optional<std::string> MyLevels::remove(std::string_view name) {
    Entry* entry = findEntry(name);
    if (entry == nullptr) {
        return "there is no level named " + quoted(name);
    }
    // An entry without a file, such as one the disk refused, is just dropped from the list.
    if (folder_ && isThere(fileOf(name))) {
        std::error_code error;
        std::filesystem::remove(fileOf(name), error);
        if (error) {
            return "cannot remove " + fileOf(name).string() + ": " + error.message();
        }
        engine::syncDirectory(*folder_);
    }
    entries_.erase(entries_.begin() + (entry - entries_.data()));
    return std::nullopt;
}

}  // namespace data
