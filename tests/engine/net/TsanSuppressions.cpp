// The loopback server's library is built without the thread sanitizer; the races it reports
// inside its own worker threads (chunk buffers shared between them) are not ours to fix.
// The sanitizer's runtime asks for this hook; other builds never call it.
extern "C" const char* __tsan_default_suppressions();
extern "C" const char* __tsan_default_suppressions() {
    return "race:libcpp-httplib.so\n";
}
