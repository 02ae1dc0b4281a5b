// How AddressSanitizer runs the tests, whatever ASAN_OPTIONS adds.
extern "C" const char* __asan_default_options();

extern "C" const char* __asan_default_options() {
    // The sanitizer runtime of GCC 13 and older guesses the bounds of each dynamic TLS block
    // from the page offset of its address: a block that malloc happens to place 16 bytes into a
    // page is taken for a glibc 2.19 one, and the two words before it (the allocator's own chunk
    // header) are read as its start and size. The leak checker then scans that made-up range and
    // dies ("Tracer caught signal 11") at the exit of a test that passed: now and then, wherever a
    // library loaded at run time (the GL driver) keeps thread-local data. Without the tracking the
    // blocks are ordinary heap, reached through the thread's TLS vector, and leaks are still found.
    return "intercept_tls_get_addr=0";
}
