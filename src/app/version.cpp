/*
 * Returns STEPFALL_VERSION as a view, without copying the text.
 */
#include "app/version.h"

namespace app {

std::string_view programVersion() { return STEPFALL_VERSION; }

}  // namespace app
