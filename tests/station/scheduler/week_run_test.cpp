// A week of eight engines in mixed modes on the simulated clock: the starts,
// stops and restarts of every engine on every day are those of the plan,
// and no engine is restarted after the midnight stop.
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
    EXPECT_TRUE(handlerErrors.empty());
}

}  // namespace
}  // namespace le
