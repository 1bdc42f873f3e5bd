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
#include <string_view>

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include "gui/station_host.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/program_folder_lock.h"
#include "shell/exit.h"
#include "shell/log_form.h"
#include "station/station.h"
#include "station_options.h"
#include "window_platforms.h"

#ifndef LE_STATION_VERSION
#define LE_STATION_VERSION "unknown"
#endif

namespace {

// Saves a picture of the window (the main window, or the box that refuses a
// second station) as PNG in the file, written whole. Empty
// when saved, else why not: the system's reason when the file cannot be
// written ("No such file or directory", "Permission denied").
std::string saveScreenshot(QWidget* window, const std::string& file) {
    if (!window) return "the window is not open";
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !window->grab().save(&buffer, "PNG"))
        return "the picture could not be made";
    // Decided by the write itself: its reason may be empty (a fault that
    // names none) or left from an earlier write.
    if (!le::writeFileAtomic(file, std::string_view(png.constData(), static_cast<std::size_t>(png.size())))) {
        const std::string why = le::lastFileError();
        return why.empty() ? std::string("the file could not be written") : why;
    }
    return {};
}

// The program folder the start-up will take, said when it is not
// C:\Station (started outside the home's drive_c/Station); empty otherwise.
std::string ProgramFolderNotice() {
    const std::string folder = le::findProgramFolder();
    if (folder == "C:\\Station") return {};
    const std::string drive = le::driveCRoot().string();
    const std::string shown =
        folder.empty() ? "C:\\ (drive C: itself, " + drive + ")" : folder + " (" + le::hostPath(folder).string() + ")";
    return "the program folder is " + shown + ", not C:\\Station: its settings, Histo.txt, Errors.log and the Stat, "
           "Img and Images_Traces folders are there. Start the station in " +
           (le::stationHome() / "drive_c" / "Station").string() + " to use C:\\Station.";
}

}  // namespace

int main(int argc, char** argv) {
    // The command line is read before the toolkit starts, so that what is
    // wrong with it is said without a display. --help and --version print
    // instead of a run, on a line that is right.
    le::app::Options options;
    if (const std::string error = le::app::ParseOptions(argc, argv, options); !error.empty()) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), le::app::Usage);
        return 2;
    }
    if (options.print == le::app::Options::Print::Help) {
        std::fputs(le::app::Usage, stdout);
        return 0;
    }
    if (options.print == le::app::Options::Print::Version) {
        std::printf("le-station %s\n", LE_STATION_VERSION);
        return 0;
    }
    if (const std::string missing = le::app::MissingDisplay(argc, argv); !missing.empty()) {
        std::fprintf(stderr, "le-station: %s\n", missing.c_str());
        return 1;
    }
    if (const std::string unknown = le::app::UnknownPlatform(argc, argv); !unknown.empty()) {
        std::fprintf(stderr, "le-station: %s\n", unknown.c_str());
        return 1;
    }
    // The station home holds drive C: and the port links: one the station
    // cannot use ends the run before anything is written, said once.
    if (const char* named = std::getenv("LE_STATION_HOME"); named && !*named)
        std::fprintf(stderr, "le-station: LE_STATION_HOME is empty: the station home is the default, %s\n",
                     le::stationHome().c_str());
    if (const std::string homeError = le::makeStationHome(); !homeError.empty()) {
        std::fprintf(stderr, "le-station: %s\n", homeError.c_str());
        return 1;
    }
    // Every file of the station goes to its program folder, which the
    // folder it is started in decides: said when it is not the usual one.
    if (const std::string notice = ProgramFolderNotice(); !notice.empty())
        std::fprintf(stderr, "le-station: %s\n", notice.c_str());
    // One station to a program folder: a second one is refused before it
    // writes anything. A folder whose lock cannot be made does not stop a
    // station; it is said.
    const le::FolderLock lock = le::lockProgramFolder(le::findProgramFolder());
    if (!lock.message.empty()) std::fprintf(stderr, "le-station: %s\n", lock.message.c_str());
    std::optional<le::app::ToolkitStartGuard> starting(std::in_place);
    le::gui::StationHost host(argc, argv);
    starting.reset();
    QApplication& app = host.app();
    QApplication::setApplicationName(QStringLiteral("le-station"));
    le::gui::QtLoopDriver& driver = host.driver();
    le::gui::Renderer& renderer = host.renderer();

    // The refusal is said where the operator looks too: a box, read before
    // the station ends with status 1 (with --quit-after, closed when that
    // time is up, its picture saved first when a screenshot is asked for).
    if (lock.heldByAnother) {
        if (options.quitAfterSeconds >= 0)
            QTimer::singleShot(options.quitAfterSeconds * 1000, &app, [&options] {
                // The box in front: the station shows its boxes in front of
                // every window without Qt's modality.
                QWidget* box = nullptr;
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->isVisible() && qobject_cast<QMessageBox*>(w)) box = w;
                if (!options.screenshot.empty())
                    if (const std::string why = saveScreenshot(box, options.screenshot); !why.empty())
                        std::fprintf(stderr, "le-station: could not save the screenshot %s (%s)\n",
                                     options.screenshot.c_str(), why.c_str());
                if (box) box->close();
            });
        // A box whose only button ends the program: nothing runs meanwhile
        // but the box.
        le::Ask("The station is not started: " + lock.message + ".", le::BoxCritical, " Warning!",
                [](int) { QCoreApplication::exit(1); });
        app.exec();
        return 1;
    }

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
                if (const std::string why = saveScreenshot(w, options.screenshot); !why.empty()) {
                    std::fprintf(stderr, "le-station: could not save the screenshot %s (%s)\n",
                                 options.screenshot.c_str(), why.c_str());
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
