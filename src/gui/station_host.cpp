#include "gui/station_host.h"

#include "gui/print_sink.h"
#include "gui/qt_convert.h"
#include "platform/serial_device.h"

namespace le::gui {

int& StationHost::beforeQt(int& argc) {
    QtLoopDriver::preferPlainDispatcher();
    return argc;
}

StationHost::StationHost(int& argc, char** argv)
    : app_(beforeQt(argc), argv), driver_((EventLoop::setCurrent(&loop_), loop_)) {
    fonts_.applicationMade();
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setFont(defaultFont());
    // The station decides when it ends (its main window's close box asks).
    QApplication::setQuitOnLastWindowClosed(false);
    installRealSerialBackends();
    installPrintSink();
    // The first window's text waits for the font configuration rather than
    // reading it a second time.
    renderer_.beforeFirstWindow = [this] { fonts_.awaitConfiguration(); };
}

StationHost::~StationHost() { fonts_.finish(); }

}  // namespace le::gui
