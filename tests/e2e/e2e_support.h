#pragma once
// Real-time test support: one Qt application for the process, an EventLoop
// on the real clock pumping Qt's events, bounded waits and a throw-away
// station home.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QCoreApplication>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/paths.h"
#include "platform/serial_device.h"

namespace le::e2e {

// The longest a real-time test waits for what it expects. Only a program
// that does not do it ever waits this long; a loaded machine and the
// sanitizers only make it come later.
constexpr long long kPatienceMs = 30000;

inline QCoreApplication& qtApp() {
    static int argc = 1;
    static char name[] = "test_e2e";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app =
        QCoreApplication::instance() ? QCoreApplication::instance() : new QCoreApplication(argc, argv);
    return *app;
}

// The station's loop on the real clock; waiting hands the time to Qt, which
// serves the serial devices.
struct RealLoop {
    RealLoop() {
        qtApp();
        EventLoop::setCurrent(&loop);
        loop.hostPump = [](long long maxWaitMs) {
            if (maxWaitMs <= 0) {
                QCoreApplication::processEvents();
                return;
            }
            QTimer wake;
            wake.setSingleShot(true);
            wake.start(static_cast<int>(maxWaitMs));
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        };
    }
    // Runs the loop until done() holds or timeoutMs have passed; true when
    // done() holds.
    bool waitFor(const std::function<bool()>& done, long long timeoutMs) {
        const long long deadline = loop.nowMs() + timeoutMs;
        loop.runUntil([&] { return done() || loop.nowMs() >= deadline; });
        return done();
    }
    EventLoop loop{EventLoop::Mode::Real};
};

// LE_STATION_HOME pointed at a new temporary folder, put back and removed
// at the end.
struct TempHome {
    TempHome() {
        if (const char* old = std::getenv("LE_STATION_HOME")) old_ = old;
        std::string tmpl = (fs::temp_directory_path() / "le-e2e-XXXXXX").string();
        if (::mkdtemp(tmpl.data())) path = tmpl;
        ::setenv("LE_STATION_HOME", path.c_str(), 1);
        setDriveCRoot({});
    }
    ~TempHome() {
        if (old_) ::setenv("LE_STATION_HOME", old_->c_str(), 1);
        else ::unsetenv("LE_STATION_HOME");
        setDriveCRoot({});
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    // Makes COM port n lead to the given device.
    void linkPort(int n, const std::string& device) const {
        fs::create_directories(path / "ports");
        fs::create_symlink(device, path / "ports" / ("COM" + std::to_string(n)));
    }
    fs::path path;

private:
    std::optional<std::string> old_;
};

// The station as le-station runs it from its program folder C:\Station:
// that folder as the current one, no message box left from an earlier
// test, the serial controls on the real devices.
inline void prepareRealStation() {
    std::filesystem::create_directories(driveCRoot() / "Station");
    setCurrentDirectory("C:\\Station");
    Dialogs::instance().reset();
    installRealSerialBackends();
}

}  // namespace le::e2e
