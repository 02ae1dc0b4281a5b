#pragma once
// What every fuzz target shares: the input as text, a scratch folder of its own, and the checks
// that turn a broken promise into a crash the fuzzer keeps.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

// No message is longer than this, whatever the input: offending text is quoted cut.
constexpr std::size_t MAX_LINE_BYTES = 4096;

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Stops the run (the fuzzer records the input) with `why` on stderr.
[[noreturn]] void fail(std::string_view why, std::string_view detail);

// A message must stay one line of bounded length.
void requireOneLine(std::string_view line);

// A folder of this process's own under the temporary directory, emptied for every input.
const std::filesystem::path& scratchFolder();
void emptyScratchFolder();

void writeFile(const std::filesystem::path& file, std::string_view text);

}  // namespace fuzz
