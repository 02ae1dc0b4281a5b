#pragma once
// Counts the calls that ask the GL driver for something back (state, locations, statuses, pixels).
// In a browser each such call waits until the GPU has finished all that was asked of it before.
// The window binary's own definitions of those entry points count each call and hand it on to
// the driver, so every call of the renderer, which links against the driver, passes through them.

#include <cstdint>

namespace test {

// Read-backs since the process began.
std::uint64_t glReadBacks();

}  // namespace test
