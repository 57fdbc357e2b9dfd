// Built into every executable of the AddressSanitizer build.
//
// The sanitizer runtime of GCC 12 misreads some dynamic TLS blocks (those
// that happen to start 16 bytes into a page) as carrying an old glibc header,
// and LeakSanitizer then crashes scanning the bogus range when the process
// exits. The GL driver's thread-local data lands there now and then, so the
// runtime is told not to track dynamic TLS; leaks are still checked, and
// ASAN_OPTIONS in the environment can still set anything else.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
