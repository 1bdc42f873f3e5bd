// The real-clock event loop driven by Qt: due events run from Qt's loop, and
// a nested loop (a modal window, a waiting handler) pumps Qt's events.
#include <QElapsedTimer>
#include <QTimer>

#include "gui/loop_driver.h"
#include "gui_test_support.h"
#include "platform/controls.h"

namespace le::gui {
namespace {

struct LoopDriverTest : ::testing::Test {
    LoopDriverTest() {
        testApplication();
        EventLoop::setCurrent(&loop);
    }
    ~LoopDriverTest() override { EventLoop::setCurrent(nullptr); }
    // Qt's loop for at most ms of real time, until done.
    static void spin(const std::function<bool()>& done, int ms = 2000) {
        QElapsedTimer t;
        t.start();
        QTimer guard;  // wakes the wait now and then, so the time limit holds
        guard.start(50);
        while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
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

TEST_F(LoopDriverTest, NestedLoopPumpsQtAndEndsWhenDone) {
    bool done = false;
    int activity = 0;
    driver.onActivity = [&] { ++activity; };
    // A Qt event (not a station event) ends the wait, as a user's click would.
    QTimer::singleShot(20, [&] { done = true; });
    EXPECT_TRUE(loop.runUntil([&] { return done; }));
    EXPECT_GT(activity, 0);
}

}  // namespace
}  // namespace le::gui
