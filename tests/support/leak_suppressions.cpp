// Allocations the leak checker must not blame on the game: libraries that keep what they set up
// once for the life of the process.
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions() {
    // fontconfig parses its configuration once and keeps parts of it unreachable; Mesa's software
    // rasteriser (the offscreen tests' GL) loses the sample buffer of each multisampled window.
    return "leak:libfontconfig.so\n"
           "leak:swrast_dri.so\n";
}
