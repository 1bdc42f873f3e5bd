// The Normal occupation bars, their saving, and the daily archive and
// midnight reset, on the simulated clock across a midnight.
#include <QImage>

#include "dayplan/day_scale.h"
#include "platform/bitmap_file.h"
#include "scheduler/day_bar_images.h"
#include "shell/software_settings_form.h"
#include "station/scheduler/scheduler_fixture.h"

namespace le {
namespace {

struct OccupationTest : SchedulerTest {
    fs::path bar(const std::string& date, int i) {
        return programPath("Images_Traces\\" + date + "_0" + std::to_string(i + 2) + ".bmp");
    }
    // Colour of a saved bar at the bar x of hh:mm (the occupation of a
    // minute lies 30 twips left of it).
    static Color savedAt(const QImage& img, int hour, int minute) {
        const int px = twipsToPixel(DayBarX(hour, minute) - 30 + 4);
        return img.pixel(px, 10) & 0xFFFFFF;
    }
    static Color rgbOf(Color c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }
    // Engine index i marked "Normal" and started (its port is closed: the
    // command stands, the phase is what the test sets).
    void normalRow(int i) {
        markRow(i, 1);
        w().startButton(i).userClick();
    }
};

TEST_F(OccupationTest, AStopMarksTheBarSavesTheBarsAndTheNextRunOpensANewBar) {
    startUp();
    setClock(2026, 12, 14, 9, 40, 30);
    normalRow(1);
    s().LEPhase[1] = 5;
    runTo("09:59:30");
    PictureBox& le2 = w().dayBar(1);
    EXPECT_EQ(le2.point(DayBarX(9, 45), 100), ColorRunning);
    EXPECT_EQ(le2.point(DayBarX(9, 30), 100), ColorBarIdle);
    fs::remove_all(programPath("Images_Traces"));
    fs::create_directories(programPath("Images_Traces"));

    s().LEPhase[1] = 6;
    runTo("10:00:00");
    EXPECT_EQ(le2.point(TimeCursorXOf("10:00:00") - 745, 100), ColorStopping);
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(fs::exists(bar("14.12.2026", i))) << i;
    fs::remove(bar("14.12.2026", 4));
    runTo("10:01:00");  // still stopping: a second mark, a second save
    EXPECT_TRUE(fs::exists(bar("14.12.2026", 4)));
    const auto saved = readBmpFile(bar("14.12.2026", 1));
    ASSERT_TRUE(saved);
    EXPECT_EQ(savedAt(*saved, 9, 45), rgbOf(ColorRunning));
    EXPECT_EQ(savedAt(*saved, 10, 0), rgbOf(ColorStopping));

    s().LEPhase[1] = 5;  // started again
    runTo("10:02:00");
    EXPECT_EQ(s().NormalTraceStartX[1], TimeCursorXOf("10:02:00"));
    runTo("10:20:00");
    EXPECT_EQ(le2.point(DayBarX(10, 10), 100), ColorRunning);
    EXPECT_EQ(le2.point(TimeCursorXOf("10:00:00") - 745, 100), ColorStopping);
    EXPECT_EQ(le2.point(DayBarX(9, 45), 100), ColorRunning);
    EXPECT_TRUE(handlerErrors.empty());
}

TEST_F(OccupationTest, TheFirstTickArchivesTheBarsLoadedAtStartUp) {
    QImage red(769, 25, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    fs::create_directories(programPath("Images_Traces"));
    ASSERT_TRUE(writeBmpFile(bar("14.12.2026", 2), red));
    station().Log();
    advance(200);
    EXPECT_EQ(w().dayBar(2).point(100, 100), ColorRed);
    advance(1500);
    EXPECT_EQ(s().BarsArchived, 1);
    EXPECT_EQ(w().dayBar(2).point(100, 100), ColorBarIdle);
    const auto saved = readBmpFile(bar("14.12.2026", 2));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->pixel(50, 10) & 0xFFFFFF, 0xFF0000u);
}

TEST_F(OccupationTest, MidnightArchivesTheDayThatEndedOnceAndStopsEveryEngine) {
    setClock(2024, 12, 13, 23, 50, 0);
    startUp();
    addEngine(2);
    connect({2});
    normalRow(0);  // LE1: closed port, phases set here
    s().LEPhase[0] = 5;
    normalRow(2);  // LE3: its board runs
    runTo("23:58:00");
    ASSERT_EQ(s().LEPhase[2], 5);
    runTo("23:59:30");
    EXPECT_EQ(w().dayBar(0).point(DayBarX(23, 55), 100), ColorRunning);
    fs::remove_all(programPath("Images_Traces"));
    fs::create_directories(programPath("Images_Traces"));

    runTo("00:00:00");
    EXPECT_EQ(s().CurrentDateText, "14/12/2024");
    // The day that ended, under its own date, as it stood.
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(fs::exists(bar("13.12.2024", i))) << i;
    const auto le1 = readBmpFile(bar("13.12.2024", 0));
    ASSERT_TRUE(le1);
    EXPECT_EQ(savedAt(*le1, 23, 55), rgbOf(ColorRunning));
    EXPECT_EQ(savedAt(*le1, 23, 51), rgbOf(ColorRunning));
    EXPECT_EQ(savedAt(*le1, 2, 0), rgbOf(ColorBarIdle));  // nothing drawn back over the day
    EXPECT_EQ(savedAt(*le1, 23, 40), rgbOf(ColorBarIdle));
    // The bars are empty for the new day.
    EXPECT_EQ(w().dayBar(0).point(DayBarX(23, 55), 100), ColorBarIdle);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(s().StartStopCommand[i], 2) << i;
    EXPECT_EQ(s().CurrentLE, 8);

    // Written once: nothing writes them again during the minute 00:00.
    for (int i = 0; i < 8; ++i) fs::remove(bar("13.12.2024", i));
    const long long t0 = loop.nowMs();
    runTo("00:00:59");
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(fs::exists(bar("13.12.2024", i))) << i;
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(fs::exists(bar("14.12.2024", i))) << i;
    for (int i = 0; i < 8; ++i) EXPECT_EQ(s().StartStopCommand[i], 2) << i;
    bool stopSent = false;
    for (const Answer& a : answersFrom(2, t0)) stopSent = stopSent || a.bytes[2] == 2;
    EXPECT_TRUE(stopSent);
    EXPECT_TRUE(handlerErrors.empty());
}

TEST_F(OccupationTest, WithLe1sProbeBoxTickedNothingIsArchivedOrReset) {
    setClock(2024, 12, 13, 23, 58, 0);
    station().Log();
    advance(200);
    station().SoftwareSettings().Check4[0].setValue(1);
    advance(3300);
    handlerErrors.clear();
    EXPECT_EQ(s().BarsArchived, 0);
    normalRow(0);
    s().LEPhase[0] = 5;
    s().AsymRestartCount[4] = 2;
    runTo("00:00:30");
    EXPECT_EQ(s().StartStopCommand[0], 1);
    // The restart budget is a day's whatever the box: the new day renews it.
    EXPECT_EQ(s().AsymRestartCount[4], 0);
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(fs::exists(bar("13.12.2024", i))) << i;
    EXPECT_EQ(w().dayBar(0).point(DayBarX(23, 59) - 30, 100), ColorRunning);
}

TEST_F(OccupationTest, BarsThatCannotBeSavedAreNamedAndTheTickGoesOn) {
    startUp();
    fs::remove_all(programPath("Images_Traces"));  // the folder is gone
    const int before = log().List4.listCount();
    w().mnu2SauverLesTraces.userClick();
    ASSERT_EQ(log().List4.listCount(), before + 8);
    EXPECT_EQ(log().List4.list(before), "Day bar not saved: C:\\Station\\Images_Traces\\14.12.2026_02.bmp");
    EXPECT_EQ(log().List4.list(before + 7), "Day bar not saved: C:\\Station\\Images_Traces\\14.12.2026_09.bmp");
    const std::string t = station().RefLevelTrigLFC3().Label32.caption();
    advance(2000);
    EXPECT_NE(station().RefLevelTrigLFC3().Label32.caption(), t);
    EXPECT_TRUE(handlerErrors.empty());
}

TEST_F(OccupationTest, DayBarDateOfBothDateForms) {
    EXPECT_EQ(DayBarDate("13/12/2024"), "13.12.2024");
    EXPECT_EQ(DayBarDate("13.12.2024"), "13.12.2024");
    EXPECT_EQ(DayBarDate(""), "");
}

}  // namespace
}  // namespace le
