// dravo-sim: N simulated boards, each on a pseudo-terminal reachable by the
// station as <home>/ports/COMn, run on the real clock. Every answer received
// is logged to standard output as one line: "board <n> rx" and its 32 values,
// followed by "board <n> echo own" when it echoes the last frame the board
// sent whole (else "echo other"); each line fault when it is set up ("slip
// +1", "slip -1", "noise", "short", "long", "silence"). With --timing, each
// frame is logged as "board <n> frame <us>" as its last character goes out
// (dated just before the write) and each answer received first as "board
// <n> answer <us>" as it is read (the monotonic clock in microseconds, the
// clock of every process on the machine): the time between them is never
// less than the station took from the one to the other. With --pace the frames go out at line speed,
// a few characters at a time; --gap-inside puts a pause inside every frame.
// As on a real line, what is sent while the station has its port open waits
// until it reads it, however late; what is sent while nobody has the port
// open is lost.
#include <poll.h>
#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "sim/board.h"
#include "sim/line_pacer.h"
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

// While nobody has a port open its master end reports a hang-up at every
// poll(): after one, the line is not listened to for a while instead of
// spinning, unless the port is found open again before (each pass of the
// loop looks).
constexpr long long kHangUpPauseMs = 200;

struct Line {
    int number = 0;
    std::unique_ptr<PtyPort> port;
    std::unique_ptr<Board> board;
    std::unique_ptr<LinePacer> pacer;
    long long pausedUntilMs = 0;
    long long silentUntilMs = -1;
};

// A line fault set up every so often for the next frame of every board.
struct Fault {
    long long everyMs = 0;
    long long nextMs = -1;
    std::function<const char*(Line&)> inject;  // on each line; what it logs
};

long long monotonicMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void logTime(int number, const char* what, long long atUs) {
    std::printf("board %d %s %lld\n", number, what, atUs);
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
    if (const std::string tooLong = frameFitsPeriod(options); !tooLong.empty()) {
        std::fprintf(stderr, "dravo-sim: %s\n", tooLong.c_str());
        return 1;
    }
    const std::string home = options.home.empty() ? defaultStationHome() : options.home;
    if (const char* named = std::getenv("LE_STATION_HOME"); options.home.empty() && named && !*named)
        std::fprintf(stderr, "dravo-sim: LE_STATION_HOME is empty: the station home is the default, %s\n",
                     home.c_str());
    // A home named on the command line is made as its last folder only.
    if (const std::string homeError = makeStationHome(home, options.home.empty()); !homeError.empty()) {
        std::fprintf(stderr, "dravo-sim: %s\n", homeError.c_str());
        return 1;
    }

    // One simulator to a station home: a second would replace the first
    // one's port links, and remove them when it stops.
    int portsLock = -1;
    if (const std::string taken = takePorts(home, portsLock); !taken.empty()) {
        std::fprintf(stderr, "dravo-sim: %s\n", taken.c_str());
        return 1;
    }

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
        config.numbers = options.numbers;
        config.startLatchMs = options.lateStartMs;
        config.seed = static_cast<std::uint32_t>(n);
        // Spread the boards' frames over the period, as independent boards do.
        config.firstFrameMs = t0 + options.periodMs * (n - 1) / options.boards;
        line.board = std::make_unique<Board>(config);
        PacingConfig pacing;
        pacing.pace = options.pace;
        pacing.gapInsideMs = options.gapInsideMs;
        line.pacer = std::make_unique<LinePacer>(pacing);
        PtyPort* port = line.port.get();
        LinePacer* pacer = line.pacer.get();
        const bool timing = options.timing;
        line.board->send = [pacer](std::string bytes) { pacer->queue(bytes, monotonicMicros()); };
        line.board->onAnswer = [n, timing, pacer](const AnswerBytes& a) {
            if (timing) logTime(n, "answer", monotonicMicros());
            logAnswer(n, a);
            const auto frame = pacer->frameBefore(monotonicMicros());
            std::printf("board %d echo %s\n", n, frame && answerEchoes(a, *frame) ? "own" : "other");
            std::fflush(stdout);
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
    int slipDirection = +1;
    std::vector<Fault> faults;
    auto every = [&](long long ms, std::function<const char*(Line&)> inject) {
        if (ms > 0) faults.push_back({ms, t0 + ms, std::move(inject)});
    };
    every(options.slipEveryMs, [&](Line& l) {
        l.board->injectSlip(slipDirection);
        const char* what = slipDirection > 0 ? "slip +1" : "slip -1";
        if (&l == &lines.back()) slipDirection = -slipDirection;  // by turns
        return what;
    });
    every(options.noiseEveryMs, [](Line& l) {
        l.board->injectNoise(kNoiseChars, 80);
        return "noise";
    });
    every(options.shortEveryMs, [](Line& l) {
        l.board->injectShortFrame(kShortFrameChars);
        return "short";
    });
    every(options.longEveryMs, [](Line& l) {
        l.board->injectLongFrame(kLongFrameChars);
        return "long";
    });
    every(options.silenceEveryMs, [&](Line& l) {
        l.board->setSilent(true);
        l.silentUntilMs = clockMs() + options.silenceForMs;
        return "silence";
    });
    // Writes what is due on each line; logs the frames whose last character
    // went out, dated just before the write: no later than the other end
    // can have read it, however late this program runs after the write.
    auto writeDue = [&](long long nowUs) {
        for (auto& l : lines) {
            const LinePacer::Due d = l.pacer->due(nowUs);
            const long long writtenUs = monotonicMicros();
            if (!d.bytes.empty()) l.port->write(d.bytes);
            for (int k = 0; k < d.framesEnded && options.timing; ++k) logTime(l.number, "frame", writtenUs);
        }
    };
    while (!stopRequested) {
        long long now = clockMs();
        for (Fault& f : faults) {
            if (now < f.nextMs) continue;
            const char* what = "";
            for (auto& l : lines) what = f.inject(l);
            std::printf("%s\n", what);
            std::fflush(stdout);
            f.nextMs += f.everyMs;
        }
        long long next = now + 1000;
        for (const Fault& f : faults) next = std::min(next, f.nextMs);
        for (auto& l : lines) {
            if (l.silentUntilMs >= 0 && now >= l.silentUntilMs) {
                l.board->setSilent(false);
                l.silentUntilMs = -1;
            }
            if (l.silentUntilMs >= 0) next = std::min(next, l.silentUntilMs);
            l.board->advanceTo(now);
            if (auto t = l.board->nextEventMs()) next = std::min(next, *t);
            if (l.pausedUntilMs > now) next = std::min(next, l.pausedUntilMs);
        }
        long long nowUs = monotonicMicros();
        writeDue(nowUs);
        long long waitUs = std::max(0LL, (next - clockMs()) * 1000);
        for (auto& l : lines)
            if (auto due = l.pacer->nextDueUs()) waitUs = std::min(waitUs, std::max(0LL, *due - nowUs));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            Line& l = lines[i];
            if (l.pausedUntilMs > now && l.port->slaveOpen()) l.pausedUntilMs = 0;
            fds[i].fd = l.pausedUntilMs > now ? -1 : l.port->masterFd();
            fds[i].events = static_cast<short>(POLLIN | (l.port->hasPendingOutput() ? POLLOUT : 0));
            fds[i].revents = 0;
        }
        timespec timeout{static_cast<time_t>(waitUs / 1000000), static_cast<long>(waitUs % 1000000) * 1000L};
        const int ready = ppoll(fds.data(), fds.size(), &timeout, &waitMask);
        if (ready < 0) {
            if (errno == EINTR) continue;
            std::perror("dravo-sim: ppoll");
            break;
        }
        now = clockMs();
        writeDue(monotonicMicros());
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
