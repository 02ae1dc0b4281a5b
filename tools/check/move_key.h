#pragma once
// The arrow key of a script that asks for a step in a direction.

#include "app/script.h"
#include "solver/direction.h"

namespace check {

app::ScriptKey keyOf(solver::Direction direction);

}  // namespace check
