#pragma once
// The board simulator program as a child process of a real-time test, its
// standard output read as it comes, and the answers it logs.
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace le::e2e {

inline std::string simulatorPath() {
    if (const char* build = std::getenv("LE_STATION_BUILD_DIR")) return std::string(build) + "/app/dravo-sim";
    // Run by hand: the test program lives in <build>/tests.
    char self[PATH_MAX] = {};
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return {};
    return (std::filesystem::path(std::string(self, static_cast<std::size_t>(n))).parent_path().parent_path() / "app" / "dravo-sim")
        .string();
}

// The simulator as a child process, its standard output read as it comes.
class Simulator {
public:
    explicit Simulator(const std::vector<std::string>& args) {
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        out_ = fds[0];
        ::fcntl(out_, F_SETFL, O_NONBLOCK);
    }
    // Stops it as an operator would; it must end cleanly then. A simulator
    // that died on its own, or ended with an error (in the sanitizer build
    // also a bad memory access or a leak), fails the test.
    ~Simulator() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            pid_t ended = 0;
            for (int i = 0; i < 3000 && (ended = ::waitpid(pid_, &status, WNOHANG)) == 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (ended == 0) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
            } else if (ended == pid_ && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
                ADD_FAILURE() << "dravo-sim ended with "
                              << (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                                    : "signal " + std::to_string(WTERMSIG(status)))
                              << "\n" << output();
            }
        }
        if (out_ >= 0) ::close(out_);
    }
    bool running() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    bool started() const { return pid_ > 0; }
    // Ends it at once, as a crash or a pulled cable would.
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    // Everything it has printed so far.
    const std::string& output() {
        char buf[4096];
        ssize_t n;
        while (out_ >= 0 && (n = ::read(out_, buf, sizeof buf)) > 0) text_.append(buf, static_cast<std::size_t>(n));
        return text_;
    }
    // Waits up to timeoutMs for a text in its output (before the loop runs).
    bool waitForText(const std::string& text, int timeoutMs) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (output().find(text) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd p{out_, POLLIN, 0};
            ::poll(&p, 1, static_cast<int>(left.count()));
        }
        return true;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string text_;
};

// One answer the simulator logged: "board <n> rx" and the 32 values.
struct BoardAnswer {
    int board;
    std::vector<int> values;
};

// The answers the simulator logged from character `from` of its output on.
inline std::vector<BoardAnswer> answersIn(const std::string& output, std::size_t from) {
    std::vector<BoardAnswer> out;
    std::istringstream lines(output.substr(std::min(from, output.size())));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string head, rx;
        BoardAnswer a{};
        if (!(words >> head >> a.board >> rx) || head != "board" || rx != "rx") continue;
        int v = 0;
        while (words >> v) a.values.push_back(v);
        if (a.values.size() == 32) out.push_back(a);
    }
    return out;
}

// Slot k of the answers to board n in a stretch of the log.
inline std::vector<int> slotOf(const std::vector<BoardAnswer>& all, int board, int k) {
    std::vector<int> out;
    for (const BoardAnswer& a : all)
        if (a.board == board) out.push_back(a.values[static_cast<std::size_t>(k)]);
    return out;
}

inline bool holds(const std::vector<int>& v, int value) { return std::find(v.begin(), v.end(), value) != v.end(); }

}  // namespace le::e2e
