// The datalogger recorder: channel rules, tick files, day files byte for
// byte on the simulated clock, the record count and flash, and the window
// that comes back after it has been closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/error_log.h"
#include "platform/line_item_file.h"
#include "platform/paths.h"
#include "scheduler/ref_level_trig_lfc3_form.h"
#include "state/colors.h"
#include "station/bad_numbers.h"
#include "station/traces/datalogger_fixture.h"
#include "traces/datalog_channels.h"
#include "traces/datalog_recorder.h"
#include "traces/strip_layout.h"

namespace le {
namespace {

struct RecorderTest : DataloggerTest {
    std::vector<std::string> logLines() const { return splitLines(file(ErrorLogName)); }
    // The main window's row of engine i shows the readings of the example
    // record: phase 5, LPC 118, LFC 45, MAT 41, PWR in 1000, last scheduler
    // event a start.
    void exampleReadings(int i) {
        s().LEPhase[i] = 5;
        log().Label31[i].setCaption("118");
        log().Label32[i].setCaption("45");
        log().Label40[i].setCaption("41");
        log().Label15[i].setCaption("1000");
        s().LastStartStopEvent = 128;
    }
    // Starts the station and lets its clock give the date text and create
    // the recorder window.
    Datalog2Form& startRecorder() {
        start();
        Datalog2Form& w = awaitRecorder();
        advance(20);  // the set-up step
        return w;
    }
    // Starts the station with the wall clock such that the recorder's passes
    // fall at 14:01:07 and 14:02:07 on 13/12/2015.
    void startOn13December() {
        loop.setWallClock(WallTime{2015, 12, 13, 13, 59, 0});
        start();
        awaitRecorder();
        loop.setWallClock(WallTime{2015, 12, 13, 14, 0, 7});
        advance(20);  // the set-up step
    }
};

TEST(DataloggerChannelRules, ValuesAreFilledNeverCut) {
    struct Case { const char* text; const char* column; const char* power; const char* cal; };
    const Case cases[] = {
        {"7", "007", "0007", "007"},
        {"41", "041", "0041", "041"},
        {"---", "0", "0---", "---"},
        {"1357", "1357", "1357", "1357"},
        {"12.5", "12.5", "12.5", "12.5"},
        {"300", "300", "0300", "300"},
        {"1000", "1000", "1000", "1000"},
        {"13500", "13500", "13500", "13500"},
        {"1,5", "015", "0015", "015"},
        {"", "000", "0000", "000"},
        {"[128]", "[128]", "[128]", "128"},
        {"[0]", "[0]", "0[0]", "0"},
        {"[7]", "[7]", "0[7]", "7"},
        {"[1234]", "[1234]", "[1234]", "[1234]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColumnValue(c.text), c.column) << c.text;
        EXPECT_EQ(ZeroFilled(WithoutCommas(c.text), 4), c.power) << c.text;
        EXPECT_EQ(CalibrationValue(c.text), c.cal) << c.text;
    }
    EXPECT_EQ(ChannelFiller(11), "0000");
    EXPECT_EQ(ChannelFiller(5), "000");
}

TEST_F(RecorderTest, FirstPassWritesTheHeaderAndTheNextOneTheRecord) {
    startOn13December();
    Datalog2Form& w = openRecorderFor(0);
    EXPECT_EQ(w.Label15.caption(), "LE-1");
    tickOnly({0, 1, 2, 9, 11, 15});
    w.DatalogActivation.userClick();
    EXPECT_EQ(w.Label2.caption(), "Watting...");
    EXPECT_EQ(w.DatalogActivation.backColor(), ColorStarted);
    EXPECT_EQ(w.List1.list(0), " LE_0_1");
    EXPECT_EQ(w.List1.list(7), " LE_7_0");
    exampleReadings(0);

    advance(60000 - 20);  // 14:01:07
    EXPECT_EQ(file("Stat\\LE-1_13.12.2015.cvs"), "14:01:07,13/12/2015\r\n \r\n");
    EXPECT_EQ(s().RecordCount, 1);
    EXPECT_EQ(w.Label19.caption(), "0");
    EXPECT_EQ(w.Label2.caption(), "C:\\Station\\Stat\\LE-1_13.12.2015.cvs") << "the file of the engine shown";
    EXPECT_EQ(file("Stat\\LE-2_13.12.2015.cvs"), "") << "only engines switched on get a day file";
    EXPECT_TRUE(log().Picture3.visible()) << "the record flash";
    EXPECT_EQ(w.Label19.backColor(), ColorFlash);
    advance(1000);
    EXPECT_FALSE(log().Picture3.visible());
    EXPECT_EQ(log().Picture3.backColor(), ColorPanel);
    EXPECT_EQ(w.Label19.backColor(), ColorWindow);

    advance(59000);  // 14:02:07
    EXPECT_EQ(file("Stat\\LE-1_13.12.2015.cvs"),
              "14:01:07,13/12/2015\r\n \r\n"
              "14:02:07,13/12/2015,005,118,045,000,000,000,000,000,000,041,000,1000,000,000,000,128,"
              "000,000,000,000,000,000,000,000,000,000,000\r\n");
    EXPECT_EQ(w.Label19.caption(), "1");
    EXPECT_EQ(w.Label6.caption(), "14:02:07");
    EXPECT_EQ(s().RecordCount, 2);
    EXPECT_EQ(w.List1.listIndex(), 0);
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// The window names the day file of the engine it shows after each pass,
// whichever engines the pass goes through after it, switched on or not.
TEST_F(RecorderTest, TheWindowNamesTheDayFileOfItsOwnEngine) {
    startOn13December();
    for (int i : {7, 1}) {
        openRecorderFor(i);
        recorder().DatalogActivation.userClick();
    }
    Datalog2Form& w = recorder();
    ASSERT_EQ(w.Label15.caption(), "LE-2");
    advance(60000 - 20);  // 14:01:07: the headers
    EXPECT_EQ(w.Label2.caption(), "C:\\Station\\Stat\\LE-2_13.12.2015.cvs");
    advance(60000);  // the first records
    EXPECT_EQ(w.Label2.caption(), "C:\\Station\\Stat\\LE-2_13.12.2015.cvs");
    EXPECT_EQ(splitLines(file("Stat\\LE-2_13.12.2015.cvs")).size(), 3u);
    EXPECT_EQ(splitLines(file("Stat\\LE-8_13.12.2015.cvs")).size(), 3u);

    // Opened for an engine that is off, it names that engine's file.
    openRecorderFor(4);
    advance(60000);
    EXPECT_EQ(w.Label2.caption(), "C:\\Station\\Stat\\LE-5_13.12.2015.cvs");
    EXPECT_FALSE(fs::exists(programPath("Stat\\LE-5_13.12.2015.cvs")));
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// Opened from an engine's trace strip ("Datalogger" in the strip's menu),
// the window names that engine's day file from its opening, before the
// next minute's pass: never the file of the engine it showed before, which
// records on.
TEST_F(RecorderTest, OpenedFromAStripItNamesThatEnginesDayFileFromItsOpening) {
    startOn13December();
    Datalog2Form& w = recorder();
    EXPECT_EQ(w.Label2.caption(), "C:\\Station\\Stat\\LE-1_13.12.2015.cvs") << "created for LE1";
    openRecorderFor(0);
    w.DatalogActivation.userClick();
    advance(60000 - 20);  // 14:01:07: LE1's header
    ASSERT_EQ(w.Label2.caption(), "C:\\Station\\Stat\\LE-1_13.12.2015.cvs");

    MenuItem* popped = nullptr;
    Form::popupHook() = [&popped](Form&, MenuItem& m) { popped = &m; };
    for (int i : {1, 7, 4, 0, 2}) {
        SCOPED_TRACE("LE" + std::to_string(i + 1));
        // A left click in the middle of engine i's strip, then "Datalogger".
        const StripRect& r = StripLayouts[static_cast<std::size_t>(i)].erase;
        popped = nullptr;
        log().Picture13.userMouseDown(MouseEvent{1, 0, (r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0});
        ASSERT_EQ(popped, &log().mnuFonctions);
        log().mnuDatalogger.userClick();
        advance(20);  // the set-up step
        const std::string own = "C:\\Station\\Stat\\LE-" + std::to_string(i + 1) + "_13.12.2015.cvs";
        EXPECT_EQ(w.Label15.caption(), "LE-" + std::to_string(i + 1));
        EXPECT_EQ(w.Label2.caption(), own);
    }
    Form::popupHook() = nullptr;
    EXPECT_EQ(splitLines(file("Stat\\LE-1_13.12.2015.cvs")).size(), 2u) << "LE1 records on, untouched";
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

TEST_F(RecorderTest, ExampleRecordOfADottedDateText) {
    start();
    openRecorderFor(0);
    tickOnly({0, 1, 2, 9, 11, 15});
    recorder().DatalogActivation.userClick();
    exampleReadings(0);
    writeStatFile("LE-1_13.12.2015.cvs", "14:01:07,13.12.2015\r\n \r\n");
    s().CurrentTimeText = "14:02:07";
    s().CurrentDateText = "13.12.2015";
    ExecuteT1(*st);
    EXPECT_EQ(file("Stat\\LE-1_13.12.2015.cvs"),
              "14:01:07,13.12.2015\r\n \r\n"
              "14:02:07,13.12.2015,005,118,045,000,000,000,000,000,000,041,000,1000,000,000,000,128,"
              "000,000,000,000,000,000,000,000,000,000,000\r\n");
}

TEST_F(RecorderTest, ChannelRulesInARecordKeepTwentyNineItems) {
    startRecorder();
    st->RefLevelTrigLFC3();  // loaded hidden; its opening step reads its file
    advance(1000);
    openRecorderFor(2);
    recorder().TotalSelection.userClick();
    recorder().DatalogActivation.userClick();
    s().LEPhase[2] = 6;
    struct Column { ControlArray<Label>* cells; const char* text; };
    for (const Column& c : {Column{&log().Label31, "7"},       // LPC
                            Column{&log().Label32, "---"},     // LFC: no reading
                            Column{&log().Label37, "255"},     // LFC-2
                            Column{&log().Label42, "3"},       // LFC-3
                            Column{&log().Label33, "1357"},    // VIS: longer than its field, whole
                            Column{&log().Label34, "1,5"},     // IR: a decimal comma is dropped
                            Column{&log().Label35, "12.5"},    // RH
                            Column{&log().Label40, "41"},      // MAT
                            Column{&log().Label41, "---"},     // SHT
                            Column{&log().Label15, "300"}})    // PWR in
        (*c.cells)[2].setCaption(c.text);
    s().CalReference[2] = 128;  // the clock writes "[128]"
    st->RefLevelTrigLFC3().Text1.setText("95");
    st->RefLevelTrigLFC3().Text2.setText("");
    st->RefLevelTrigLFC3().Label18.setCaption("12");
    st->RefLevelTrigLFC3().Label19.setCaption("3");
    s().LastStartStopEvent = 0;
    advance(1000);  // the clock writes the calibration column
    writeStatFile("LE-3_14.12.2026.cvs", "08:00:00,14/12/2026\r\n \r\n");
    ExecuteT1(*st);
    const std::string day = file("Stat\\LE-3_14.12.2026.cvs");
    const std::string record = day.substr(day.find(" \r\n") + 3);
    EXPECT_EQ(record.substr(20), "006,007,0,255,003,000,1357,015,12.5,041,0,0300,128,095,000,0,012,003,"
                                 "000,000,000,000,000,000,000,000,000\r\n");
    EXPECT_EQ(std::count(record.begin(), record.end(), ','), 28);
}

TEST_F(RecorderTest, SetUpLoadsTheTickFileAndActivateWritesIt) {
    start();
    Datalog2Form& w = openRecorderFor(1);
    EXPECT_EQ(w.Label15.caption(), "LE-2");
    EXPECT_FALSE(w.Check1[12].visible()) << "LE1 has no LFC-2 and LFC-3 probes";
    w.GroupeSelectionMorva.userClick();
    for (int k = 0; k < 27; ++k)  // hidden boxes keep their state
        EXPECT_EQ(w.Check1[k].value(), k <= 5 || k == 9 || (k >= 11 && k <= 17)) << k;

    // Every other channel ticked, so that each line of the file differs from
    // the lines beside it and two lines taken in each other's place show.
    for (int k = 0; k < 27; ++k) w.Check1[k].setValue(k % 2 == 0 ? 1 : 0);
    w.DatalogActivation.userClick();
    std::string expected;
    for (int k = 0; k < 27; ++k) expected += k % 2 == 0 ? " 1 \r\n" : " 0 \r\n";
    EXPECT_EQ(file("LE2CochesDatalog2.ini"), expected);

    w.EffacerLesCoches.userClick();
    settings().Check4[0].setValue(1);
    openRecorderFor(1);
    EXPECT_TRUE(w.Check1[12].visible());
    for (int k = 0; k < 27; ++k) EXPECT_EQ(w.Check1[k].value(), k % 2 == 0 ? 1 : 0) << k << ": from the tick file";
    EXPECT_EQ(w.DatalogActivation.backColor(), ColorStarted);

    w.DatalogArret.userClick();
    EXPECT_EQ(w.List1.list(1), " LE_1_0");
    EXPECT_EQ(w.DatalogActivation.backColor(), ColorIdle);
    EXPECT_EQ(s().DataloggerActive[1], 0);
}

TEST_F(RecorderTest, TwoEnginesCountTwoWritesAPass) {
    Datalog2Form& w = startRecorder();
    openRecorderFor(0);
    w.DatalogActivation.userClick();
    openRecorderFor(7);
    w.DatalogActivation.userClick();
    ExecuteT1(*st);  // two headers
    EXPECT_EQ(s().RecordCount, 2);
    EXPECT_EQ(w.Label19.caption(), "0");
    ExecuteT1(*st);
    EXPECT_EQ(s().RecordCount, 4);
    EXPECT_EQ(w.Label19.caption(), "3") << "the count before the last write";
    EXPECT_NE(file("Stat\\LE-8_14.12.2026.cvs").find("\r\n \r\n08:00:"), std::string::npos);
}

TEST_F(RecorderTest, AMissingTickFileRecordsFillersAndIsReportedOnce) {
    errorsExpected = true;
    startRecorder();
    Datalog2Form& w = openRecorderFor(0);
    w.TotalSelection.userClick();
    w.DatalogActivation.userClick();
    ASSERT_TRUE(removeFile(programPath("LE1CochesDatalog2.ini")));
    const int before = log().List4.listCount();
    ExecuteT1(*st);
    ExecuteT1(*st);
    ExecuteT1(*st);
    const std::string day = file("Stat\\LE-1_14.12.2026.cvs");
    const std::string record = day.substr(day.find(" \r\n") + 3 + 20);
    EXPECT_EQ(record.substr(0, record.find("\r\n")),
              "000,000,000,000,000,000,000,000,000,000,000,0000,000,000,000,000,000,000,"
              "000,000,000,000,000,000,000,000,000");
    ASSERT_EQ(log().List4.listCount(), before + 1);
    EXPECT_NE(log().List4.list(before).find("LE1CochesDatalog2.ini"), std::string::npos);
    EXPECT_EQ(logLines(), std::vector<std::string>{"14/12/2026 08:00:01 | Datalog2 | ExecuteT1 | LE1  Datalogger: "
                                                   "C:\\Station\\LE1CochesDatalog2.ini missing or unreadable, every "
                                                   "channel recorded as 000"});
    EXPECT_TRUE(handlerErrors.empty());
}

// The bad numbers of a damaged tick file, one after the other in LE1's line
// of LPC (channel 1): nothing raises, the line counts as unticked and is said
// once (again only after the file has read well meanwhile); the set-up step
// reads it too; LE1's other channels and LE2 are recorded at every pass.
TEST_F(RecorderTest, ABadNumberInATickFileUnticksItsChannelOnlyAndIsReportedOnce) {
    errorsExpected = true;
    Datalog2Form& w = startRecorder();
    for (int i : {0, 1}) {
        openRecorderFor(i);
        w.TotalSelection.userClick();
        w.DatalogActivation.userClick();
        exampleReadings(i);
    }
    const std::string good = file("LE1CochesDatalog2.ini");
    ExecuteT1(*st);  // the day files' headers
    std::size_t logged = 0;
    for (const BadNumber& c : badNumbers()) {
        std::string bytes = good;
        bytes.replace(bytes.find(" 1 \r\n", 5), 3, c.text);  // line 2
        ASSERT_TRUE(writeFileAtomic(programPath("LE1CochesDatalog2.ini"), bytes));
        const std::string le1Before = file("Stat\\LE-1_14.12.2026.cvs");
        const std::string le2Before = file("Stat\\LE-2_14.12.2026.cvs");
        ExecuteT1(*st);
        openRecorderFor(0);  // the set-up reads the file too
        ExecuteT1(*st);

        const std::string le1 = file("Stat\\LE-1_14.12.2026.cvs").substr(le1Before.size());
        EXPECT_EQ(std::count(le1.begin(), le1.end(), '\n'), 2) << "two records of LE1";
        EXPECT_EQ(le1.substr(20, 12), "005,000,045,") << c.quoted << ": only LPC's channel lost its tick";
        EXPECT_EQ(w.Check1[1].value(), 0);
        EXPECT_EQ(w.Check1[2].value(), 1);
        const std::string le2 = file("Stat\\LE-2_14.12.2026.cvs").substr(le2Before.size());
        EXPECT_EQ(le2.substr(20, 12), "005,118,045,") << "LE2 goes on as before";

        const std::vector<std::string> lines = logLines();
        ASSERT_EQ(lines.size(), logged + 1) << file(ErrorLogName);
        EXPECT_EQ(lines.back().substr(20),
                  "| Datalog2 | ExecuteT1 | LE1  Datalogger: C:\\Station\\LE1CochesDatalog2.ini: 1 line is not 0 or "
                  "1 (the first, line 2: " + c.quoted + "), taken as unticked");
        logged = lines.size();
        // Mended, the file is read well: a later fault is said again.
        ASSERT_TRUE(writeFileAtomic(programPath("LE1CochesDatalog2.ini"), good));
        ExecuteT1(*st);
    }
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
    EXPECT_EQ(logLines().size(), badNumbers().size());
}

TEST_F(RecorderTest, AShortTickFileUnticksWhatItLacks) {
    errorsExpected = true;
    Datalog2Form& w = startRecorder();
    ASSERT_TRUE(writeFileAtomic(programPath("LE1CochesDatalog2.ini"), " 1 \r\n 0 \r\n 1 \r\n"));
    openRecorderFor(0);
    EXPECT_EQ(w.Check1[2].value(), 1);
    EXPECT_EQ(w.Check1[3].value(), 0);
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_NE(logLines()[0].find("| Datalog2 | Timer4.Timer | LE1  Datalogger: C:\\Station\\LE1CochesDatalog2.ini: "
                                 "24 lines are not 0 or 1 (the first, line 4: missing), taken as unticked"),
              std::string::npos)
        << logLines()[0];
    // Activate writes the file whole: when it is damaged again, it is said
    // again.
    w.DatalogActivation.userClick();
    ASSERT_TRUE(writeFileAtomic(programPath("LE1CochesDatalog2.ini"), " 1 \r\n"));
    ExecuteT1(*st);
    ASSERT_EQ(logLines().size(), 2u);
    EXPECT_NE(logLines()[1].find("| Datalog2 | ExecuteT1 | LE1  Datalogger: C:\\Station\\LE1CochesDatalog2.ini: 26 lines"),
              std::string::npos)
        << logLines()[1];
}

TEST_F(RecorderTest, ClosedWindowComesBackWithinASecondAndRecordingGoesOn) {
    startRecorder();
    Datalog2Form& w = openRecorderFor(0);
    w.DatalogActivation.userClick();
    ExecuteT1(*st);  // the header
    w.userClose();
    EXPECT_EQ(st->Datalog2.peek(), nullptr);
    advance(1000);
    ASSERT_NE(st->Datalog2.peek(), nullptr) << "the clock re-creates the window";
    EXPECT_FALSE(st->Datalog2.peek()->visible());
    advance(60000);
    const std::string day = file("Stat\\LE-1_14.12.2026.cvs");
    EXPECT_EQ(std::count(day.begin(), day.end(), '\n'), 3) << day;
    EXPECT_EQ(recorder().List1.list(0), " LE_0_1");
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

TEST_F(RecorderTest, NoPassStartsInsideARunningOne) {
    startRecorder();
    Datalog2Form& w = openRecorderFor(0);
    w.DatalogActivation.userClick();
    ExecuteT1(*st);
    // A handler run inside the pass's first yield starts another pass.
    loop.post([this] { ExecuteT1(*st); });
    ExecuteT1(*st);
    const std::string day = file("Stat\\LE-1_14.12.2026.cvs");
    EXPECT_EQ(std::count(day.begin(), day.end(), '\n'), 3) << day;
    EXPECT_EQ(s().RecordCount, 2);
}

}  // namespace
}  // namespace le
