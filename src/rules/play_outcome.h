#pragma once
// How the level in play stands: still played, won, or lost. The rules record it where a level is
// decided; the checker's replay and the tests read it instead of listening for sounds or log lines.

#include <cstdint>

namespace rules {

enum class PlayOutcome : std::uint8_t { Playing, Won, Lost };

}  // namespace rules
