// The window cases' process ends without a leak check. Each case loads the GL driver with its
// window and unloads it when the window closes: what the driver keeps for its lifetime in its
// own globals is then reachable from nowhere and reads as lost, and its frames, in a library no
// longer mapped, match no suppression. Read in this binary, not from ASAN_OPTIONS, so the cases
// behave alike under ctest and when run by hand.
extern "C" int __lsan_is_turned_off();

extern "C" int __lsan_is_turned_off() { return 1; }
