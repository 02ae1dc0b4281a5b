#pragma once
// A sound by name, with its length and whether its data is in memory.

#include <string>

namespace engine {

struct AudioClip {
    std::string name;
    // Seconds.
    float length = 0.0f;
    // The data is in memory and plays without a wait.
    bool loaded = false;
    // Loading has been asked for and is not done yet.
    bool loading = false;
};

}  // namespace engine
