/*
 * Fills level and language records from parsed JSON, field by field, and throws
 * engine::ContentFault at the first value that does not fit. The array and position keys looked up
 * here may be absent, in which case the record keeps what it held before; callers rely on this to
 * read a language over a base. Faults start without a resource name, and a cell's fault gains its
 * row on the way out through the level reader. After a throw the record may be partly filled, so
 * it should be dropped.
 */
#include "data/level_records_json.h"

#include "data/language_keys.h"

#include <string>

namespace data {

namespace {

// Called first by each reader here, so that the key lookups after it always work on an object.
void requireObject(const engine::Json& json, std::string_view what) {
    if (!json.is_object()) {
        throw engine::ContentFault(engine::ContentError{
            {}, {}, {}, {}, std::string(what) + " must be an object, not " + engine::describeJsonType(json)});
    }
}

}  // namespace

// `entries` must be an array and `k` below its size, since the index is not checked here.
std::optional<std::string> introductionEntryFault(const engine::Json& entries, std::size_t k) {
    const engine::Json& entry = entries[k];
    if (entry.is_string()) {
        return std::nullopt;
    }
    return "introduction entry " + std::to_string(k) + " (level " + std::to_string(k + 1) + ") must be a text, not " +
           engine::describeJsonType(entry);
}

void from_json(const engine::Json& json, PlatformPosition& position) {
    requireObject(json, "\"position\"");
    engine::readField(json, "x", position.x, "position");
    engine::readField(json, "y", position.y, "position");
    engine::readField(json, "z", position.z, "position");
}

void from_json(const engine::Json& json, LevelRowDO& row) {
    requireObject(json, "a level row");
    const auto cells = json.find("row");
    // Not a fault: the level reader passes a fresh row, which then simply stays empty.
    if (cells == json.end()) {
        return;
    }
    if (!cells->is_array()) {
        throw engine::ContentFault(engine::ContentError{
            {}, {}, {}, {}, "key \"row\" has the wrong type (" + engine::describeJsonType(*cells) + ")"});
    }
    // The cells replace what the row held instead of being appended to it.
    row.row.clear();
    for (std::size_t i = 0; i < cells->size(); ++i) {
        const engine::Json& cell = (*cells)[i];
        if (!cell.is_string()) {
            // Only the column is known at this depth; the level reader adds the row.
            throw engine::ContentFault(engine::ContentError{{}, {}, static_cast<int>(i), cell.dump(),
                                                            "a cell code must be a text, not " +
                                                                engine::describeJsonType(cell)});
        }
        row.row.push_back(cell.get<std::string>());
    }
}

void from_json(const engine::Json& json, LevelDO& level) {
    requireObject(json, "a level file");
    engine::readField(json, "levelNumber", level.levelNumber);
    if (const auto rows = json.find("level"); rows != json.end()) {
        if (!rows->is_array()) {
            throw engine::ContentFault(engine::ContentError{
                {}, {}, {}, {}, "key \"level\" has the wrong type (" + engine::describeJsonType(*rows) + ")"});
        }
        level.level.clear();
        for (std::size_t n = 0; n < rows->size(); ++n) {
            LevelRowDO row;
            try {
                from_json((*rows)[n], row);
            } catch (engine::ContentFault& fault) {
                // The copy keeps the column and text already found. A number in the third cell of
                // the fifth row arrives with column 2 and leaves with row 4 as well.
                engine::ContentError error = fault.error();
                error.row = static_cast<int>(n);
                throw engine::ContentFault(error);
            }
            level.level.push_back(std::move(row));
        }
    }
    engine::readField(json, "width", level.width);
    engine::readField(json, "height", level.height);
    engine::readField(json, "rotationY", level.rotationY);
    if (const auto position = json.find("position"); position != json.end()) {
        from_json(*position, level.position);
    }
    engine::readField(json, "dieCount", level.dieCount);
    engine::readField(json, "finishCount", level.finishCount);
}

void from_json(const engine::Json& json, LanguageDO& language) {
    requireObject(json, "a language file");
    if (const auto entries = json.find(std::string(INTRODUCTION_KEY)); entries != json.end()) {
        if (!entries->is_array()) {
            throw engine::ContentFault(engine::ContentError{{}, {}, {}, {},
                                                            "key \"" + std::string(INTRODUCTION_KEY) + "\" has the wrong type (" +
                                                                engine::describeJsonType(*entries) + ")"});
        }
        // The list is replaced as a whole, unlike the single texts: if the base has 10 entries and
        // this file has 8, the result has 8, with none taken over from the base.
        language.introduction.clear();
        for (std::size_t k = 0; k < entries->size(); ++k) {
            if (const auto fault = introductionEntryFault(*entries, k)) {
                throw engine::ContentFault(engine::ContentError{{}, {}, {}, {}, *fault});
            }
            language.introduction.push_back((*entries)[k].get<std::string>());
        }
    }
    for (const LanguageKey& key : LANGUAGE_KEYS) {
        // The visit recovers the concrete member pointer type behind each key, so readField gets
        // the field itself with its real type.
        std::visit([&](auto member) { engine::readField(json, key.name, language.*member); }, key.field);
    }
}

}  // namespace data
