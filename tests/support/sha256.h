#pragma once
// SHA-256 of a text, as lowercase hex: the tests' fingerprint of a level file, the same natively and
// under WebAssembly (where no system library is at hand).

#include <string>
#include <string_view>

namespace test {

std::string sha256Hex(std::string_view bytes);

}  // namespace test
