/*
 * Turns the argument strings into an Options record, or throws an OptionsError at the first thing
 * wrong. parseOptions walks the arguments once, and an option that takes a value moves the walk
 * past it; the small parsers judge numbers and name the option in their messages. Options that
 * exclude or need one another are judged only after the walk, so their order on the command line
 * does not matter. Files, folders and level numbers are just recorded here; runCommandLine checks
 * later that they exist.
 */
#include "app/options.h"

#include "engine/printable_text.h"
#include "engine/system_language.h"

#include <charconv>
#include <cmath>

namespace app {

namespace {

// The icon sizes a desktop asks for lie between these.
constexpr int SMALLEST_ICON = 16;
// Checked in parseOptions, with a message of its own.
constexpr int LARGEST_ICON = 1024;

// The largest picture a window or a screenshot may have a side of: 8192x8192 at four bytes a pixel
// is already 256 MB for each copy of the frame.
constexpr int LARGEST_WINDOW_SIDE = 8192;

// The whole text must be the number. For "12x" the parse stops at the x, short of the end, and is
// refused; empty text, a leading space or plus sign, and a number too large for T fail in
// from_chars. An unsigned T takes no minus sign either.
template <class T>
T parseWhole(const std::string& option, const std::string& text, T minimum) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < minimum) {
        throw OptionsError(option + ": " + engine::quoteText(text) + " is not a whole number of at least " +
                           std::to_string(minimum));
    }
    return value;
}

// The minimum is judged first, by parseWhole, so each bound has its own message: for a window side
// from 64 to 8192, 63 is "not a whole number of at least 64" and 8193 is "above the most allowed".
template <class T>
T parseBounded(const std::string& option, const std::string& text, T minimum, T maximum) {
    const T value = parseWhole<T>(option, text, minimum);
    if (value > maximum) {
        throw OptionsError(option + ": " + std::to_string(value) + " is above the most allowed, " +
                           std::to_string(maximum));
    }
    return value;
}

// The count of characters used shows trailing text: "1/60" is read as 1 with one of four
// characters used, so it is refused and must be written as a decimal such as 0.0167. The range
// test also needs isfinite because stof reads "nan" and "inf". Text that stof itself rejects by
// throwing ends at the same message as the rest.
float parseSeconds(const std::string& option, const std::string& text) {
    try {
        std::size_t used = 0;
        const float value = std::stof(text, &used);
        if (used == text.size() && std::isfinite(value) && value > 0.0f && value <= 1.0f) {
            return value;
        }
    } catch (const std::exception&) {
    }
    throw OptionsError(option + ": " + engine::quoteText(text) + " is not a number of seconds above 0 and at most 1");
}

// Splits at the first x: "1280x720" gives 1280 and 720. A second x stays in the height's text, and
// a missing side leaves an empty text, so parseBounded refuses both.
void parseSize(const std::string& text, Options& options) {
    const auto x = text.find('x');
    if (x == std::string::npos) {
        throw OptionsError("--size: " + engine::quoteText(text) + " is not of the form WIDTHxHEIGHT");
    }
    options.width = parseBounded<int>("--size", text.substr(0, x), 64, LARGEST_WINDOW_SIDE);
    options.height = parseBounded<int>("--size", text.substr(x + 1), 64, LARGEST_WINDOW_SIDE);
}

}  // namespace

// Nothing ties this text to the chain of comparisons in parseOptions, so a new option must be
// added in both, and a changed default or limit kept in step here.
std::string usage() {
    return "usage: stepfall [options]\n"
           "  --headless            run without a window or audio device, printing the log\n"
           "  --frames N            frames to run (after the script's last event); headless default 1,\n"
           "                        a window runs until it is closed\n"
           "  --dt SECONDS          the fixed frame time, default 1/60 headless and measured in a window\n"
           "  --content DIR         a level pack: a folder with Levels/ and optionally Languages/\n"
           "  --data-dir DIR        where progress and settings are kept\n"
           "  --language NAME       the texts' language (German, arabic, ar, ...), instead of the system's\n"
           "  --level N             start straight in level N\n"
           "  --play CODE|FILE      play a level's share code or a level file at once, before the lobby;\n"
           "                        its win is kept for this run only\n"
           "  --edit [FILE]         open the level editor at once, on a level file of up to 12x12 cells\n"
           "                        or on an empty board\n"
           "  --preview N           show level N's board in the preview scene\n"
           "  --no-players          with --preview: cubes only\n"
           "  --script FILE         timed input: '<frame> key left|right|up|down|select|undo|hint|restart|\n"
           "                        pause|redo|next-kind|previous-kind',\n"
           "                        '<frame> press X Y', '<frame> release X Y', '<frame> click NAME'\n"
           "  --trace               print 'trace <frame> <message>' for every named message and\n"
           "                        'hint <frame> <character> <direction|wait>' for every hint shown\n"
           "  --print-board         print the board at the end of the run\n"
           "  --size WxH            window size, default 1280x720\n"
           "  --screenshot FILE     save a PNG of frame --at and exit\n"
           "  --at FRAME            the frame of --screenshot\n"
           "  --offscreen           render without showing a window\n"
           "  --seed N              seed of the random numbers\n"
           "  --render-icon SIZE FILE  draw the game's icon, SIZE pixels square, into a PNG file\n"
           "  --version             print the version and exit\n"
           "  --help                print this help and exit\n";
}

// Of a value given twice the last one stays: "--level 2 --level 5" starts level 5.
Options parseOptions(const std::vector<std::string>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Advances the loop's own index, so each call uses up one argument. The next argument is
        // taken whatever it looks like: "--script --trace" names a script file called --trace. The
        // reference points into arguments and stays valid for the whole walk.
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) {
                throw OptionsError(option + ": a value is missing");
            }
            return arguments[++i];
        };
        if (option == "--headless") {
            options.headless = true;
        } else if (option == "--frames") {
            // Zero passes here, because whether it makes sense depends on --script, which may come
            // later. framesGiven tells a given number from the default.
            options.frames = parseBounded<std::uint64_t>(option, value(), 0, MAX_RUN_FRAMES);
            options.framesGiven = true;
        } else if (option == "--dt") {
            options.dt = parseSeconds(option, value());
            options.dtGiven = true;
        } else if (option == "--content") {
            options.content = value();
        } else if (option == "--data-dir") {
            options.dataDir = value();
        } else if (option == "--language") {
            const std::string& given = value();
            // The name the lookup returns is stored, not the text as typed, so a code and a full
            // name can lead to the same setting.
            const std::optional<std::string> name = engine::languageNamed(given);
            if (!name) {
                throw OptionsError("--language: " + engine::quoteText(given) +
                                   " is not a language name or code (English, german, ar, ...)");
            }
            options.language = *name;
        } else if (option == "--level") {
            options.level = parseWhole<std::int32_t>(option, value(), 1);
        } else if (option == "--play") {
            options.play = value();
        } else if (option == "--edit") {
            options.edit = true;
            // The file is optional, so the next argument is taken only if it does not start with
            // two dashes: "--edit --trace" opens an empty board, "--edit my.txt" that file. A name
            // with a single dash counts as a file.
            if (i + 1 < arguments.size() && !arguments[i + 1].starts_with("--")) {
                options.editFile = arguments[++i];
            }
        } else if (option == "--preview") {
            options.preview = parseWhole<std::int32_t>(option, value(), 1);
        } else if (option == "--no-players") {
            options.noPlayers = true;
        } else if (option == "--script") {
            options.script = value();
        } else if (option == "--trace") {
            options.trace = true;
        } else if (option == "--print-board") {
            options.printBoard = true;
        } else if (option == "--size") {
            parseSize(value(), options);
            options.sizeGiven = true;
        } else if (option == "--screenshot") {
            options.screenshot = value();
        } else if (option == "--at") {
            options.screenshotFrame = parseBounded<std::uint64_t>(option, value(), 0, MAX_RUN_FRAMES);
        } else if (option == "--offscreen") {
            options.offscreen = true;
        } else if (option == "--seed") {
            // Read as 32 bits without a sign, so 4294967295 is the largest seed taken and anything
            // above it is refused.
            options.seed = parseWhole<std::uint32_t>(option, value(), 0);
        } else if (option == "--render-icon") {
            const int size = parseWhole<int>(option, value(), SMALLEST_ICON);
            if (size > LARGEST_ICON) {
                throw OptionsError(option + ": " + std::to_string(size) + " is above the largest icon, " +
                                   std::to_string(LARGEST_ICON));
            }
            options.iconSize = size;
            // The second value of the same option. Size and file are set together or the call
            // throws, and runCommandLine relies on that when it reads the file.
            options.iconFile = value();
        } else if (option == "--help" || option == "-h") {
            // Does not end the walk: a wrong argument after --help, or a forbidden pair of
            // options, still makes the call fail.
            options.help = true;
        } else if (option == "--version") {
            options.version = true;
        } else {
            throw OptionsError(option + ": unknown option (see --help)");
        }
    }
    if (options.level && options.preview) {
        throw OptionsError("--level and --preview cannot be used together");
    }
    // Must be judged before runCommandLine sets level for --play, as the two would then look like
    // a clash.
    if (options.play && (options.level || options.preview || options.content)) {
        throw OptionsError("--play brings its own level: no --level, --preview or --content beside it");
    }
    // A level pack is allowed beside the editor, unlike beside --play.
    if (options.edit && (options.level || options.preview || options.play)) {
        throw OptionsError("--edit opens the editor: no --level, --preview or --play beside it");
    }
    if (options.noPlayers && !options.preview) {
        throw OptionsError("--no-players goes with --preview");
    }
    if (options.headless && options.screenshot) {
        throw OptionsError("--screenshot: a headless run draws no picture (use --offscreen)");
    }
    // With a script, 0 is accepted, since the frames are counted after its last event. Only a
    // number that was given is judged, never the default.
    if (options.framesGiven && options.frames == 0 && !options.script) {
        throw OptionsError("--frames: 0 runs no frame; without a --script give at least 1");
    }
    return options;
}

}  // namespace app
