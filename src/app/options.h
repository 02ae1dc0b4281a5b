#pragma once
// The command line of `stepfall`, parsed into one record.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

// The most frames a run, a screenshot's frame or a script's event may name: over four months at 60
// frames a second, and far from what a frame count can hold when added up.
constexpr std::uint64_t MAX_RUN_FRAMES = 1'000'000'000;

struct Options {
    bool headless = false;
    // Frames to run: without a script the whole run, with one the frames after its last event (0:
    // the script's events and no more).
    std::uint64_t frames = 1;
    // A window runs until it is closed unless --frames was given.
    bool framesGiven = false;
    float dt = 1.0f / 60.0f;
    // A window steps by the measured frame time unless --dt was given (or a screenshot is taken).
    bool dtGiven = false;
    std::optional<std::filesystem::path> content;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::string> language;
    std::optional<std::int32_t> level;
    // --play CODE|FILE: a share code or a level file, played at once as the run's only level.
    std::optional<std::string> play;
    // --edit [FILE]: the level editor at once, on a level file (one of My levels or any) or empty.
    bool edit = false;
    std::optional<std::filesystem::path> editFile;
    // The text of --edit's file once the command line has checked that the editor can hold it.
    std::optional<std::string> editText;
    std::optional<std::filesystem::path> script;
    bool trace = false;
    bool printBoard = false;
    std::optional<std::int32_t> preview;
    bool noPlayers = false;
    int width = 1280;
    int height = 720;
    // Without --size the game's window opens where the player left it last time.
    bool sizeGiven = false;
    std::optional<std::filesystem::path> screenshot;
    std::uint64_t screenshotFrame = 0;
    bool offscreen = false;
    std::uint32_t seed = 0x5eed5u;
    bool help = false;
    bool version = false;
    // --render-icon: draws the game's icon, SIZE pixels square, into a PNG file and exits.
    std::optional<int> iconSize;
    std::optional<std::filesystem::path> iconFile;
};

class OptionsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws OptionsError naming the option that is wrong.
Options parseOptions(const std::vector<std::string>& arguments);

// The usage text printed by --help.
std::string usage();

}  // namespace app
