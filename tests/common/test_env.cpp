// Environment every test program starts with: Qt without a display, and
// where the built programs are (for the tests that start them).
#include <cstdlib>

namespace {
struct TestEnvironment {
    TestEnvironment() {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        setenv("LE_STATION_BUILD_DIR", LE_STATION_BUILD_DIR, 0);
    }
} const testEnvironment;
}  // namespace
