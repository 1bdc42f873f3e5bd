// le-station: the control station on the real clock, its windows shown by the
// Qt renderer, its serial controls on real devices (COM port n is
// $LE_STATION_HOME/ports/COMn when that link exists, else /dev/ttyS<n-1>).
//
//   le-station [--quit-after SECONDS [--screenshot FILE]]
//   le-station --help | --version     (no display needed)
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include "gui/station_host.h"
#include "shell/exit.h"
#include "shell/log_form.h"
#include "station/station.h"
#include "station_options.h"
#include "window_platforms.h"

#ifndef LE_STATION_VERSION
#define LE_STATION_VERSION "unknown"
#endif

int main(int argc, char** argv) {
    // The command line is read before the toolkit starts, so that what is
    // wrong with it is said without a display.
    // --help and --version win over anything else on the line.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(le::app::Usage, stdout);
            return 0;
        }
        if (a == "--version") {
            std::printf("le-station %s\n", LE_STATION_VERSION);
            return 0;
        }
    }
    le::app::Options options;
    if (const std::string error = le::app::ParseOptions(argc, argv, options); !error.empty()) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), le::app::Usage);
        return 2;
    }
    if (const std::string missing = le::app::MissingDisplay(argc, argv); !missing.empty()) {
        std::fprintf(stderr, "le-station: %s\n", missing.c_str());
        return 1;
    }
    if (const std::string unknown = le::app::UnknownPlatform(argc, argv); !unknown.empty()) {
        std::fprintf(stderr, "le-station: %s\n", unknown.c_str());
        return 1;
    }
    std::optional<le::app::ToolkitStartGuard> starting(std::in_place);
    le::gui::StationHost host(argc, argv);
    starting.reset();
    QApplication& app = host.app();
    QApplication::setApplicationName(QStringLiteral("le-station"));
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

    // A screenshot asked for and not saved is a failure of the run.
    bool screenshotFailed = false;
    if (options.quitAfterSeconds >= 0) {
        QTimer::singleShot(options.quitAfterSeconds * 1000, &app, [&] {
            if (!options.screenshot.empty()) {
                renderer.syncNow();
                QWidget* w = st.Log.peek() ? renderer.windowOf(*st.Log.peek()) : nullptr;
                if (!w || !w->grab().save(QString::fromStdString(options.screenshot), "PNG")) {
                    std::fprintf(stderr, "le-station: could not save the screenshot %s\n", options.screenshot.c_str());
                    screenshotFailed = true;
                }
            }
            // Ends as "Quitt" does: nothing saved, what is dropped said.
            le::QuitAtOnce(st, "--quit-after");
            QCoreApplication::exit(0);
        });
    }
    const int rc = app.exec();
    driver.onActivity = nullptr;
    renderer.onFormUnloaded = nullptr;
    return screenshotFailed ? 1 : rc;
}
