// The watcher of the open ports: one epoll set polled by Qt's loop. Each
// ready descriptor reaches its own handler, a handler may stop the watch
// of any descriptor (its own included) while a batch is served, and a
// descriptor that hung up is served until it is unwatched, then never again.
// Real time, bounded waits.
#include <fcntl.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <array>
#include <string>

#include "e2e/e2e_support.h"
#include "platform/port_watcher.h"

namespace le::e2e {
namespace {

struct Pipe {
    Pipe() { ok = ::pipe2(fds.data(), O_NONBLOCK | O_CLOEXEC) == 0; }
    ~Pipe() {
        for (int fd : fds)
            if (fd >= 0) ::close(fd);
    }
    void put(const std::string& s) const { ASSERT_EQ(::write(fds[1], s.data(), s.size()), static_cast<ssize_t>(s.size())); }
    void hangUp() {
        ::close(fds[1]);
        fds[1] = -1;
    }
    // Everything waiting; "" at the end of the pipe or when nothing waits.
    std::string take() const {
        std::string got;
        char buf[64];
        ssize_t n;
        while ((n = ::read(fds[0], buf, sizeof buf)) > 0) got.append(buf, static_cast<std::size_t>(n));
        return got;
    }
    int in() const { return fds[0]; }
    std::array<int, 2> fds{-1, -1};
    bool ok = false;
};

// Qt's loop for at most ms of real time, until done.
void spin(const std::function<bool()>& done, long long ms) {
    QElapsedTimer t;
    t.start();
    QTimer guard;  // wakes the wait now and then, so the time limit holds
    guard.start(20);
    while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

struct PortWatcherTest : ::testing::Test {
    PortWatcherTest() { qtApp(); }
    PortWatcher& watcher = PortWatcher::forThisThread();
};

TEST_F(PortWatcherTest, EachReadyDescriptorReachesItsHandlerAndAHandlerMayUnwatchAnother) {
    Pipe a, b, c;
    ASSERT_TRUE(a.ok && b.ok && c.ok);
    std::string gotA, gotB, gotC;
    PortWatcher::Id idA = 0, idB = 0, idC = 0;
    // a and b stop each other: whichever the batch serves first, the other
    // must not be served after its watch ended.
    idA = watcher.watch(a.in(), [&] {
        gotA += a.take();
        watcher.unwatch(idB);
    });
    idB = watcher.watch(b.in(), [&] {
        gotB += b.take();
        watcher.unwatch(idA);
    });
    idC = watcher.watch(c.in(), [&] { gotC += c.take(); });
    ASSERT_TRUE(idA && idB && idC);
    a.put("aa");
    b.put("bb");
    c.put("cc");
    spin([&] { return (!gotA.empty() || !gotB.empty()) && !gotC.empty(); }, kPatienceMs);
    spin([] { return false; }, 50);
    EXPECT_EQ(gotC, "cc");
    EXPECT_TRUE((gotA == "aa") != (gotB == "bb")) << "a: " << gotA << ", b: " << gotB;
    // The one left still comes through.
    a.put("A");
    b.put("B");
    spin([&] { return gotA.size() + gotB.size() == 3; }, kPatienceMs);
    EXPECT_TRUE(gotA == "aaA" || gotB == "bbB") << "a: " << gotA << ", b: " << gotB;
    for (PortWatcher::Id id : {idA, idB, idC}) watcher.unwatch(id);
}

TEST_F(PortWatcherTest, AHungUpDescriptorIsServedUntilUnwatchedThenNeverAgain) {
    Pipe p;
    ASSERT_TRUE(p.ok);
    int calls = 0;
    PortWatcher::Id id = 0;
    id = watcher.watch(p.in(), [&] {
        ++calls;
        if (p.take().empty()) watcher.unwatch(id);  // the end of the line
    });
    ASSERT_NE(id, 0u);
    p.hangUp();
    spin([&] { return calls > 0; }, kPatienceMs);
    spin([] { return false; }, 100);
    EXPECT_EQ(calls, 1);

    // With nothing watched, a new watch is served again.
    Pipe q;
    std::string got;
    const PortWatcher::Id again = watcher.watch(q.in(), [&] { got += q.take(); });
    q.put("x");
    spin([&] { return !got.empty(); }, kPatienceMs);
    EXPECT_EQ(got, "x");
    watcher.unwatch(again);
}

}  // namespace
}  // namespace le::e2e
