// Timer and event-loop rules on the simulated clock.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/event_loop.h"
#include "platform/form.h"
#include "platform/screen_changes.h"

using namespace le;

namespace {

class TestForm : public Form {
public:
    TestForm() : Form("TestForm") {}
    Timer A{this, "A"};
    Timer B{this, "B"};
    CommandButton Close{this, "Close"};
};

struct LoopFixture : ::testing::Test {
    EventLoop loop{EventLoop::Mode::Simulated};
    std::vector<std::string> log;
    LoopFixture() { EventLoop::setCurrent(&loop); }
    ~LoopFixture() override { EventLoop::setCurrent(nullptr); }
    std::string stamp(const std::string& what) { return what + "@" + std::to_string(loop.nowMs()); }
};

TEST_F(LoopFixture, PeriodicTimerTicksEveryInterval) {
    FormSlot<TestForm> slot("TestForm", [] { return std::make_shared<TestForm>(); });
    auto& f = slot();
    f.A.setInterval(100);
    f.A.onTimer = [&] { log.push_back(stamp("A")); };
    loop.advance(350);
    EXPECT_EQ(log, (std::vector<std::string>{"A@100", "A@200", "A@300"}));
}

TEST_F(LoopFixture, ArmingRulesAndIntervalRestart) {
    FormSlot<TestForm> slot("TestForm", [] { return std::make_shared<TestForm>(); });
    auto& f = slot();
    f.A.onTimer = [&] { log.push_back(stamp("A")); };
    f.A.setInterval(1000);  // armed at 0
    loop.advance(600);
    f.A.setEnabled(true);  // already running: countdown unchanged
    loop.advance(500);     // t = 1100
    ASSERT_EQ(log, (std::vector<std::string>{"A@1000"}));
    f.A.setEnabled(false);
    loop.advance(100);      // t = 1200
    f.A.setEnabled(true);   // stopped -> full interval from now
    loop.advance(900);      // t = 2100
    EXPECT_EQ(log.size(), 1u);
    loop.advance(100);  // t = 2200
    EXPECT_EQ(log.back(), "A@2200");
    loop.advance(500);      // t = 2700
    f.A.setInterval(1000);  // setting the interval restarts the countdown
    loop.advance(999);
    EXPECT_EQ(log.size(), 2u);
    loop.advance(1);
    EXPECT_EQ(log.back(), "A@3700");
}

TEST_F(LoopFixture, OneShotDisarmsAndCanBeRearmed) {
    FormSlot<TestForm> slot("TestForm", [] { return std::make_shared<TestForm>(); });
    auto& f = slot();
    int shots = 0;
    f.A.setInterval(100);
    f.A.onTimer = [&] {
        f.A.setEnabled(false);
        if (++shots == 1) f.A.setEnabled(true);  // re-arms: one more full interval
        log.push_back(stamp("A"));
    };
    loop.advance(1000);
    EXPECT_EQ(log, (std::vector<std::string>{"A@100", "A@200"}));
}

TEST_F(LoopFixture, SameMomentTicksInArmingOrder) {
    FormSlot<TestForm> slot("TestForm", [] { return std::make_shared<TestForm>(); });
    auto& f = slot();
    f.B.onTimer = [&] { log.push_back("B"); };
    f.A.onTimer = [&] { log.push_back("A"); };
    f.B.setInterval(100);  // armed first
    f.A.setInterval(100);
    loop.post([&] { log.push_back("posted"); });
    loop.advance(200);
    EXPECT_EQ(log, (std::vector<std::string>{"posted", "B", "A", "B", "A"}));
}

TEST_F(LoopFixture, PumpInsideTickRunsOthersButNeverReentersItself) {
    FormSlot<TestForm> slot("TestForm", [] { return std::make_shared<TestForm>(); });
    auto& f = slot();
    bool done = false;
    int aTicks = 0;
    f.A.setInterval(100);
    f.A.onTimer = [&] {
        ++aTicks;
        log.push_back(stamp("A-start"));
        // Wait, pumping events, until B says done.
        while (!done) loop.doEvents();
        log.push_back(stamp("A-end"));
    };
    f.B.setInterval(250);
    f.B.onTimer = [&] {
        log.push_back(stamp("B"));
        if (loop.nowMs() >= 500) done = true;
    };
    loop.advance(100);
    EXPECT_EQ(aTicks, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"A-start@100", "B@250", "B@500", "A-end@500"}));
}

TEST_F(LoopFixture, PumpOfAYieldingHandlerRunsWhatIsDueWithoutMovingTheClock) {
    loop.advance(100);
    loop.post([&] { log.push_back(stamp("now")); });
    loop.postAt(150, [&] { log.push_back(stamp("later")); });
    loop.processPending();
    EXPECT_EQ(log, std::vector<std::string>{"now@100"});
    loop.processPending();  // nothing due: the clock stays
    EXPECT_EQ(loop.nowMs(), 100);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(LoopFixture, ModalWindowClosedByATimer) {
    FormSlot<TestForm> slot("TestForm", [] { return std::make_shared<TestForm>(); });
    auto& f = slot();
    f.A.setInterval(3000);
    f.A.onTimer = [&] { f.hide(); };
    f.showModal();
    // The show holds nothing: the clock has not moved, the window stands.
    EXPECT_EQ(loop.nowMs(), 0);
    EXPECT_TRUE(f.visible());
    EXPECT_TRUE(f.modal());
    loop.advance(3000);
    EXPECT_FALSE(f.visible());
    EXPECT_FALSE(f.modal());
}

TEST_F(LoopFixture, WallClockTextsAndMidnight) {
    loop.setWallClock({2026, 12, 31, 23, 59, 58});
    EXPECT_EQ(loop.dateText(), "31/12/2026");
    EXPECT_EQ(loop.timeText(), "23:59:58");
    loop.advance(2500);
    EXPECT_EQ(loop.dateText(), "01/01/2027");
    EXPECT_EQ(loop.timeText(), "00:00:00");
}

TEST_F(LoopFixture, UnloadFromOwnHandlerIsSafeAndReloadStartsFromDesign) {
    FormSlot<TestForm> slot("TestForm", [] { return std::make_shared<TestForm>(); });
    slot().Close.onClick = [&] {
        slot().unloadMe();
        log.push_back("after unload");  // the window object is still alive here
    };
    slot().A.setInterval(100);
    slot().A.onTimer = [&] { log.push_back("tick"); };
    slot().Close.userClick();
    EXPECT_FALSE(slot.loaded());
    loop.advance(500);  // timers of an unloaded window are stopped
    EXPECT_EQ(log, (std::vector<std::string>{"after unload"}));
    EXPECT_EQ(slot().A.interval(), 0);  // design state again
}

TEST_F(LoopFixture, HandlerErrorEndsOnlyThatHandler) {
    FormSlot<TestForm> slot("TestForm", [] { return std::make_shared<TestForm>(); });
    std::vector<std::string> errors;
    loop.onHandlerError = [&](const HandlerError& e) { errors.push_back(e.text()); };
    slot().A.setInterval(100);
    slot().A.onTimer = [&] { throw RuntimeError(ErrOverflow, "boom"); };
    loop.advance(250);
    EXPECT_EQ(errors.size(), 2u);
}

// On the real clock the timers whose interval is a whole number of beats
// share the beat's wakes: each is due on a beat, a few milliseconds early at
// most and never a whole beat late; other intervals keep their exact time.
// (Only the due times are looked at: nothing waits on the real clock.)
TEST(RealClockBeat, TimersOfWholeBeatsAreDueOnABeat) {
    EventLoop real{EventLoop::Mode::Real};
    EventLoop::setCurrent(&real);
    {
        FormSlot<TestForm> slot("TestForm", [] { return std::make_shared<TestForm>(); });
        struct Case {
            int interval;
            bool onBeat;
        };
        for (const Case c : {Case{50, true}, Case{100, true}, Case{1000, true}, Case{30, false}, Case{25, false}}) {
            slot().A.setInterval(c.interval);
            const long long armedAt = real.nowMs();
            const long long due = *real.nextDueMs();
            const long long after = real.nowMs();
            SCOPED_TRACE(c.interval);
            if (c.onBeat) {
                EXPECT_EQ(due % EventLoop::kBeatMs, 0);
                EXPECT_GE(due, armedAt + c.interval - 5);
                EXPECT_LT(due, after + c.interval + EventLoop::kBeatMs);
            } else {
                EXPECT_GE(due, armedAt + c.interval);
                EXPECT_LE(due, after + c.interval);
            }
        }
        slot().A.setEnabled(false);
    }
    EventLoop::setCurrent(nullptr);
}

// What a timer on the beat changes on a shown window is noted, so that it is
// drawn in the wake of its beat (a cell that blinks on the beat); what other
// timers change, or a timer on the beat changes on a hidden window, is not.
// (The host only sleeps until the next due time: no tick is judged by when
// it came.)
TEST(RealClockBeat, TheScreenChangesOfTimersOnTheBeatAreNoted) {
    EventLoop real{EventLoop::Mode::Real};
    EventLoop::setCurrent(&real);
    real.hostPump = [&](long long waitMs) { std::this_thread::sleep_for(std::chrono::milliseconds(waitMs)); };
    {
        FormSlot<TestForm> slot("TestForm", [] { return std::make_shared<TestForm>(); });
        TestForm& f = slot();
        f.show();
        struct Case {
            int interval;
            bool shown, noted;
        };
        for (const Case c : {Case{50, true, true}, Case{100, true, true}, Case{30, true, false}, Case{50, false, false}}) {
            SCOPED_TRACE(std::to_string(c.interval) + (c.shown ? " shown" : " hidden"));
            if (c.shown) f.show();
            else f.hide();
            const std::uint64_t noted = real.lastBeatChange();
            bool ticked = false;
            f.A.onTimer = [&] {
                f.Close.setCaption(f.Close.caption() + "x");
                f.A.setEnabled(false);
                ticked = true;
            };
            f.A.setInterval(c.interval);
            f.A.setEnabled(true);
            ASSERT_TRUE(real.runUntil([&] { return ticked; }, 2000));
            if (c.noted) EXPECT_EQ(real.lastBeatChange(), screenChanges());
            else EXPECT_EQ(real.lastBeatChange(), noted);
        }
    }
    EventLoop::setCurrent(nullptr);
}

// A timer given a slack wakes the real clock's host at its due time plus
// the slack, or with an event due within it; whatever is due then runs in
// due order. The simulated clock keeps exact times.
TEST(RealClockSlack, ATimerWithSlackSharesTheWakeOfTheNextEvent) {
    for (const EventLoop::Mode mode : {EventLoop::Mode::Real, EventLoop::Mode::Simulated}) {
        const bool real = mode == EventLoop::Mode::Real;
        SCOPED_TRACE(real ? "real" : "simulated");
        EventLoop loop{mode};
        EventLoop::setCurrent(&loop);
        {
            FormSlot<TestForm> slot("TestForm", [] { return std::make_shared<TestForm>(); });
            TestForm& f = slot();
            f.A.setSlackMs(5);
            f.A.setInterval(25);
            const long long dueA = *loop.nextDueMs();
            // Alone, it may wait out its slack.
            EXPECT_EQ(*loop.nextWakeMs(), real ? dueA + 5 : dueA);
            // An event due within the slack takes it along.
            loop.postAt(dueA + 3, [] {});
            EXPECT_EQ(*loop.nextWakeMs(), real ? dueA + 3 : dueA);
            // One due after the slack does not hold it back.
            f.B.setInterval(200);
            EXPECT_EQ(*loop.nextWakeMs(), real ? dueA + 3 : dueA);
            f.A.setEnabled(false);
            f.B.setEnabled(false);
        }
        EventLoop::setCurrent(nullptr);
    }
}

// A timer on the beat has a slack of kBeatSlackMs: alone it wakes the host
// that late, an event just after its beat takes it along, and a periodic
// one that ticked at the end of its slack stays on its beats (its next tick
// is not pushed to the beat after).
TEST(RealClockSlack, ATimerOnTheBeatWaitsOutItsSlackAndStaysOnItsBeats) {
    EventLoop real{EventLoop::Mode::Real};
    EventLoop::setCurrent(&real);
    {
        FormSlot<TestForm> slot("TestForm", [] { return std::make_shared<TestForm>(); });
        TestForm& f = slot();
        f.A.setInterval(50);
        const long long due = *real.nextDueMs();
        EXPECT_EQ(*real.nextWakeMs(), due + EventLoop::kBeatSlackMs);
        const EventLoop::Id event = real.postAt(due + 3, [] {});
        EXPECT_EQ(*real.nextWakeMs(), due + 3);
        real.cancel(event);
        // The host wakes a few milliseconds into the slack (more than the
        // few a tick may end after its beat without the slack), then looks
        // where the timer's next tick was put.
        long long tickedAt = -1;
        std::vector<std::pair<long long, long long>> ticks;  // tick's time, next due
        real.hostPump = [&](long long) {
            if (tickedAt >= 0) ticks.emplace_back(tickedAt, real.nextDueMs().value_or(-1));
            tickedAt = -1;
            if (auto next = real.nextDueMs())
                std::this_thread::sleep_for(
                    std::chrono::milliseconds(std::max(0LL, *next + EventLoop::kBeatSlackMs - 3 - real.nowMs())));
        };
        f.A.onTimer = [&] {
            tickedAt = real.nowMs();
            if (ticks.size() == 4) f.A.setEnabled(false);
        };
        real.runUntil([&] { return !f.A.enabled(); }, 2000);
        int checked = 0;
        for (const auto& [at, next] : ticks) {
            const long long late = at % EventLoop::kBeatMs;
            // A tick the machine's load held back beyond the slack may slip.
            if (late > EventLoop::kBeatSlackMs + 2) continue;
            ++checked;
            EXPECT_EQ(next, at - late + 50) << "tick at " << at;
        }
        if (checked == 0) GTEST_SKIP() << "every tick came later than its slack: the machine is too busy";
    }
    EventLoop::setCurrent(nullptr);
}

// A timer given a lead (and a timer on the beat, kBeatLeadMs) ticks in the
// wake of an event due within its lead before it, instead of waking the host
// once more; the simulated clock keeps exact times. On the real clock the
// host's wake for the event can only come later than asked, never earlier:
// both then run in one wake either way, so the check cannot fail by load.
TEST(RealClockLead, ATimerWithALeadTicksInTheWakeOfAnEventJustBeforeIt) {
    struct Case {
        const char* what;
        int interval, leadMs, postBeforeDue;
    };
    for (const Case c : {Case{"lead", 30, 10, 8}, Case{"beat", 50, 0, 3}}) {
        SCOPED_TRACE(c.what);
        EventLoop real{EventLoop::Mode::Real};
        EventLoop::setCurrent(&real);
        std::vector<std::string> ran;
        real.hostPump = [&](long long waitMs) {
            ran.push_back("wait");
            std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
        };
        {
            FormSlot<TestForm> slot("TestForm", [] { return std::make_shared<TestForm>(); });
            TestForm& f = slot();
            f.A.setLeadMs(c.leadMs);
            f.A.setInterval(c.interval);
            f.A.onTimer = [&] {
                ran.push_back("A");
                f.A.setEnabled(false);
            };
            const long long due = *real.nextDueMs();
            real.postAt(due - c.postBeforeDue, [&] { ran.push_back("event"); });
            real.runUntil([&] { return !f.A.enabled(); }, 2000);
            // Whatever waits came before the event, none between it and A.
            ASSERT_GE(ran.size(), 2u);
            EXPECT_EQ(ran[ran.size() - 2], "event");
            EXPECT_EQ(ran.back(), "A");
        }
        EventLoop::setCurrent(nullptr);
    }
    // A lead longer than the interval does not make a tick taken early due
    // again at once: the timer still ticks about once an interval.
    {
        EventLoop real{EventLoop::Mode::Real};
        EventLoop::setCurrent(&real);
        real.hostPump = [](long long waitMs) { std::this_thread::sleep_for(std::chrono::milliseconds(waitMs)); };
        {
            FormSlot<TestForm> slot("TestForm", [] { return std::make_shared<TestForm>(); });
            TestForm& f = slot();
            f.A.setLeadMs(10);
            f.A.setInterval(4);
            int ticks = 0;
            f.A.onTimer = [&] {
                if (++ticks == 1000) f.A.setEnabled(false);  // a runaway stops here
            };
            const long long start = real.nowMs();
            real.runUntil([&] { return real.nowMs() - start >= 40 || !f.A.enabled(); }, 2000);
            EXPECT_LE(ticks, 40 / 2 + 2);
            f.A.setEnabled(false);
        }
        EventLoop::setCurrent(nullptr);
    }
    // On the simulated clock a lead changes nothing.
    EventLoop sim{EventLoop::Mode::Simulated};
    EventLoop::setCurrent(&sim);
    {
        FormSlot<TestForm> slot("TestForm", [] { return std::make_shared<TestForm>(); });
        TestForm& f = slot();
        f.A.setLeadMs(10);
        f.A.setInterval(30);
        long long tickedAt = -1;
        f.A.onTimer = [&] {
            tickedAt = sim.nowMs();
            f.A.setEnabled(false);
        };
        const long long due = *sim.nextDueMs();
        sim.postAt(due - 8, [] {});
        sim.advanceTo(due - 1);
        EXPECT_EQ(tickedAt, -1);
        sim.advanceTo(due);
        EXPECT_EQ(tickedAt, due);
    }
    EventLoop::setCurrent(nullptr);
}

}  // namespace
