// Readings are live only while frames come: a running engine's board falls
// silent for three minutes, with the COM alarm option off and on. No
// datalogger record of those minutes holds its last values (each holds no
// reading, as for a row without one), and its day bar has a gap of those
// minutes; before and after, the records and the bar are the board's.
#include <sstream>
#include <string>
#include <vector>

#include "dayplan/day_scale.h"
#include "shell/software_settings_form.h"
#include "station/scheduler/schedule_modes_fixture.h"
#include "traces/datalog2_form.h"

namespace le {
namespace {

// Channels ticked: the phase, LPC, MAT, PWR in (the board's) and LE ON/OFF
// (the scheduler's, not a reading).
constexpr int Channels[] = {0, 1, 9, 11, 15};

struct Record {
    std::string time;
    std::vector<std::string> items;  // the 27 channels
};

struct SilentBoardTest : ScheduleModesTest, ::testing::WithParamInterface<bool> {
    // LE1's datalogger switched on with the channels above.
    void recordLe1() {
        s().TracedLE = 0;
        log().mnuDatalogger.userClick();
        advance(20);
        Datalog2Form& d = station().Datalog2();
        for (int k = 0; k < Datalog2Form::ChannelCount; ++k) d.Check1[k].setValue(0);
        for (int k : Channels) d.Check1[k].setValue(1);
        d.DatalogActivation.userClick();
    }
    std::vector<Record> records() {
        std::vector<Record> out;
        std::istringstream lines(file("Stat\\LE-1_14.12.2026.cvs"));
        std::string line;
        for (int n = 0; std::getline(lines, line); ++n) {
            if (n < 2) continue;  // the header
            if (!line.empty() && line.back() == '\r') line.pop_back();
            std::vector<std::string> items;
            std::istringstream in(line);
            for (std::string item; std::getline(in, item, ',');) items.push_back(item);
            if (items.size() != 29) {
                ADD_FAILURE() << "not a record: " << line;
                continue;
            }
            out.push_back({items[0], std::vector<std::string>(items.begin() + 2, items.end())});
        }
        return out;
    }
};

TEST_P(SilentBoardTest, ThreeSilentMinutesAreNeitherRecordedNorFilledWithTheLastValues) {
    startUp();
    SoftwareSettingsForm& settings = station().SoftwareSettings();
    for (int i = 0; i < EngineCount; ++i) settings.Check1[i].setValue(i == 0 ? 1 : 0);
    settings.Check3.setValue(GetParam() ? 1 : 0);  // the COM alarm option
    sim::Board& b = addModeEngine(0);
    connect({0});
    setClock(2026, 12, 14, 9, 55, 0);
    chooseMode(0, ModeNormal);
    w().startButton(0).userClick();
    recordLe1();
    advance(5000);
    ASSERT_EQ(b.phase(), 5);

    runTo("10:05:00");
    b.setSilent(true);
    runTo("10:08:00");
    b.setSilent(false);
    runTo("10:12:00");
    ASSERT_EQ(b.phase(), 5);
    EXPECT_EQ(s().StartStopCommand[0], 1);

    int silent = 0, live = 0;
    for (const Record& r : records()) {
        SCOPED_TRACE(r.time);
        const bool during = r.time >= "10:05:04" && r.time < "10:08:00";
        const bool outside = r.time < "10:05:00" || r.time >= "10:08:02";
        if (during) {
            ++silent;
            for (int k : {0, 1, 9, 11}) EXPECT_EQ(r.items[k], "0") << "channel " << k;
        } else if (outside) {
            ++live;
            EXPECT_EQ(r.items[0], "005");
            EXPECT_NE(r.items[1], "0");
            EXPECT_NE(r.items[11], "0");
        }
        EXPECT_EQ(r.items[15], "0") << "not a reading: recorded as it stands";
        EXPECT_EQ(r.items[2], "000") << "unticked";
    }
    EXPECT_GE(silent, 2);
    EXPECT_GE(live, 10);

    // The bar: the run until 10:05, nothing over the silent minutes, the run
    // again from 10:08 (a pixel is 15 twips, a minute 8).
    PictureBox& bar = w().dayBar(0);
    EXPECT_EQ(bar.point(DayBarX(10, 0), 100), ColorRunning);
    EXPECT_EQ(bar.point(DayBarX(10, 4), 100), ColorRunning);
    EXPECT_NE(bar.point(DayBarX(10, 6) + 2, 100), ColorRunning);
    EXPECT_EQ(bar.point(DayBarX(10, 9), 100), ColorRunning);
    EXPECT_EQ(bar.point(DayBarX(10, 11), 100), ColorRunning);
    EXPECT_EQ(historyWith("Link lost").size(), 0u);
    EXPECT_TRUE(handlerErrors.empty());
}

INSTANTIATE_TEST_SUITE_P(ComAlarmOption, SilentBoardTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Off"; });

}  // namespace
}  // namespace le
