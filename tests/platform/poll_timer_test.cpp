// Poll timers: a tick that only brings windows in line with the station is
// left out while nothing has happened since the last one.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/event_loop.h"
#include "platform/form.h"

using namespace le;

namespace {

class PollForm : public Form {
public:
    PollForm() : Form("PollForm") {}
    Timer A{this, "A"};
    Timer B{this, "B"};
    Timer C{this, "C"};
};

struct PollFixture : ::testing::Test {
    EventLoop loop{EventLoop::Mode::Simulated};
    FormSlot<PollForm> slot{"PollForm", [] { return std::make_shared<PollForm>(); }};
    std::vector<long long> ticks;
    PollFixture() { EventLoop::setCurrent(&loop); }
    ~PollFixture() override { EventLoop::setCurrent(nullptr); }
};

// On the simulated clock a poll keeps its times: it ticks at its first due
// time after something happened, and not at the others. A test's statement
// (the advance itself) counts as something.
TEST_F(PollFixture, APollTicksOnItsTimesOnlyAfterSomethingHappened) {
    struct Case {
        const char* what;
        std::vector<long long> expected;  // ticks after 1000 ms
    };
    for (const Case& c : {Case{"nothing", {1100}}, Case{"posted event at +250", {1100, 1300}},
                         Case{"timer tick at +250", {1100, 1300}}, Case{"poll tick at +250", {1100}}}) {
        SCOPED_TRACE(c.what);
        PollForm& f = slot();
        const long long t0 = loop.nowMs();
        f.A.setPoll(Timer::Poll::Display);
        f.A.onTimer = [&] { ticks.push_back(loop.nowMs() - t0); };
        f.A.setInterval(100);
        loop.advance(1000);
        ASSERT_EQ(ticks, (std::vector<long long>{100})) << "one tick after the set-up, none while nothing happens";
        ticks.clear();
        const std::string what = c.what;
        if (what.rfind("posted", 0) == 0) loop.postAt(t0 + 1250, [] {});
        if (what.rfind("timer", 0) == 0 || what.rfind("poll", 0) == 0) {
            if (what.rfind("poll", 0) == 0) f.B.setPoll(Timer::Poll::Display);
            f.B.onTimer = [&] { f.B.setEnabled(false); };
            f.B.setInterval(250);
        }
        loop.advance(1000);
        EXPECT_EQ(ticks, c.expected);
        ticks.clear();
        slot.unload();
        loop.advance(1000);
    }
}

// A State poll's first tick after an event may change what another poll
// reads: that poll ticks once more and sees it, and then both rest.
TEST_F(PollFixture, AStatePollsFirstTickCountsForTheOtherPolls) {
    PollForm& f = slot();
    int source = 1, copied = 0, seen = 0, readerTicks = 0;
    f.B.setPoll(Timer::Poll::Display);  // armed first: ticks before A at the same moment
    f.B.onTimer = [&] {
        seen = copied;
        ++readerTicks;
    };
    f.B.setInterval(100);
    f.A.setPoll(Timer::Poll::State);
    f.A.onTimer = [&] { copied = source; };
    f.A.setInterval(100);
    loop.advance(1000);
    EXPECT_EQ(seen, 1);
    loop.postAt(loop.nowMs() + 450, [&] { source = 2; });
    loop.advance(1000);
    EXPECT_EQ(copied, 2);
    EXPECT_EQ(seen, 2) << "the reader ticked before the State poll copied, and once more after";
    readerTicks = 0;
    loop.advance(1000);
    EXPECT_EQ(readerTicks, 2) << "the advance's own tick and the one after the State poll's, then rest";
}

// A poll whose tick fails has not caught up: it ticks on its times, and
// each failure is reported, as for any timer.
TEST_F(PollFixture, APollWhoseTickFailsKeepsTicking) {
    int reported = 0;
    loop.onHandlerError = [&](const HandlerError&) { ++reported; };
    PollForm& f = slot();
    f.A.setPoll(Timer::Poll::State);
    f.A.onTimer = [] { throw std::runtime_error("no such item"); };
    f.A.setInterval(100);
    loop.advance(500);
    EXPECT_EQ(reported, 5);
    f.A.setEnabled(false);
}

// On the real clock an idle poll never wakes the host; the polls an event
// concerned run at the end of that wake, when their last tick is half an
// interval old or more, and otherwise at their own time.
TEST(RealClockPoll, AnIdlePollDoesNotWakeTheHostAndAWakesEventsAreCaughtUpInIt) {
    EventLoop real{EventLoop::Mode::Real};
    EventLoop::setCurrent(&real);
    {
        FormSlot<PollForm> slot("PollForm", [] { return std::make_shared<PollForm>(); });
        PollForm& f = slot();
        int ticks = 0;
        f.A.setPoll(Timer::Poll::Display);
        f.A.onTimer = [&] { ++ticks; };
        f.A.setInterval(2000);
        const long long due = *real.nextDueMs();
        EXPECT_TRUE(real.nextWakeMs().has_value()) << "armed, it has a first tick to make";

        bool ran = false;
        real.post([&] { ran = true; });
        real.runWake();
        EXPECT_TRUE(ran);
        EXPECT_EQ(ticks, 1) << "caught up at the end of the wake of the event";
        EXPECT_FALSE(real.nextWakeMs().has_value()) << "nothing to catch up: no wake";

        real.noteActivity();
        ASSERT_TRUE(real.nextWakeMs().has_value());
        EXPECT_GE(*real.nextWakeMs(), due) << "something happened: it wakes the host at its time";

        real.post([] {});
        real.runWake();
        EXPECT_EQ(ticks, 1) << "its last tick is recent: it waits for its own time";
        EXPECT_TRUE(real.nextWakeMs().has_value());
        f.A.setEnabled(false);
    }
    EventLoop::setCurrent(nullptr);
}

}  // namespace
