// A week of eight engines in mixed modes on the simulated clock: the starts,
// stops and restarts of every engine on every day are those of the plan,
// no engine is restarted after the midnight stop, and the occupation viewer
// shows, day by day, the time each board ran.
#include <string>

#include "dayplan/visualiser_images_hms_form.h"
#include "station/scheduler/schedule_modes_fixture.h"
#include "station/scheduler/week_run.h"

namespace le {
namespace {

struct WeekRunTest : ScheduleModesTest {};

TEST_F(WeekRunTest, SevenDaysOfEightEnginesGoAsPlanned) {
    constexpr int Days = 7;
    startUp();
    std::array<sim::Board*, 8> boards{};
    std::array<MemoryLink*, 8> lines{};
    for (int i = 0; i < EngineCount; ++i) {
        sim::BoardConfig c = testConfig();
        c.stopPhaseMs = 2500;
        c.seed = static_cast<std::uint32_t>(i + 1);
        boards[i] = &addBoard(i + 1, c);
        lines[i] = &link(i + 1);
    }
    connect({0, 1, 2, 3, 4, 5, 6, 7});
    setClock(2026, 12, 14, 4, 0, 0);
    WeekRun week(station(), loop, boards, lines);
    week.run(Days);
    for (int day = 0; day <= Days; ++day)
        for (int i = 0; i < EngineCount; ++i) {
            const WeekRun::Counts got = week.counts(i, day);
            const WeekRun::Counts want = WeekRun::planned(i, day, Days);
            EXPECT_EQ(got.starts, want.starts) << "LE" << i + 1 << " day " << day;
            EXPECT_EQ(got.stops, want.stops) << "LE" << i + 1 << " day " << day;
            EXPECT_EQ(got.restarts, want.restarts) << "LE" << i + 1 << " day " << day;
        }

    // The viewer over the seven days that ended: the green at its read-out
    // line against the minutes each board spent in phases 1 to 5. A bar has
    // a pixel for 1 7/8 minutes, and each end of a run may gain or lose one:
    // to the pixel its minute falls in, or to the mark drawn there (a gate's
    // rise, a stop mark); half a minute more for the boards' frames that the
    // running time is measured by. LE4's bar carries its Sym cycle's
    // progress, not the time of day, and is left out.
    w().mnu2Visualiser.userClick();
    VisualiserImagesHMSForm& viewer = station().VisualiserImagesHMS();
    advance(150);
    for (int day = 0; day < Days; ++day) {
        const std::string item = " 2026.12." + std::to_string(14 + day);
        int k = 0;
        while (k < viewer.List3.listCount() && viewer.List3.list(k) != item) ++k;
        ASSERT_LT(k, viewer.List3.listCount()) << item;
        viewer.List3.userSelect(k);
        advance(150);
        for (int i = 0; i < EngineCount; ++i) {
            if (i == 3) continue;
            PictureBox& bar = viewer.bar(i);
            int green = 0;
            for (int px = 0; px < bar.canvas().pixelWidth(); ++px)
                green += bar.point(px * TwipsPerPixel, 150) == ColorRunning ? 1 : 0;
            const double shown = green * static_cast<double>(TwipsPerPixel) / TwipsPerMinute;
            const WeekRun::Counts runs = week.counts(i, day);
            const double endsOfRuns = 2.0 * runs.starts * TwipsPerPixel / TwipsPerMinute;
            EXPECT_NEAR(shown, week.runningMinutes(i, day), endsOfRuns + 0.5)
                << "LE" << i + 1 << " day " << day << " (" << runs.starts << " runs)";
        }
    }
    EXPECT_TRUE(handlerErrors.empty());
}

}  // namespace
}  // namespace le
