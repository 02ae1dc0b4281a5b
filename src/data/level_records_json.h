#pragma once
// How the level and language records are read from JSON.

#include "data/language_do.h"
#include "data/level_do.h"
#include "engine/json.h"

namespace data {

void from_json(const engine::Json& json, PlatformPosition& position);
void from_json(const engine::Json& json, LevelRowDO& row);
void from_json(const engine::Json& json, LevelDO& level);
void from_json(const engine::Json& json, LanguageDO& language);

}  // namespace data
