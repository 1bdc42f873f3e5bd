// The real-clock event loop driven by Qt: due events run from Qt's loop, and
// a nested loop (a modal window, a waiting handler) pumps Qt's events.
#include <fcntl.h>
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTimer>

#include "gui/loop_driver.h"
#include "gui_test_support.h"
#include "platform/controls.h"

namespace le::gui {
namespace {

struct LoopDriverTest : ::testing::Test {
    LoopDriverTest() { EventLoop::setCurrent(&loop); }
    ~LoopDriverTest() override { EventLoop::setCurrent(nullptr); }
    // Qt's loop until done, for at most ms of real time. The limit is there
    // for a loop that never gets done; a busy machine only makes it slower.
    // A guard wakes the wait now and then, so that a condition that became
    // true just before Qt's loop went to sleep is seen; returns how often it
    // woke Qt's loop, for the tests that count its sleeps.
    static int spin(const std::function<bool()>& done, int ms = 30000) {
        QElapsedTimer t;
        t.start();
        int guardWakes = 0;
        QTimer guard;
        QObject::connect(&guard, &QTimer::timeout, [&] { ++guardWakes; });
        guard.start(50);
        while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return guardWakes;
    }
    // The application comes first: the driver binds to its loop.
    QApplication& app = testApplication();
    EventLoop loop{EventLoop::Mode::Real};
    QtLoopDriver driver{loop};
};

TEST_F(LoopDriverTest, QtLoopRunsPostedEventsAndTimersWhenDue) {
    std::vector<std::string> order;
    loop.postAt(loop.nowMs() + 30, [&] { order.push_back("later"); });
    loop.post([&] { order.push_back("now"); });
    Form form("F");
    Timer t(&form, "Timer1");
    t.setInterval(10);
    int ticks = 0;
    t.onTimer = [&] {
        if (++ticks == 3) t.setEnabled(false);
    };
    form.runLoad();  // the timer goes live
    const long long start = loop.nowMs();
    spin([&] { return order.size() == 2 && ticks == 3; });
    EXPECT_EQ(order, (std::vector<std::string>{"now", "later"}));
    EXPECT_EQ(ticks, 3);
    EXPECT_GE(loop.nowMs() - start, 29);
}

// Between due events Qt's loop sleeps: the expired wake-up timer does not
// keep waking it, also when a handler pumps Qt's events without waiting.
TEST_F(LoopDriverTest, QtLoopSleepsBetweenTicks) {
    Form form("F");
    Timer t(&form, "Timer1");
    t.setInterval(20);
    int ticks = 0;
    t.onTimer = [&] {
        loop.processPending();
        if (++ticks == 5) t.setEnabled(false);
    };
    form.runLoad();
    int sleeps = 0;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &driver,
                     [&] { ++sleeps; });
    int guardWakes = spin([&] { return ticks == 5; });
    EXPECT_EQ(ticks, 5);
    // About one sleep a tick, and one for each wake of the spin's guard
    // (as many as a slow run needs).
    EXPECT_LT(sleeps - guardWakes, 40);
    // Nothing due any more: only the guard wakes Qt's loop.
    sleeps = 0;
    guardWakes = spin([] { return false; }, 200);
    EXPECT_LT(sleeps - guardWakes, 15);
}

TEST_F(LoopDriverTest, NestedLoopPumpsQtAndEndsWhenDone) {
    bool done = false;
    int activity = 0;
    driver.onActivity = [&] { ++activity; };
    // A Qt event (not a station event) ends the wait, as a user's click would.
    QTimer::singleShot(20, [&] { done = true; });
    EXPECT_TRUE(loop.runUntil([&] { return done; }));
    EXPECT_GT(activity, 0);
}

// What a descriptor's handler posts (a port's input) runs before Qt's loop
// goes to sleep again, not after one more pass of it for a timer set to now.
TEST_F(LoopDriverTest, InputPostedByADescriptorRunsBeforeQtSleepsAgain) {
    int fds[2];
    ASSERT_EQ(::pipe2(fds, O_NONBLOCK | O_CLOEXEC), 0);
    int sleepsSinceInput = -1;  // Qt's loop about to sleep, counted from the input on
    int sleepsBeforeRun = -1;
    // Connected after the driver's own connection, so counted after it ran.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &driver, [&] {
        if (sleepsSinceInput >= 0) ++sleepsSinceInput;
    });
    QSocketNotifier notifier(fds[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &notifier, [&] {
        char c;
        while (::read(fds[0], &c, 1) > 0) {
        }
        sleepsSinceInput = 0;
        loop.post([&] { sleepsBeforeRun = sleepsSinceInput; });
    });
    ASSERT_EQ(::write(fds[1], "x", 1), 1);
    spin([&] { return sleepsBeforeRun >= 0; });
    EXPECT_EQ(sleepsBeforeRun, 0);
    ::close(fds[0]);
    ::close(fds[1]);
}

}  // namespace
}  // namespace le::gui
