#pragma once
// How the level and language records are read from JSON.

#include "data/language_do.h"
#include "data/level_do.h"
#include "engine/json.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace data {

constexpr std::string_view INTRODUCTION_KEY = "introduction";

// Why entry `k` of the "introduction" array cannot be read ("introduction entry 2 (level 3) must
// be a text, not a number"), or nothing when it is a text.
std::optional<std::string> introductionEntryFault(const engine::Json& entries, std::size_t k);

void from_json(const engine::Json& json, PlatformPosition& position);
void from_json(const engine::Json& json, LevelRowDO& row);
void from_json(const engine::Json& json, LevelDO& level);
void from_json(const engine::Json& json, LanguageDO& language);

}  // namespace data
