#pragma once
// The version both programs print for --version: the project's, as the build gives it.

#include <string_view>

namespace app {

std::string_view programVersion();

}  // namespace app
