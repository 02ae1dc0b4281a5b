/*
 * Checks a pack as a whole: the names of its level files against the numbers the game will look
 * for, and every language file against the keys and lists the game reads. listPack has to run
 * first, because validatePack measures against its count and its sorted numbers; what the level
 * files contain is not looked at here. All helpers append to one Findings object, as errors or as
 * warnings, and go on after a fault, so one run can report many. Names are sorted before use,
 * which keeps the order of the report steady.
 */
#include "check/pack_validator.h"

#include "data/language_keys.h"
#include "data/level_controller.h"
#include "data/level_records_json.h"
#include "engine/json.h"
#include "engine/printable_text.h"
#include "engine/system_language.h"
#include "screens/level_select.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace check {

namespace {

using data::INTRODUCTION_KEY;
constexpr std::string_view CREDITS_LIBRARIES_KEY = "creditsLibraries";
// The game screen's corner: each a label with the mark its number takes.
constexpr std::array<std::string_view, 2> COUNTER_TEXT_KEYS = {"levelNumber", "stepsTaken"};
constexpr std::string_view NUMBER_MARK = "{0}";
constexpr std::string_view CHAPTERS_KEY = "chapters";
// A level number the game writes: decimal, no leading zero, small enough for an int.
constexpr std::size_t MAX_NUMBER_DIGITS = 9;

// Accepts just the spelling that std::to_string gives a positive number: "7" yields 7, while "",
// "0", "07" and "7a" yield nothing. The tests have to precede stoi, which would read "7a" as 7 and
// throw on an empty text; with at most nine digits the largest value is 999999999, which fits a
// 32-bit int.
std::optional<int> levelNumberOf(const std::string& stem) {
    if (stem.empty() || stem.size() > MAX_NUMBER_DIGITS || stem.front() == '0' ||
        !std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return std::stoi(stem);
}

using data::LevelController;

// The files the game counts under a folder, in order.
std::vector<std::string> sortedNames(engine::FolderListing listing) {
    std::sort(listing.names.begin(), listing.names.end());
    // A member of a parameter is not moved by a plain return, so without std::move the names would
    // be copied. The listing came in by value, which leaves the caller's own untouched by the
    // sorting and the move.
    return std::move(listing.names);
}

std::string inQuotes(std::string_view key) { return engine::quoteText(key, '"'); }

bool isGameKey(std::string_view key) {
    return key == INTRODUCTION_KEY || std::any_of(data::LANGUAGE_KEYS.begin(), data::LANGUAGE_KEYS.end(),
                                                  [key](const data::LanguageKey& known) { return known.name == key; });
}

// Each table entry points to a member of LanguageDO. A string member means that the key holds one
// text; a key of another type is left to the list checks.
bool isText(const data::LanguageKey& key) { return std::holds_alternative<std::string data::LanguageDO::*>(key.field); }

// Checks one language file and is meant for a single run. It writes into the findings it was given
// by reference, so those must outlive it.
class LanguageChecker {
public:
    // `englishLibraries`: the number of library lines of the English file, where it has them.
    LanguageChecker(std::string name, int levelCount, std::optional<std::size_t> englishLibraries, data::Findings& findings)
        : name_(std::move(name)), resource_(data::LevelController::languageResource(name_)), levelCount_(levelCount),
          englishLibraries_(englishLibraries), findings_(findings) {}

    void run(const engine::Resources& resources) {
        // Only a warning: the file is still checked in full, so its other faults show as well.
        if (!engine::isSystemLanguageName(name_)) {
            warn("no device reports the language " + inQuotes(name_) + ", so the game never reads this file");
        }
        engine::Json json;
        try {
            const std::optional<std::string> text = resources.text(resource_, data::LevelController::MAX_FILE_BYTES);
            if (!text) {
                fault("the file cannot be read");
                return;
            }
            json = engine::parseJson(resource_, *text);
        } catch (const engine::ContentFault& caught) {
            // The exception already carries a complete finding, so it is stored as it is and not
            // wrapped by fault.
            findings_.errors.push_back(caught.error());
            return;
        }
        // The checks below look up keys by name, so anything but an object ends the run here. Each
        // of them copes on its own with a key that is missing.
        if (!json.is_object()) {
            fault("a language file must be an object, not " + engine::describeJsonType(json));
            return;
        }
        checkIntroduction(json);
        checkRequiredKeys(json);
        checkEnglishShowsKeys(json);
        checkCounterMarks(json);
        checkLibraries(json);
        checkChapters(json);
        for (const auto& item : json.items()) {
            if (!isGameKey(item.key())) {
                warn("the key " + inQuotes(item.key()) + " is not one the game reads");
            }
        }
    }

private:
    void fault(std::string reason) { findings_.errors.push_back({resource_, {}, {}, {}, std::move(reason)}); }
    void warn(std::string reason) { findings_.warnings.push_back({resource_, {}, {}, {}, std::move(reason)}); }

    void checkIntroduction(const engine::Json& json) {
        const auto entries = json.find(std::string(INTRODUCTION_KEY));
        if (entries == json.end()) {
            fault("the key " + inQuotes(INTRODUCTION_KEY) + " is missing");
            return;
        }
        if (!entries->is_array()) {
            fault("key " + inQuotes(INTRODUCTION_KEY) + " has the wrong type (" + engine::describeJsonType(*entries) + ")");
            return;
        }
        for (std::size_t k = 0; k < entries->size(); ++k) {
            if (auto entryFault = data::introductionEntryFault(*entries, k)) {
                fault(std::move(*entryFault));
            }
        }
        // Only too few entries are an error: with 12 levels, 10 entries are faulted, while 12 or
        // 15 pass. This is tested apart from the entries themselves, so a short list with a bad
        // entry gets both faults.
        if (static_cast<int>(entries->size()) < levelCount_) {
            fault("it has " + std::to_string(entries->size()) + " introduction entries, fewer than the " +
                  std::to_string(levelCount_) + " levels; an entry may be empty, but it must be there");
        }
    }

    void checkText(const engine::Json& json, std::string_view key) {
        const auto found = json.find(std::string(key));
        if (found == json.end()) {
            fault("the key " + inQuotes(key) + " is missing");
        } else if (!found->is_string()) {
            fault("key " + inQuotes(key) + " has the wrong type (" + engine::describeJsonType(*found) + ")");
        }
    }

    void checkRequiredKeys(const engine::Json& json) {
        // Every required key goes through checkText, so an entry marked Required must hold a
        // single text. One that holds a list would be faulted here for its type.
        for (const data::LanguageKey& key : data::LANGUAGE_KEYS) {
            if (key.need == data::KeyNeed::Required) {
                checkText(json, key.name);
            }
        }
    }

    void checkCounterMarks(const engine::Json& json) {
        for (std::string_view key : COUNTER_TEXT_KEYS) {
            const auto found = json.find(std::string(key));
            // A key that is absent or holds no text is passed over without a word; this check
            // speaks only of a text that is there but lacks the mark.
            if (found != json.end() && found->is_string() &&
                found->get<std::string>().find(NUMBER_MARK) == std::string::npos) {
                warn("the key " + inQuotes(key) + " has no " + inQuotes(NUMBER_MARK) +
                     " for its number, which then follows the words");
            }
        }
    }

    bool isEnglish() const { return name_ == data::LevelController::FALLBACK_LANGUAGE; }

    // The texts a file may leave out: those it has are checked, those it leaves out are one line.
    // The lists are checked entry by entry below.
    void checkEnglishShowsKeys(const engine::Json& json) {
        std::string missing;
        std::size_t count = 0;
        for (const data::LanguageKey& key : data::LANGUAGE_KEYS) {
            if (key.need != data::KeyNeed::EnglishShows) {
                continue;
            }
            if (!json.contains(std::string(key.name))) {
                // The old value of count decides on the comma, so the first key goes without one.
                // The same count then picks singular or plural for the single warning below.
                missing += (count++ == 0 ? "" : ", ") + inQuotes(key.name);
            } else if (isText(key)) {
                checkText(json, key.name);
            }
        }
        if (count > 0) {
            warn(std::string(count == 1 ? "the key " : "the keys ") + missing + (count == 1 ? " is" : " are") +
                 " missing" + (isEnglish() ? ", and English is every language's fallback" : ", so the English texts show instead"));
        }
    }

    // The list of texts under `key`, each entry faulted by `entry` and its number where it is no
    // text; nothing where the key is missing or holds no list.
    const engine::Json* textList(const engine::Json& json, std::string_view key, std::string_view entry) {
        const auto lines = json.find(std::string(key));
        if (lines == json.end()) {
            return nullptr;
        }
        if (!lines->is_array()) {
            fault("key " + inQuotes(key) + " has the wrong type (" + engine::describeJsonType(*lines) + ")");
            return nullptr;
        }
        for (std::size_t k = 0; k < lines->size(); ++k) {
            // A bad entry is faulted but does not end the loop. Entries are numbered from 0 in the
            // message, so the first line of a list is number 0.
            if (!(*lines)[k].is_string()) {
                fault(std::string(entry) + " " + std::to_string(k) + " must be a text, not " +
                      engine::describeJsonType((*lines)[k]));
            }
        }
        // Points into `json`, so it is good only while that document lives. It is returned even
        // when entries were faulted, which lets the callers still compare the length.
        return &*lines;
    }

    void checkLibraries(const engine::Json& json) {
        const engine::Json* lines = textList(json, CREDITS_LIBRARIES_KEY, "library line");
        if (lines == nullptr) {
            return;
        }
        // The comparison needs a known English count and a file other than English. Without the
        // count nothing is said, since there is nothing to match.
        if (englishLibraries_ && !isEnglish() && lines->size() != *englishLibraries_) {
            warn("it has " + std::to_string(lines->size()) + (lines->size() == 1 ? " library line" : " library lines") +
                 ", English " +
                 std::to_string(*englishLibraries_) + "; each line names one library, so the two must match");
        }
    }

    // A list that names some chapters but not all leaves the later ones unnamed, which is a slip.
    void checkChapters(const engine::Json& json) {
        const std::size_t wanted = static_cast<std::size_t>(screens::chapterCount(levelCount_));
        const engine::Json* names = textList(json, CHAPTERS_KEY, "chapter name");
        // A missing list gives no warning here, and names beyond the wanted number are accepted.
        // Only a list that stops early is reported, an empty one included.
        if (names != nullptr && names->size() < wanted) {
            warn("it names " + std::to_string(names->size()) + " of the " + std::to_string(wanted) +
                 " chapters that the " + std::to_string(levelCount_) + " levels fill, so the others have no name");
        }
    }

    // Must stay declared before resource_: members are initialised in this order, and resource_ is
    // built from name_ because the constructor's parameter has been moved from by then.
    std::string name_;
    std::string resource_;
    int levelCount_ = 0;
    std::optional<std::size_t> englishLibraries_;
    data::Findings& findings_;
};

// How many library lines the English file gives the credits, when it is sound enough to say.
std::optional<std::size_t> englishLibraryLines(const engine::Resources& resources) {
    const std::string resource = data::LevelController::languageResource(data::LevelController::FALLBACK_LANGUAGE);
    // A file that is absent, broken or without the list gives nullopt and not 0, so that the other
    // languages are not compared with a count that does not exist.
    try {
        const std::optional<std::string> text = resources.text(resource);
        if (!text) {
            return std::nullopt;
        }
        const engine::Json json = engine::parseJson(resource, *text);
        // Only an object has keys to find, so for any other document the end iterator stands for
        // "not found" and a single test serves both cases.
        const auto lines = json.is_object() ? json.find(std::string(CREDITS_LIBRARIES_KEY)) : json.end();
        if (lines != json.end() && lines->is_array()) {
            return lines->size();
        }
    } catch (const engine::ContentFault&) {
        // English's own checker reports the fault.
    }
    return std::nullopt;
}

// Entries the game passes over although they are named like level files, and entries it could not
// look at.
void checkNotFiles(const engine::FolderListing& listing, data::Findings& findings) {
    // Copied because the listing is const and the names are put in order for the report.
    std::vector<std::string> names = listing.notFiles;
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        findings.errors.push_back({"Levels/" + name, {}, {}, {}, "not a file, so the game does not count it as a level"});
    }
}

void addListingFaults(const engine::FolderListing& listing, data::Findings& findings) {
    findings.errors.insert(findings.errors.end(), listing.faults.begin(), listing.faults.end());
}

// Compares two views of the folder: how many files the game counts, and which numbers their names
// give. With files 1, 2 and 5 the count is 3, so level 3 is reported as missing and level 5 as
// beyond the count. A file with another name raises the count as well: beside 1 and 2 it makes the
// game look for a level 3.
void checkNumbering(const PackContents& contents, const std::vector<std::string>& names, data::Findings& findings) {
    if (contents.levelCount == 0) {
        findings.errors.push_back({"Levels", {}, {}, {}, "the folder has no level file, so the game has nothing to play"});
    }
    for (const std::string& name : names) {
        if (!levelNumberOf(name)) {
            findings.errors.push_back({"Levels/" + name, {}, {}, {},
                                       "the game counts this file as a level, but no level number names it"});
        }
    }
    // binary_search needs ascending numbers, the order in which listPack leaves them.
    const auto has = [&](int number) {
        return std::binary_search(contents.numbered.begin(), contents.numbered.end(), number);
    };
    const std::string count = std::to_string(contents.levelCount);
    for (int number = 1; number <= contents.levelCount; ++number) {
        if (!has(number)) {
            findings.errors.push_back({data::LevelController::levelResource(number), {}, {}, {},
                                       "no such level file; the game counts " + count + " level files and so looks for 1 to " + count});
        }
    }
    for (int number : contents.numbered) {
        if (number > contents.levelCount) {
            findings.errors.push_back({data::LevelController::levelResource(number), {}, {}, {},
                                       "beyond the " + count + " level files the game counts, so it is never played"});
        }
    }
}

}  // namespace

PackContents listPack(const engine::Resources& resources) {
    PackContents contents;
    const std::vector<std::string> names = sortedNames(resources.list(LevelController::LEVELS_FOLDER));
    // Counts all names, also those that give no number, so the count can exceed the size of
    // `numbered`. checkNumbering works from that difference.
    contents.levelCount = static_cast<int>(names.size());
    for (const std::string& name : names) {
        if (const auto number = levelNumberOf(name)) {
            contents.numbered.push_back(*number);
        }
    }
    // The names were sorted as text, where "10" comes before "2", so the numbers need sorting
    // again by value.
    std::sort(contents.numbered.begin(), contents.numbered.end());
    return contents;
}

data::Findings validatePack(const engine::Resources& resources, const PackContents& contents) {
    data::Findings findings;
    // The folder is listed a second time because the faults and the entries that are no files are
    // not among the things listPack filled in.
    const engine::FolderListing levels = resources.list(LevelController::LEVELS_FOLDER);
    addListingFaults(levels, findings);
    checkNotFiles(levels, findings);
    checkNumbering(contents, sortedNames(levels), findings);
    const engine::FolderListing languageListing = resources.list(LevelController::LANGUAGES_FOLDER);
    addListingFaults(languageListing, findings);
    const std::vector<std::string> languages = sortedNames(languageListing);
    const std::string fallback(data::LevelController::FALLBACK_LANGUAGE);
    // A missing English file is one error among others: the remaining languages are still checked,
    // only without a count of library lines to compare with.
    if (std::find(languages.begin(), languages.end(), fallback) == languages.end()) {
        findings.errors.push_back({data::LevelController::languageResource(fallback), {}, {}, {},
                                   "no such language file; it is the fallback of every language"});
    }
    // Read once before the loop, so that a language sorted ahead of English, such as Danish, is
    // compared with the same number as those after it.
    const std::optional<std::size_t> englishLibraries = englishLibraryLines(resources);
    for (const std::string& name : languages) {
        // Each file gets a checker of its own, and all of them append to the same findings, which
        // thus follow the sorted order of the names.
        LanguageChecker(name, contents.levelCount, englishLibraries, findings).run(resources);
    }
    return findings;
}

}  // namespace check
