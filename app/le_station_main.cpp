// le-station: the control station on the real clock, its windows shown by the
// Qt renderer, its serial controls on real devices (COM port n is
// $LE_STATION_HOME/ports/COMn when that link exists, else /dev/ttyS<n-1>).
//
//   le-station [--quit-after SECONDS [--screenshot FILE]]
//   le-station --help | --version     (no display needed)
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include "gui/station_host.h"
#include "shell/log_form.h"
#include "station/station.h"

namespace {

struct Options {
    double quitAfterSeconds = -1;  // < 0: run until the program ends
    std::string screenshot;
    bool help = false;
    bool version = false;
};

#ifndef LE_STATION_VERSION
#define LE_STATION_VERSION "unknown"
#endif

const char* kUsage =
    "usage: le-station [--quit-after SECONDS [--screenshot FILE]]\n"
    "       le-station --help | --version\n"
    "  --quit-after SECONDS  quit after that many seconds\n"
    "  --screenshot FILE     save a picture of the main window as PNG in FILE\n"
    "                        just before quitting (needs --quit-after)\n"
    "  --help, -h            print this help and exit\n"
    "  --version             print the version and exit\n"
    "Drive C: is $LE_STATION_HOME/drive_c (default ~/.local/share/le-station/drive_c);\n"
    "COM port n is $LE_STATION_HOME/ports/COMn when that link exists, else /dev/ttyS<n-1>.\n";

// --help and --version, looked for before anything of the toolkit starts,
// so that they work without a display.
bool printOnly(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return true;
        }
        if (a == "--version") {
            std::printf("le-station %s\n", LE_STATION_VERSION);
            return true;
        }
    }
    return false;
}

// Empty on success, else what is wrong.
std::string parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--quit-after") {
            if (!value(v)) return "--quit-after needs a number of seconds";
            char* end = nullptr;
            o.quitAfterSeconds = std::strtod(v.c_str(), &end);
            // At most 24 days: the delay must fit a Qt timer.
            if (end == v.c_str() || *end != '\0' || !(o.quitAfterSeconds >= 0) || o.quitAfterSeconds > 2000000)
                return "--quit-after needs a number of seconds";
        } else if (a == "--screenshot") {
            if (!value(o.screenshot) || o.screenshot.empty()) return "--screenshot needs a file name";
        } else {
            return "unknown option " + a;
        }
    }
    if (!o.screenshot.empty() && o.quitAfterSeconds < 0) return "--screenshot needs --quit-after";
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    if (printOnly(argc, argv)) return 0;
    le::gui::StationHost host(argc, argv);
    QApplication& app = host.app();
    QApplication::setApplicationName(QStringLiteral("le-station"));
    Options options;
    const std::string error = parse(argc, argv, options);
    if (!error.empty() || options.help || options.version) {
        std::fprintf(error.empty() ? stdout : stderr, "%s%s%s", error.c_str(), error.empty() ? "" : "\n", kUsage);
        return error.empty() ? 0 : 2;
    }
    le::gui::QtLoopDriver& driver = host.driver();
    le::gui::Renderer& renderer = host.renderer();

    le::Station st;
    // The main window's start-up runs from its own timers.
    st.Log().show();

    // The program ends with its main window or when its exit routine says so.
    // It leaves Qt's loop directly: Qt's own quit closes every window first,
    // and the main window's close box asks the user.
    auto checkEnd = [&st] {
        if (st.ended || !st.Log.loaded()) QCoreApplication::exit(0);
    };
    driver.onActivity = [&] {
        renderer.requestSyncIfChanged();
        checkEnd();
    };
    renderer.onFormUnloaded = [&](le::Form&) { QTimer::singleShot(0, &app, checkEnd); };

    if (options.quitAfterSeconds >= 0) {
        QTimer::singleShot(static_cast<int>(options.quitAfterSeconds * 1000), &app, [&] {
            if (!options.screenshot.empty()) {
                renderer.syncNow();
                QWidget* w = st.Log.peek() ? renderer.windowOf(*st.Log.peek()) : nullptr;
                if (!w || !w->grab().save(QString::fromStdString(options.screenshot), "PNG"))
                    std::fprintf(stderr, "le-station: could not save the screenshot %s\n", options.screenshot.c_str());
            }
            QCoreApplication::exit(0);
        });
    }
    const int rc = app.exec();
    driver.onActivity = nullptr;
    renderer.onFormUnloaded = nullptr;
    return rc;
}
