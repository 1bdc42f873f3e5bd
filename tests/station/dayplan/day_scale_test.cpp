// The 24-hour scale of the start-selection window: the time cursor and the
// time box of the scheduler tick, the hour numbers of the scale redraw, one
// redraw for two requests, and the heartbeat.
#include "dayplan/day_scale.h"
#include "station/scheduler/scheduler_fixture.h"

namespace le {
namespace {

struct DayScaleTest : SchedulerTest {
    PictureBox& scale() { return w().Picture1; }
    // The scale has been redrawn 100 ms after the tick of a new minute.
    void runToRedrawn(const std::string& hhmmss) {
        runTo(hhmmss);
        advance(150);
    }
};

TEST_F(DayScaleTest, CursorAndTimeBoxFollowTheClock) {
    struct Case {
        std::string time;
        long cursor;
    };
    const Case cases[] = {{"00:00:00", 715}, {"14:05:00", 7475}, {"23:59:00", 12227}};
    startUp();
    setClock(2024, 12, 13, 23, 58, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        runToRedrawn(c.time);
        const long x = c.cursor;
        EXPECT_EQ(s().TimeCursorX, x);
        // Cursor line in blue down the scale; the time box in its colour from
        // x + 130 to x + 880, between y 200 and 405; the time at x + 180, 210.
        EXPECT_EQ(scale().point(x, 3000), ColorCursor);
        EXPECT_EQ(scale().point(x + 130, 300), ColorTimeBox);
        EXPECT_EQ(scale().point(x + 880, 300), ColorTimeBox);
        EXPECT_NE(scale().point(x + 895, 300), ColorTimeBox);
        EXPECT_NE(scale().point(x + 130, 420), ColorTimeBox);
        EXPECT_EQ(printedAt(scale(), x + 180, 210), c.time);
        // The next second's time is printed in the same box.
        advance(1000);
        EXPECT_EQ(printedAt(scale(), x + 180, 210), c.time.substr(0, 6) + "01");
        setClock(2024, 12, 14, c.time == "00:00:00" ? 14 : 23, c.time == "00:00:00" ? 4 : 58, 50);
    }
    EXPECT_TRUE(handlerErrors.empty());
}

TEST_F(DayScaleTest, HourNumbersAndDottedHourLines) {
    startUp();
    setClock(2026, 12, 14, 8, 0, 58);
    runToRedrawn("08:01:00");
    EXPECT_EQ(printedAt(scale(), 645, 6350), " 0");
    EXPECT_EQ(printedAt(scale(), 4965, 6350), " 9");
    EXPECT_EQ(printedAt(scale(), 5370, 6350), " 10");
    EXPECT_EQ(printedAt(scale(), 12090, 6350), " 24");
    // Hour 9 stands at 720 + 9 x 480: single dots every 60 twips.
    EXPECT_EQ(scale().point(5040, 600), ColorHourLines);
    EXPECT_EQ(scale().point(5040, 6300), ColorHourLines);
    EXPECT_NE(scale().point(5040, 630), ColorHourLines);
    EXPECT_NE(scale().point(5040 + 240, 600), ColorHourLines);
}

TEST_F(DayScaleTest, TwoPendingRedrawRequestsGiveOneRedraw) {
    startUp();
    setClock(2026, 12, 14, 8, 0, 58);
    runToRedrawn("08:01:00");
    w().Timer2.setEnabled(true);
    advance(40);
    w().Timer2.setEnabled(true);  // the countdown of the first request stands
    advance(70);                  // 110 ms after the first request: redrawn
    scale().pset(100, 100, ColorRed);  // a mark that a second redraw would erase
    advance(300);
    EXPECT_EQ(scale().point(100, 100), ColorRed);
    EXPECT_FALSE(w().Timer2.enabled());
}

TEST_F(DayScaleTest, HeartbeatFlashesForHalfOfEverySecond) {
    startUp();
    struct Change {
        long long atMs;
        Color colour;
    };
    std::vector<Change> changes;
    PictureBox& heart = w().Picture10;
    Control::changeHook() = [&](Control& c) {
        if (&c == &heart && (changes.empty() || changes.back().colour != heart.backColor()))
            changes.push_back({loop.nowMs(), heart.backColor()});
    };
    advance(5000);
    Control::changeHook() = nullptr;
    ASSERT_GE(changes.size(), 8u);
    for (std::size_t k = 0; k + 1 < changes.size(); ++k) {
        const bool flash = changes[k].colour == ColorFlash;
        EXPECT_EQ(changes[k + 1].colour, flash ? ColorIdle : ColorFlash) << k;
        EXPECT_EQ(changes[k + 1].atMs - changes[k].atMs, 500) << k;
    }
}

TEST_F(DayScaleTest, BeforeItsFirstTickTheHeartbeatHasTheWindowColour) {
    EXPECT_EQ(station().SelectionStart().Picture10.backColor(), ColorWindow);
}

}  // namespace
}  // namespace le
