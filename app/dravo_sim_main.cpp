// dravo-sim: N simulated boards, each on a pseudo-terminal reachable by the
// station as <home>/ports/COMn, run on the real clock. Every answer received
// is logged to standard output as one line: "board <n> rx" and its 32 values;
// each slip fault (--slip-every) as "slip +1" or "slip -1". With --timing,
// each frame sent is logged as "board <n> frame <us>" and each answer
// received first as "board <n> answer <us>" (the monotonic clock in
// microseconds, the clock of every process on the machine).
#include <poll.h>
#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "sim/board.h"
#include "sim/port_links.h"
#include "sim/pty_port.h"
#include "sim/sim_options.h"

namespace {

using namespace le::sim;

volatile sig_atomic_t stopRequested = 0;

void onStopSignal(int) { stopRequested = 1; }

long long clockMs() {
    using namespace std::chrono;
    static const auto start = steady_clock::now();
    return duration_cast<milliseconds>(steady_clock::now() - start).count();
}

// After a hang-up of the master end (no slave open) we stop listening to it
// for a while instead of spinning on poll().
constexpr long long kHangUpPauseMs = 200;

struct Line {
    int number = 0;
    std::unique_ptr<PtyPort> port;
    std::unique_ptr<Board> board;
    long long pausedUntilMs = 0;
};

long long monotonicMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void logTime(int number, const char* what) {
    std::printf("board %d %s %lld\n", number, what, monotonicMicros());
    std::fflush(stdout);
}

void logAnswer(int number, const AnswerBytes& a) {
    std::string line = "board " + std::to_string(number) + " rx";
    for (auto b : a) line += " " + std::to_string(b);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void installSignals(sigset_t& waitMask) {
    struct sigaction sa {};
    sa.sa_handler = onStopSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    signal(SIGPIPE, SIG_IGN);
    // The stop signals are held back except while waiting in ppoll, so that a
    // signal cannot slip in between the test of the flag and the wait.
    sigset_t block;
    sigemptyset(&block);
    sigaddset(&block, SIGINT);
    sigaddset(&block, SIGTERM);
    sigprocmask(SIG_BLOCK, &block, &waitMask);
    sigdelset(&waitMask, SIGINT);
    sigdelset(&waitMask, SIGTERM);
}

}  // namespace

int main(int argc, char** argv) {
    SimOptions options;
    const std::string error = parseSimOptions(std::vector<std::string>(argv + 1, argv + argc), options);
    if (!error.empty() || options.help) {
        std::fprintf(error.empty() ? stdout : stderr, "%s%s%s", error.c_str(), error.empty() ? "" : "\n",
                     simUsage().c_str());
        return error.empty() ? 0 : 2;
    }
    const std::string home = options.home.empty() ? defaultStationHome() : options.home;

    sigset_t waitMask;
    installSignals(waitMask);

    std::vector<Line> lines;
    const long long t0 = clockMs();
    for (int n = 1; n <= options.boards; ++n) {
        Line line;
        line.number = n;
        try {
            line.port = std::make_unique<PtyPort>();
        } catch (const std::system_error& e) {
            std::fprintf(stderr, "dravo-sim: no pseudo-terminal for board %d: %s\n", n, e.what());
            for (auto& l : lines) removePortLink(home, l.number, l.port->slaveName());
            return 1;
        }
        BoardConfig config = options.fast ? BoardConfig::fast() : BoardConfig{};
        config.periodMs = options.periodMs;
        config.seed = static_cast<std::uint32_t>(n);
        // Spread the boards' frames over the period, as independent boards do.
        config.firstFrameMs = t0 + options.periodMs * (n - 1) / options.boards;
        line.board = std::make_unique<Board>(config);
        PtyPort* port = line.port.get();
        const bool timing = options.timing;
        line.board->send = [port, n, timing](std::string bytes) {
            port->dropUnreadBacklog(kStatusFrameLength);
            port->write(bytes);
            if (timing) logTime(n, "frame");
        };
        line.board->onAnswer = [n, timing](const AnswerBytes& a) {
            if (timing) logTime(n, "answer");
            logAnswer(n, a);
        };
        const std::string linkError = createPortLink(home, n, port->slaveName());
        if (!linkError.empty()) {
            std::fprintf(stderr, "dravo-sim: %s\n", linkError.c_str());
            for (auto& l : lines) removePortLink(home, l.number, l.port->slaveName());
            return 1;
        }
        std::printf("board %d on %s -> %s\n", n, portLinkPath(home, n).c_str(), port->slaveName().c_str());
        lines.push_back(std::move(line));
    }
    std::printf("ready\n");
    std::fflush(stdout);

    std::vector<pollfd> fds(lines.size());
    long long nextSlipMs = options.slipEveryMs > 0 ? t0 + options.slipEveryMs : -1;
    int slipDirection = +1;
    while (!stopRequested) {
        long long now = clockMs();
        if (nextSlipMs >= 0 && now >= nextSlipMs) {
            for (auto& l : lines) l.board->injectSlip(slipDirection);
            std::printf("slip %+d\n", slipDirection);
            std::fflush(stdout);
            slipDirection = -slipDirection;
            nextSlipMs += options.slipEveryMs;
        }
        long long next = now + 1000;
        if (nextSlipMs >= 0) next = std::min(next, nextSlipMs);
        for (auto& l : lines) {
            l.board->advanceTo(now);
            if (auto t = l.board->nextEventMs()) next = std::min(next, *t);
            if (l.pausedUntilMs > now) next = std::min(next, l.pausedUntilMs);
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            fds[i].fd = lines[i].pausedUntilMs > now ? -1 : lines[i].port->masterFd();
            fds[i].events = static_cast<short>(POLLIN | (lines[i].port->hasPendingOutput() ? POLLOUT : 0));
            fds[i].revents = 0;
        }
        const long long waitMs = std::max(0LL, next - now);
        timespec timeout{static_cast<time_t>(waitMs / 1000), static_cast<long>(waitMs % 1000) * 1000000L};
        const int ready = ppoll(fds.data(), fds.size(), &timeout, &waitMask);
        if (ready < 0) {
            if (errno == EINTR) continue;
            std::perror("dravo-sim: ppoll");
            break;
        }
        now = clockMs();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            Line& l = lines[i];
            const short rev = fds[i].revents;
            if (rev & POLLOUT) l.port->flushPending();
            if (!(rev & (POLLIN | POLLHUP | POLLERR))) continue;
            l.board->advanceTo(now);
            const long long discardedBefore = l.board->bytesDiscarded();
            const std::string bytes = l.port->readAvailable();
            if (!bytes.empty()) l.board->receive(bytes);
            if (const long long d = l.board->bytesDiscarded() - discardedBefore; d > 0) {
                std::printf("board %d dropped %lld bytes out of step\n", l.number, d);
                std::fflush(stdout);
            }
            if (l.port->hungUp() || (bytes.empty() && (rev & (POLLHUP | POLLERR)))) {
                l.port->clearHangUp();
                l.pausedUntilMs = now + kHangUpPauseMs;
            }
        }
    }

    for (auto& l : lines) removePortLink(home, l.number, l.port->slaveName());
    std::printf("stopped\n");
    std::fflush(stdout);
    return 0;
}
