#pragma once
// What the station's program runs in on the real clock: Qt's application
// with the station's look, the one event loop bound to Qt's loop, the serial
// controls on real devices, the renderer and the printer. The program and
// the live benchmark's station process both stand on it.
#include <QApplication>

#include "gui/font_preparation.h"
#include "gui/loop_driver.h"
#include "gui/renderer.h"
#include "platform/event_loop.h"

namespace le::gui {

class StationHost {
public:
    // argc and argv as given to main: Qt takes its own options out of them.
    StationHost(int& argc, char** argv);
    ~StationHost();
    StationHost(const StationHost&) = delete;
    StationHost& operator=(const StationHost&) = delete;

    QApplication& app() { return app_; }
    EventLoop& loop() { return loop_; }
    QtLoopDriver& driver() { return driver_; }
    Renderer& renderer() { return renderer_; }

private:
    static int& beforeQt(int& argc);  // what must be set before the application is made

    FontPreparation fonts_;  // begins before the application is made
    QApplication app_;
    EventLoop loop_{EventLoop::Mode::Real};
    QtLoopDriver driver_;
    Renderer renderer_;
};

}  // namespace le::gui
