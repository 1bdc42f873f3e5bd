#pragma once
// What the real-time benchmarks share (live-station-bench, window-open-bench):
// a throw-away station home, dravo-sim started in it and waited for, and the
// station run in a child process as le-station builds it, on the real clock.
// `who` is the program's name, for its messages on standard error.
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "gui/station_host.h"
#include "shell/log_form.h"
#include "station/station.h"

namespace le::bench {

// The monotonic clock in microseconds, the clock of dravo-sim's --timing log.
inline long long monotonicMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// This thread asleep for `s` seconds.
inline void sleepSeconds(double s) {
    std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long long>(s * 1e6)));
}

// Ends a child: SIGTERM, up to 3 s to go, then SIGKILL. A pid of 0 or less
// (a child never started) is left alone.
inline void stop(pid_t pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 300 && ::waitpid(pid, &status, WNOHANG) == 0; ++i) sleepSeconds(0.01);
    if (::waitpid(pid, &status, WNOHANG) == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
}

// The dravo-sim of this build, beside this program's folder.
inline std::string defaultSimulator() {
    char self[PATH_MAX] = {};
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return "dravo-sim";
    // This program lives in <build>/bench, the simulator in <build>/app.
    return (std::filesystem::path(std::string(self, static_cast<std::size_t>(n))).parent_path().parent_path() /
            "app" / "dravo-sim")
        .string();
}

// A new folder in the temporary one, named after `pattern` (its XXXXXX
// replaced), for the station's home and the simulator's log; empty (the
// failure said) when none could be made.
inline std::filesystem::path newHome(const char* pattern, const char* who) {
    std::string tmpl = (std::filesystem::temp_directory_path() / pattern).string();
    if (!::mkdtemp(tmpl.data())) {
        std::perror((std::string(who) + ": mkdtemp").c_str());
        return {};
    }
    return tmpl;
}

// Removes that home and all in it.
inline void removeHome(const std::filesystem::path& home) {
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
}

// Starts the simulator `program` with `args`, its output (the "ready" line,
// then the --timing log) to `log`, and waits up to 10 s for its "ready".
// Returns its pid, or -1 (the simulator ended, the failure said) when it did
// not get ready.
inline pid_t startSimulator(const std::string& program, const std::vector<std::string>& args,
                            const std::filesystem::path& log, const char* who) {
    std::vector<const char*> argv{program.c_str()};
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    const pid_t sim = ::fork();
    if (sim == 0) {
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, STDOUT_FILENO);
        ::execv(program.c_str(), const_cast<char* const*>(argv.data()));
        std::perror((std::string(who) + ": dravo-sim").c_str());
        ::_exit(127);
    }
    bool ready = false;
    for (int i = 0; i < 200 && !ready; ++i) {
        std::ifstream in(log);
        std::string line;
        while (std::getline(in, line)) ready = ready || line == "ready";
        if (!ready) sleepSeconds(0.05);
    }
    if (!ready) {
        std::fprintf(stderr, "%s: dravo-sim did not get ready\n", who);
        stop(sim);
        return -1;
    }
    return sim;
}

// Each "board <n> <what> ..." line of the simulator's log, in its order:
// `line(n, what, the rest of the line)`. Other lines are passed over.
inline void forEachBoardLine(const std::filesystem::path& log,
                             const std::function<void(int, const std::string&, std::istringstream&)>& line) {
    std::ifstream in(log);
    std::string text;
    while (std::getline(in, text)) {
        std::istringstream words(text);
        std::string head, what;
        int board = 0;
        if (!(words >> head >> board >> what) || head != "board") continue;
        line(board, what, words);
    }
}

// The station as le-station builds it, in the station's process: Qt's
// application, the event loop on Qt's, the real serial devices, the renderer
// kept in step with the station, and the main window shown.
class StationProcess {
public:
    StationProcess() : host(argc_, argv_) {
        st.Log().show();
        host.driver().onActivity = [this] { host.renderer().requestSyncIfChanged(); };
    }

    le::gui::StationHost host;
    QApplication& app = host.app();
    le::EventLoop& loop = host.loop();
    le::Station st;

private:
    // Qt keeps argc for the application's lifetime.
    static inline int argc_ = 1;
    static inline char name_[] = "le-station";
    static inline char* argv_[] = {name_, nullptr};
};

// Forks the station's process: `home` its station home, its program folder
// `program` the current one, on Qt's offscreen platform if `offscreen`, its
// exit status what `stationMain` returns, given the writing end of a pipe
// for its word to this process. Returns the child's pid, the pipe's reading
// end in `notice` (-1, and no child, when no pipe could be made).
inline pid_t startStation(const std::filesystem::path& home, const std::filesystem::path& program, bool offscreen,
                          const std::function<int(int)>& stationMain, int& notice) {
    notice = -1;
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    const pid_t station = ::fork();
    if (station == 0) {
        ::close(fds[0]);
        if (offscreen) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("LE_STATION_HOME", home.c_str(), 1);
        if (::chdir(program.c_str()) != 0) ::_exit(127);
        // The station's own output (Qt's notes) would spoil the table.
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::_exit(stationMain(fds[1]));
    }
    ::close(fds[1]);
    notice = fds[0];
    return station;
}

}  // namespace le::bench
