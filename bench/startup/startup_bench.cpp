// startup-bench: how long le-station takes from its launch to its main window
// drawn on screen. Run by bench/startup, which gives it an X server and a
// window manager (DISPLAY). Each run starts the station in a fresh station
// home, watches the X server until the station's main window is managed and
// its pixels are drawn (the window holds the colours of its drawing, not
// only one), then ends the station. Prints each time and the spread.
//
//   startup-bench --station PATH [--runs N]
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <xcb/xcb.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

std::vector<xcb_window_t> clients(xcb_connection_t* c, xcb_window_t root, xcb_atom_t list) {
    std::vector<xcb_window_t> out;
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, list, XCB_ATOM_WINDOW, 0, 256), nullptr);
    if (r) {
        const auto* v = static_cast<const xcb_window_t*>(xcb_get_property_value(r));
        out.assign(v, v + xcb_get_property_value_length(r) / 4);
    }
    std::free(r);
    return out;
}

pid_t windowPid(xcb_connection_t* c, xcb_window_t w, xcb_atom_t pidAtom) {
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    pid_t pid = -1;
    if (r && xcb_get_property_value_length(r) == 4) pid = static_cast<pid_t>(*static_cast<const std::uint32_t*>(xcb_get_property_value(r)));
    std::free(r);
    return pid;
}

// The number of colours on a grid of points of the window (at most 16).
int colours(xcb_connection_t* c, xcb_window_t w) {
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
    if (!g) return 0;
    const int width = g->width, height = g->height;
    std::free(g);
    xcb_get_image_reply_t* img = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, 0, width, height, ~0u), nullptr);
    if (!img) return 0;
    const auto* px = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(img));
    const int n = xcb_get_image_data_length(img) / 4;
    std::set<std::uint32_t> seen;
    for (int y = 0; y < height && seen.size() < 16; y += 7)
        for (int x = 0; x < width && seen.size() < 16; x += 7)
            if (y * width + x < n) seen.insert(px[y * width + x] & 0xFFFFFF);
    std::free(img);
    return static_cast<int>(seen.size());
}

// One launch; milliseconds to the main window drawn, or -1.
double oneRun(xcb_connection_t* c, xcb_window_t root, const std::string& station) {
    const xcb_atom_t list = atom(c, "_NET_CLIENT_LIST");
    const xcb_atom_t pidAtom = atom(c, "_NET_WM_PID");
    char tmpl[] = "/tmp/le-station-startup-XXXXXX";
    if (!::mkdtemp(tmpl)) return -1;
    const std::string home = tmpl;
    ::setenv("LE_STATION_HOME", home.c_str(), 1);
    std::vector<std::string> args{station, "--quit-after", "20"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Launched from its program folder, as the README tells users to: the
    // station then takes C:\Station as its own.
    const std::filesystem::path program = std::filesystem::path(home) / "drive_c" / "Station";
    std::error_code ec;
    std::filesystem::create_directories(program, ec);
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(program, ec);
    const Clock::time_point start = Clock::now();
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, station.c_str(), nullptr, nullptr, argv.data(), environ);
    std::filesystem::current_path(here, ec);
    if (spawned != 0) return -1;
    double ms = -1;
    while (Clock::now() - start < std::chrono::seconds(10)) {
        for (xcb_window_t w : clients(c, root, list)) {
            // The station's window (its first one is the main window, shown
            // before its start-up gives it its title).
            if (windowPid(c, w, pidAtom) != pid) continue;
            if (colours(c, w) >= 4) ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        if (ms >= 0) break;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    if (ms < 0) {
        int status = 0;
        const bool ended = ::waitpid(pid, &status, WNOHANG) == pid;
        std::fprintf(stderr, "startup-bench: no window drawn; the station %s\n",
                     ended ? "had ended" : "was running");
        for (xcb_window_t w : clients(c, root, list))
            std::fprintf(stderr, "  window %x pid %d colours %d\n", w, windowPid(c, w, pidAtom), colours(c, w));
        if (ended) return ms;
    }
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    std::filesystem::remove_all(home);
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    std::string station;
    int runs = 20;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--station" && i + 1 < argc) station = argv[++i];
        else if (a == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: startup-bench --station PATH [--runs N]\n");
            return 2;
        }
    }
    if (station.empty()) {
        std::fprintf(stderr, "usage: startup-bench --station PATH [--runs N]\n");
        return 2;
    }
    // Launched from another folder: the path must not depend on this one.
    station = std::filesystem::absolute(station).string();
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "startup-bench: no X server (DISPLAY)\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) {
        const double ms = oneRun(c, root, station);
        if (ms < 0) {
            std::fprintf(stderr, "startup-bench: run %d: the main window was not drawn within 10 s\n", r + 1);
            return 1;
        }
        times.push_back(ms);
        std::printf("run %2d: %.1f ms\n", r + 1, ms);
    }
    std::sort(times.begin(), times.end());
    double load[3] = {0, 0, 0};
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf %lf %lf", &load[0], &load[1], &load[2]) != 3) load[0] = -1;
        std::fclose(f);
    }
    std::printf("launch to main window drawn, %d runs: median %.1f ms, min %.1f, max %.1f (load %.2f)\n", runs,
                times[times.size() / 2], times.front(), times.back(), load[0]);
    xcb_disconnect(c);
    return 0;
}
