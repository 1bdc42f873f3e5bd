// The datalogger on a disk that fills up: LE1's day file 40 bytes short of
// the space left, two engines recording. The records of the minutes while
// the disk is full wait, whole and in order; the failure is said once for
// each day file (one list line each, the warning box, the error log when it
// can be written), not at every minute; once space is back every record is
// in its file in the order of its minute, and no file ever holds a record cut
// or glued to the next.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/appended_lines.h"
#include "common/error_log.h"
#include "platform/line_item_file.h"
#include "shell/exit.h"
#include "station/full_disk.h"
#include "station/traces/datalogger_fixture.h"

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

// A folder in place of the day file: the file cannot be made; said once,
// with the reason, and recording goes on for the other engine.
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
              std::vector<std::string>{"14/12/2026 08:01:01 | Datalog2 | ExecuteT1 | LE1  Datalogger: "
                                       "C:\\Station\\Stat\\LE-1_14.12.2026.cvs cannot be written (Is a directory)"});
}

}  // namespace
}  // namespace le
