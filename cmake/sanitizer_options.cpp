// Run-time options of the sanitizer build (LE_SANITIZE), compiled into every
// program and test program: the first finding ends the program with an
// error, and the leak checker reads the project's suppressions.
extern "C" {

const char* __asan_default_options() { return "halt_on_error=1:abort_on_error=0:detect_leaks=1"; }

const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }

const char* __lsan_default_options() { return "suppressions=" LE_LSAN_SUPPRESSIONS ":print_suppressions=0"; }

}
