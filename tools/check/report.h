#pragma once
// The checker's report, as text for people and as one JSON document for tools.

#include "check/level_check.h"

#include <nlohmann/json.hpp>

#include <string>

namespace check {

std::string textReport(const CheckReport& report);
nlohmann::json jsonReport(const CheckReport& report);

}  // namespace check
