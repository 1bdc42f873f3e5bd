// The datalogger on a disk that fills up: LE1's day file 40 bytes short of
// the space left, two engines recording. The records of the minutes while
// the disk is full wait, whole and in order; the failure is said once for
// each day file (one list line each, the warning box, the error log when it
// can be written), not at every minute; once space is back every record is
// in its file in the order of its minute, and no file ever holds a record cut
// or glued to the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/appended_lines.h"
#include "common/error_log.h"
#include "platform/line_item_file.h"
#include "shell/exit.h"
#include "station/full_disk.h"
#include "station/traces/datalogger_fixture.h"
#include "traces/datalog_files.h"

namespace le {
namespace {

struct FullDiskRecorderTest : DataloggerTest {
    FullDiskRecorderTest() { errorsExpected = true; }
    FullDisk disk;

    // The time items of the records of a day file, in order.
    std::vector<std::string> recordTimes(const std::string& name) {
        std::vector<std::string> out;
        const std::vector<std::string> lines = splitLines(file("Stat\\" + name));
        for (std::size_t k = 2; k < lines.size(); ++k) out.push_back(lines[k].substr(0, lines[k].find(',')));
        return out;
    }
    // Every record line holds its 29 items.
    void expectWholeRecords(const std::string& name) {
        const std::string bytes = file("Stat\\" + name);
        EXPECT_TRUE(wholeLines(bytes)) << bytes;
        const std::vector<std::string> lines = splitLines(bytes);
        for (std::size_t k = 2; k < lines.size(); ++k) {
            std::size_t commas = 0;
            for (char c : lines[k]) commas += c == ',';
            EXPECT_EQ(commas, 28u) << name << " line " << k + 1 << ": " << lines[k];
        }
    }
};

TEST_F(FullDiskRecorderTest, RecordsOfAFullDiskWaitAndGoInWholeAndInOrder) {
    start();
    Datalog2Form& w = awaitRecorder();
    advance(20);
    for (int i : {0, 1}) {
        openRecorderFor(i);
        w.TotalSelection.userClick();
        w.DatalogActivation.userClick();
    }
    FileWarnings warnings;
    advance(60000);  // the headers
    advance(60000);  // the first records: 08:02:01
    ASSERT_EQ(recordTimes("LE-1_14.12.2026.cvs"), std::vector<std::string>{"08:02:01"});

    // The disk takes 40 bytes more: LE1's next record is cut there by the
    // disk and taken back; LE2's is refused.
    disk.fill(40);
    for (int m = 0; m < 5; ++m) advance(60000);  // 08:03:01 .. 08:07:01
    EXPECT_EQ(recordTimes("LE-1_14.12.2026.cvs"), std::vector<std::string>{"08:02:01"});
    EXPECT_EQ(recordTimes("LE-2_14.12.2026.cvs"), std::vector<std::string>{"08:02:01"});
    expectWholeRecords("LE-1_14.12.2026.cvs");
    EXPECT_EQ(file(ErrorLogName), "");
    int listed = 0;
    for (const std::string& l : log().List4.items())
        if (l.find("datalogger records cannot be written") != std::string::npos) ++listed;
    EXPECT_EQ(listed, 2) << "one line for each day file, not one a minute";
    // The box, still shown when LE2's file fails, names both.
    EXPECT_EQ(warnings.shown,
              (std::vector<std::string>{"LE-1_14.12.2026.cvs", "LE-1_14.12.2026.cvs\nLE-2_14.12.2026.cvs"}));
    EXPECT_EQ(w.Label6.caption(), "08:02:01") << "the time of the last record written";
    // Writes since LE2's Activate: two headers, two records; the count
    // shown is the one before the last write.
    EXPECT_EQ(s().RecordCount, 4);
    EXPECT_EQ(w.Label19.caption(), "3");

    // Space back between two minutes: the clock writes them within a second,
    // and the window counts them.
    advance(30000);
    disk.spaceBack();
    advance(1000);
    const std::vector<std::string> minutes = {"08:02:01", "08:03:01", "08:04:01", "08:05:01", "08:06:01", "08:07:01"};
    for (const char* name : {"LE-1_14.12.2026.cvs", "LE-2_14.12.2026.cvs"}) {
        EXPECT_EQ(recordTimes(name), minutes) << name;
        expectWholeRecords(name);
    }
    EXPECT_EQ(s().RecordCount, 14) << "the ten records written late";
    EXPECT_EQ(w.Label19.caption(), "13");
    EXPECT_EQ(w.Label6.caption(), "08:07:01") << "the time of the last record written";
    advance(29000);  // 08:08:01: the next record after them
    EXPECT_EQ(recordTimes("LE-1_14.12.2026.cvs").back(), "08:08:01");
    EXPECT_EQ(recordTimes("LE-1_14.12.2026.cvs").size(), 7u);
    EXPECT_EQ(s().RecordCount, 16);
    EXPECT_EQ(w.Label6.caption(), "08:08:01");

    const std::string logged = file(ErrorLogName);
    for (const char* engine : {"LE1", "LE2"}) {
        EXPECT_NE(logged.find(std::string("| Datalog2 | ExecuteT1 | ") + engine + "'s datalogger records cannot be "
                              "written to C:\\Station\\Stat\\LE-" + engine[2] + "_14.12.2026.cvs (No space left on "
                              "device)"),
                  std::string::npos)
            << logged;
        EXPECT_NE(logged.find(std::string(engine) + "'s datalogger records: 5 kept since 08:03:01"),
                  std::string::npos)
            << logged;
    }
    EXPECT_EQ(splitLines(logged).size(), 4u) << logged;
    EXPECT_TRUE(handlerErrors.empty());
}

// Records that waited go in at the exit's last try (the disk has room again
// by then): they are written, and counted, without bringing back a window
// the exit has closed (the main window).
TEST_F(FullDiskRecorderTest, RecordsWrittenAtTheExitsLastTryOpenNoWindow) {
    start();
    Datalog2Form& w = awaitRecorder();
    advance(20);
    openRecorderFor(0);
    w.TotalSelection.userClick();
    w.DatalogActivation.userClick();
    FileWarnings warnings;
    advance(60000);  // the header
    disk.fill(40);
    advance(60000);
    advance(60000);  // two records wait
    ASSERT_EQ(recordTimes("LE-1_14.12.2026.cvs"), std::vector<std::string>{});
    const long before = s().RecordCount;
    disk.spaceBack();
    QuitAtOnce(station(), "test");
    EXPECT_EQ(recordTimes("LE-1_14.12.2026.cvs"), (std::vector<std::string>{"08:02:01", "08:03:01"}));
    EXPECT_EQ(s().RecordCount, before + 2);
    EXPECT_FALSE(station().Log.loaded());
    EXPECT_TRUE(handlerErrors.empty());
}

// Midnight on a full disk: the new day's file cannot be begun. Its header
// and the records of the minutes after it wait, and go in whole and in
// order, the header first, once space is back; the window counts them as
// it counts a header and a record.
TEST_F(FullDiskRecorderTest, ANewDayFileOnAFullDiskAtMidnightKeepsItsHeaderAndRecords) {
    loop.setWallClock(WallTime{2026, 12, 14, 23, 57, 0});
    start();
    Datalog2Form& w = awaitRecorder();
    advance(20);
    openRecorderFor(0);
    w.TotalSelection.userClick();
    w.DatalogActivation.userClick();
    advance(60000);  // 23:58:01, the header
    advance(60000);  // 23:59:01, the first record
    ASSERT_EQ(recordTimes("LE-1_14.12.2026.cvs"), std::vector<std::string>{"23:59:01"});
    disk.fill(0);
    for (int m = 0; m < 4; ++m) advance(60000);  // 00:00:01 (the new file) .. 00:03:01
    EXPECT_FALSE(fs::exists(programPath("Stat\\LE-1_15.12.2026.cvs")));
    EXPECT_EQ(w.Label6.caption(), "23:59:01");

    advance(30000);
    disk.spaceBack();
    advance(1000);
    const std::string bytes = file("Stat\\LE-1_15.12.2026.cvs");
    EXPECT_EQ(bytes.substr(0, bytes.find("\r\n \r\n") + 5), "00:00:01,15/12/2026\r\n \r\n") << bytes;
    EXPECT_EQ(recordTimes("LE-1_15.12.2026.cvs"), (std::vector<std::string>{"00:01:01", "00:02:01", "00:03:01"}));
    expectWholeRecords("LE-1_15.12.2026.cvs");
    EXPECT_EQ(w.Label6.caption(), "00:03:01") << "the time of the last record written";
    // The midnight reset set the count to 0 during the minute 00:00; the
    // header and three records written since.
    EXPECT_EQ(s().RecordCount, 4);
    EXPECT_EQ(w.Label19.caption(), "3");
    advance(29000);  // 00:04:01
    EXPECT_EQ(recordTimes("LE-1_15.12.2026.cvs"),
              (std::vector<std::string>{"00:01:01", "00:02:01", "00:03:01", "00:04:01"}));
    EXPECT_EQ(recordTimes("LE-1_14.12.2026.cvs"), std::vector<std::string>{"23:59:01"});
    EXPECT_TRUE(handlerErrors.empty());
}

// From the change of date on, the window names the new day's file, within
// the second of the main window's clock, and not the day before's until the
// next pass (which here comes 20 s after midnight); so too on a full disk,
// where that pass cannot begin the file.
struct DayFileNameAtMidnightTest : FullDiskRecorderTest, ::testing::WithParamInterface<bool> {};

TEST_P(DayFileNameAtMidnightTest, TheWindowNamesTheNewDaysFileFromTheChangeOfDate) {
    const bool full = GetParam();
    loop.setWallClock(WallTime{2026, 12, 14, 23, 58, 20});
    start();
    Datalog2Form& w = awaitRecorder();
    advance(20);
    openRecorderFor(1);
    w.TotalSelection.userClick();
    w.DatalogActivation.userClick();
    if (full) disk.fill(0);
    const std::string yesterday = "C:\\Station\\Stat\\LE-2_14.12.2026.cvs";
    const std::string today = "C:\\Station\\Stat\\LE-2_15.12.2026.cvs";
    // Up to 23:59:59: the first pass (the header) has named the day's file.
    while (loop.timeText() != "23:59:59") advance(100);
    EXPECT_EQ(w.Label2.caption(), yesterday);
    std::string firstLate;  // the first moment of the new day with another name, from 00:00:01 on
    for (int step = 0; step < 260; ++step) {  // to 00:00:25
        advance(100);
        if (firstLate.empty() && loop.dateText() == "15/12/2026" && loop.timeText() >= "00:00:01" &&
            w.Label2.caption() != today)
            firstLate = loop.timeText() + " " + w.Label2.caption();
    }
    EXPECT_EQ(firstLate, "");
    EXPECT_EQ(loop.timeText(), "00:00:25");
    EXPECT_EQ(fs::exists(programPath("Stat\\LE-2_15.12.2026.cvs")), !full);
}

INSTANTIATE_TEST_SUITE_P(Disks, DayFileNameAtMidnightTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Full" : "WithRoom"; });

// Activate on a full disk: neither the tick file nor the day file can be
// written. The passes record the channels chosen (not the fillers of an
// engine without a tick file), the header and the records wait, and once
// space is back the tick file holds the choice.
TEST_F(FullDiskRecorderTest, ActivateOnAFullDiskRecordsTheChannelsChosen) {
    start();
    Datalog2Form& w = awaitRecorder();
    advance(20);
    openRecorderFor(0);
    tickOnly({0, 11});
    s().LEPhase[0] = 5;
    const std::string power = log().Label15[0].caption();  // "500": the setpoint 50 x 10
    ASSERT_FALSE(power.empty());
    disk.fill(0);
    w.DatalogActivation.userClick();
    EXPECT_FALSE(fs::exists(programPath("LE1CochesDatalog2.ini")));
    for (int m = 0; m < 3; ++m) advance(60000);  // 08:01:01 (the header) .. 08:03:01
    advance(30000);
    disk.spaceBack();
    advance(1000);
    const std::string expectedPower = std::string(4 - std::min<std::size_t>(4, power.size()), '0') + power;
    EXPECT_EQ(file("Stat\\LE-1_14.12.2026.cvs"),
              dayHeader("08:01:01", "14/12/2026") + record("08:02:01", {{0, "005"}, {11, expectedPower}}, "14/12/2026") +
                  record("08:03:01", {{0, "005"}, {11, expectedPower}}, "14/12/2026"));
    EXPECT_EQ(s().RecordCount, 3);

    advance(29000);  // 08:04:01: this pass writes the tick file
    const auto ticks = ReadTickFile(s(), 0);
    ASSERT_TRUE(ticks.has_value());
    for (int k = 0; k < 27; ++k) EXPECT_EQ(ticks->ticks[k], k == 0 || k == 11) << "channel " << k;
    EXPECT_EQ(recordTimes("LE-1_14.12.2026.cvs").size(), 3u);
    // The window set up again shows the choice.
    openRecorderFor(0);
    EXPECT_EQ(w.Check1[0].value(), 1);
    EXPECT_EQ(w.Check1[1].value(), 0);
    EXPECT_TRUE(handlerErrors.empty());
}

// A folder in place of the day file: the file cannot be begun; said once,
// with the reason, its header and records wait as on a full disk, and
// recording goes on for the other engine.
TEST_F(FullDiskRecorderTest, AFolderInPlaceOfADayFileIsSaidOnceWithItsReason) {
    start();
    Datalog2Form& w = awaitRecorder();
    advance(20);
    for (int i : {0, 1}) {
        openRecorderFor(i);
        w.DatalogActivation.userClick();
    }
    fs::create_directories(programPath("Stat\\LE-1_14.12.2026.cvs"));
    for (int m = 0; m < 3; ++m) advance(60000);
    EXPECT_EQ(recordTimes("LE-2_14.12.2026.cvs").size(), 2u);
    EXPECT_EQ(splitLines(file(ErrorLogName)),
              std::vector<std::string>{"14/12/2026 08:01:01 | Datalog2 | ExecuteT1 | LE1's datalogger records cannot "
                                       "be written to C:\\Station\\Stat\\LE-1_14.12.2026.cvs (Is a directory): they "
                                       "are kept and written when the disk takes them again"});
    // The folder gone, the file begins with its header and the two records.
    fs::remove(programPath("Stat\\LE-1_14.12.2026.cvs"));
    advance(1000);
    EXPECT_EQ(file("Stat\\LE-1_14.12.2026.cvs").rfind("08:01:01,14/12/2026\r\n \r\n", 0), 0u);
    EXPECT_EQ(recordTimes("LE-1_14.12.2026.cvs"), (std::vector<std::string>{"08:02:01", "08:03:01"}));
}

}  // namespace
}  // namespace le
