/*
 * Brings up a private X display with a window manager and a Qt application, drives it with real
 * input and reads window state back from X properties. One process-wide session holds it all: the
 * server has to come first, because its display number goes into the environment that openbox, Qt
 * and xdotool then use. A failed start leaves its reason in the session instead of throwing. The
 * property queries go over Qt's own X connection, so they need the application alive, and waiting
 * is done by polling while Qt's events keep running.
 */
#include "desktop_session.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QWidget>
#include <QEventLoop>
#include <QTimer>
#include <QGuiApplication>

// Handed to each child at spawn time, so a setenv reaches only the programs started after it.
extern char** environ;

namespace le::gui {

namespace {

// Tries each colon-separated entry of PATH; an empty entry leaves a relative path and so means the
// current directory.
bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string all = path ? path : "/usr/bin:/bin";
    std::size_t from = 0;
    while (from <= all.size()) {
        // The last entry has no colon after it, so npos is cut to the length: for "/bin" to is 4,
        // from becomes 5 and the loop ends.
        const std::size_t to = std::min(all.find(':', from), all.size());
        const std::filesystem::path candidate = std::filesystem::path(all.substr(from, to - from)) / program;
        if (::access(candidate.c_str(), X_OK) == 0) return true;
        from = to + 1;
    }
    return false;
}

// Returns -1 when the program could not be started. The argument pointers borrow from args, which
// outlives the call, and the list must end in a null pointer.
pid_t spawn(const std::vector<std::string>& args, const posix_spawn_file_actions_t* actions = nullptr) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

// Ends a child and reaps it, so that no zombie stays. The guard matters: kill with -1 would signal
// every process it may reach, and with 0 the whole process group. Resetting pid makes a second
// call do nothing.
void end(pid_t& pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    pid = -1;
}

}  // namespace

DesktopSession& DesktopSession::self() {
    // Made at first use. It has no destructor that ends the children; only stop does that.
    static DesktopSession s;
    return s;
}

const std::string& DesktopSession::missing() { return self().missing_; }

bool DesktopSession::leftOutOnPurpose() {
    const char* skip = std::getenv("LE_SKIP_DESKTOP_TESTS");
    return skip && std::string(skip) == "1";
}

void DesktopSession::start() {
    DesktopSession& s = self();
    for (const char* program : {"Xvfb", "openbox", "xdotool"})
        if (!onPath(program)) {
            s.missing_ = std::string(program) + " is not installed: no desktop for this test (apt-get install xvfb openbox xdotool)";
            return;
        }
    // The X server picks a free display and writes its number to the pipe.
    int fds[2];
    if (::pipe(fds) != 0) {
        s.missing_ = "no pipe for Xvfb";
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child keeps the write end across exec, as its number is passed with -displayfd, and
    // drops the read end.
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    s.server_ = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
                      &actions);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    // The parent has closed its own write end, so a server that dies without reporting gives end
    // of file here instead of a read that blocks for good; number then stays empty.
    std::string number;
    char ch = 0;
    while (::read(fds[0], &ch, 1) == 1 && ch != '\n') number += ch;
    ::close(fds[0]);
    if (s.server_ <= 0 || number.empty()) {
        s.missing_ = "Xvfb did not start";
        end(s.server_);
        return;
    }
    // A reported "99" becomes ":99". The xcb setting overwrites the offscreen platform the test
    // environment sets, and both must be in place before QApplication is built.
    s.display_ = ":" + number;
    ::setenv("DISPLAY", s.display_.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);

    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // openbox runs its start-up command once it manages windows: it makes
    // a file that says so.
    const std::filesystem::path ready =
        std::filesystem::temp_directory_path() / ("le-station-openbox-ready-" + std::to_string(::getpid()));
    // A file left by an earlier process with the same id would pass for openbox being ready.
    std::filesystem::remove(ready);
    s.windowManager_ = spawn({"openbox", "--sm-disable", "--startup", "touch " + ready.string()}, &actions);
    posix_spawn_file_actions_destroy(&actions);

    // QApplication keeps references to argc and argv for its whole life, hence static.
    static int argc = 1;
    static char name[] = "test_desktop";
    static char* argv[] = {name, nullptr};
    s.app_ = new QApplication(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    // This wait runs a Qt event loop, so it can only come after the application is made.
    if (!waitFor([&ready] { return std::filesystem::exists(ready); }))
        s.missing_ = "openbox did not start";
    std::filesystem::remove(ready);
}

void DesktopSession::stop() {
    DesktopSession& s = self();
    // Deleted while the server still runs, so that Qt can close its X connection in order.
    delete s.app_;
    s.app_ = nullptr;
    end(s.windowManager_);
    end(s.server_);
}

xcb_connection_t* DesktopSession::connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t DesktopSession::root() {
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

xcb_atom_t DesktopSession::atom(const char* name) {
    // The 0 asks the server to create the atom if the name is new. Replies are allocated by xcb
    // and freed by the caller.
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(connection(), xcb_intern_atom(connection(), 0, std::strlen(name), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

// Reads at most 64 items; an absent property or one of another format gives an empty list.
std::vector<std::uint32_t> DesktopSession::property(xcb_window_t w, const char* name) {
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        connection(), xcb_get_property(connection(), 0, w, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 64), nullptr);
    std::vector<std::uint32_t> out;
    if (r && r->format == 32) {
        const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(r));
        // The length is in bytes: 16 bytes are 4 items.
        out.assign(v, v + xcb_get_property_value_length(r) / 4);
    }
    std::free(r);
    return out;
}

std::vector<std::string> DesktopSession::atomNames(xcb_window_t w, const char* name) {
    std::vector<std::string> out;
    for (std::uint32_t a : property(w, name)) {
        xcb_get_atom_name_reply_t* r = xcb_get_atom_name_reply(connection(), xcb_get_atom_name(connection(), a), nullptr);
        // The name in the reply has no terminating zero, so its length is passed along.
        if (r) out.emplace_back(xcb_get_atom_name_name(r), xcb_get_atom_name_name_length(r));
        std::free(r);
    }
    return out;
}

std::optional<QRect> DesktopSession::frameOf(QWidget* window) {
    if (!window) return std::nullopt;
    const auto w = static_cast<xcb_window_t>(window->winId());
    const std::vector<std::uint32_t> e = property(w, "_NET_FRAME_EXTENTS");  // l, r, t, b
    if (e.size() != 4) return std::nullopt;
    // The window manager may put the window inside a frame window, so its origin is translated to
    // root coordinates.
    xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
        connection(), xcb_translate_coordinates(connection(), w, root(), 0, 0), nullptr);
    if (!at) return std::nullopt;
    const QRect client(at->dst_x, at->dst_y, window->width(), window->height());
    std::free(at);
    // A 300 by 200 client at (100, 120) with extents 1, 1, 20, 5 gives a frame at (99, 100) of 302
    // by 225.
    return client.adjusted(-static_cast<int>(e[0]), -static_cast<int>(e[2]), static_cast<int>(e[1]),
                           static_cast<int>(e[3]));
}

std::vector<std::uint32_t> DesktopSession::stacking() { return property(root(), "_NET_CLIENT_LIST_STACKING"); }

std::uint32_t DesktopSession::activeWindow() {
    const std::vector<std::uint32_t> a = property(root(), "_NET_ACTIVE_WINDOW");
    return a.empty() ? 0 : a.front();
}

// Blocks until xdotool exits, and Qt handles no events meanwhile; the effect of the input shows
// only once the event loop runs again.
bool DesktopSession::xdotool(const std::vector<std::string>& args) {
    std::vector<std::string> all{"xdotool"};
    all.insert(all.end(), args.begin(), args.end());
    pid_t pid = spawn(all);
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool DesktopSession::clickAndChoose(QPoint at, const QString& caption) {
    bool chosen = false;
    QTimer poll;  // runs inside the menu's own loop
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Once the item is clicked, later ticks must not click again while the menu is closing; a
        // failed xdotool run leaves chosen false and the next tick retries.
        if (!menu || chosen) return;
        for (QAction* a : menu->actions())
            if (a->text() == caption && a->isEnabled()) {
                const QPoint p = menu->mapToGlobal(menu->actionGeometry(a).center());
                chosen = xdotool({"mousemove", std::to_string(p.x()), std::to_string(p.y()), "click", "1"});
            }
    });
    // Started before the click, since a menu that runs its own loop holds up the code below until
    // it closes.
    poll.start();
    if (!xdotool({"mousemove", std::to_string(at.x()), std::to_string(at.y()), "click", "1"})) return false;
    waitFor([&] { return chosen && !QApplication::activePopupWidget(); });
    return chosen;
}

bool DesktopSession::clickOn(QWidget* w) {
    auto moveOver = [w] {
        const QPoint p = w->mapToGlobal(w->rect().center());
        return xdotool({"mousemove", std::to_string(p.x()), std::to_string(p.y())});
    };
    if (!moveOver()) return false;
    // Moved again every second: a window placed since lies elsewhere.
    QElapsedTimer sinceMove;
    sinceMove.start();
    const bool over = waitFor([&] {
        if (w->underMouse()) return true;
        if (sinceMove.elapsed() > 1000) {
            moveOver();
            sinceMove.restart();
        }
        return false;
    });
    // Sent without a new move, so it lands where Qt has just confirmed the pointer to be.
    return over && xdotool({"click", "1"});
}

// The condition is tested before the clock, so one that already holds returns without running
// events, and one that turns true in the last round still counts. A condition that is always false
// makes this a plain delay of about ms.
bool DesktopSession::waitFor(const std::function<bool()>& condition, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > ms) return false;
        // Qt's events for 10 ms: the window manager's answers come in
        // among them.
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

}  // namespace le::gui
