// Run-time options of the sanitized build, compiled into every program the tests start, so that
// each way of starting one (CTest listing a program's tests, a fixture, the client) gets them.
extern "C" {
// A report ends the program, and with it the test that caused it.
const char *__asan_default_options() {
    return "halt_on_error=1:detect_leaks=0";
}
const char *__ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1";
}
}
