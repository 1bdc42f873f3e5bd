#pragma once
// A desktop of the test's own: an X server (Xvfb) on a display it picks
// itself, openbox as window manager, and the Qt application on it (the xcb
// platform). Made once for the test program and taken down again after its
// last test, the application first. Where Xvfb, openbox or xdotool is not
// installed, or does not start, it is not made, and says why: a desktop test
// then fails (LE_DESKTOP_OR_FAIL), unless the run leaves the desktop tests
// out on purpose (LE_SKIP_DESKTOP_TESTS=1 in the environment), when it is
// skipped.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QPoint>
#include <QRect>
#include <QString>

namespace le::gui {

// In a desktop test's SetUp: without the desktop the test fails, naming
// what is missing; with LE_SKIP_DESKTOP_TESTS=1 it is skipped instead.
#define LE_DESKTOP_OR_FAIL()                                                                        \
    do {                                                                                            \
        if (!::le::gui::DesktopSession::missing().empty()) {                                        \
            if (::le::gui::DesktopSession::leftOutOnPurpose())                                      \
                GTEST_SKIP() << ::le::gui::DesktopSession::missing() << " (LE_SKIP_DESKTOP_TESTS=1)"; \
            GTEST_FAIL() << ::le::gui::DesktopSession::missing()                                    \
                         << "; to run without the desktop tests, set LE_SKIP_DESKTOP_TESTS=1";      \
        }                                                                                           \
    } while (0)

class DesktopSession {
public:
    // Starts the X server, the window manager and the application.
    static void start();
    // Ends them, the application first.
    static void stop();
    // Empty when the desktop is up, else why it is not.
    static const std::string& missing();
    // LE_SKIP_DESKTOP_TESTS=1: the run leaves the desktop tests out on
    // purpose, so a missing desktop skips them instead of failing them.
    static bool leftOutOnPurpose();

    // The application's own connection to the X server.
    static xcb_connection_t* connection();
    static xcb_window_t root();
    static xcb_atom_t atom(const char* name);
    // A property of a window as 32-bit items (atoms, cardinals).
    static std::vector<std::uint32_t> property(xcb_window_t w, const char* name);
    // The names of the atoms of an atom-list property.
    static std::vector<std::string> atomNames(xcb_window_t w, const char* name);
    // The frame of a shown window (title bar and borders included) on the
    // screen, once the window manager has told its extents.
    static std::optional<QRect> frameOf(QWidget* window);
    // The top-level windows the window manager manages, bottom to top
    // (_NET_CLIENT_LIST_STACKING), and the active one.
    static std::vector<std::uint32_t> stacking();
    static std::uint32_t activeWindow();
    // Runs xdotool with these arguments on the desktop; true when it ended well.
    static bool xdotool(const std::vector<std::string>& args);
    // A click at `at` (on the screen) that pops a menu up, then a click on
    // its enabled item of that caption, with real X input (waiting until
    // the menu has gone); true when the item was clicked.
    static bool clickAndChoose(QPoint at, const QString& caption);
    // A click on the middle of a shown widget with real X input, given once
    // the X server has the pointer over it (Qt has taken the enter event): a
    // window the window manager has just placed, or moved, is where Qt last
    // heard of it only once its answer is read, late on a loaded machine.
    // False when the pointer never came over the widget.
    static bool clickOn(QWidget* w);
    // Runs Qt's events until the condition holds or `ms` milliseconds have
    // passed (the window manager answers in its own time, late on a loaded
    // machine: only a desktop that never answers waits the whole limit); the
    // condition's last value.
    static bool waitFor(const std::function<bool()>& condition, int ms = 30000);

private:
    static DesktopSession& self();
    std::string missing_;
    std::string display_;
    pid_t server_ = -1;
    pid_t windowManager_ = -1;
    QApplication* app_ = nullptr;
};

}  // namespace le::gui
