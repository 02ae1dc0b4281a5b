// Allocations the leak checker must not blame on the game: libraries that keep what they set up
// once for the life of the process.
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions() {
    // fontconfig parses its configuration once and keeps parts of it unreachable.
    return "leak:libfontconfig.so\n";
}
