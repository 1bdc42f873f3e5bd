// The Normal occupation bars, their saving, and the daily archive and
// midnight reset, on the simulated clock across a midnight.
#include <QImage>

#include <algorithm>

#include "common/start_on_wire.h"
#include "dayplan/day_scale.h"
#include "platform/bitmap_file.h"
#include "common/error_log.h"
#include "platform/dialogs.h"
#include "platform/line_item_file.h"
#include "scheduler/day_bar_images.h"
#include "shell/exit.h"
#include "shell/software_settings_form.h"
#include "station/full_disk.h"
#include "station/scheduler/schedule_modes_fixture.h"

namespace le {
namespace {

struct OccupationTest : ScheduleModesTest {
    fs::path bar(const std::string& date, int i) {
        return programPath("Images_Traces\\" + date + "_0" + std::to_string(i + 2) + ".bmp");
    }
    // Colour of a saved bar at the bar x of hh:mm.
    static Color savedAt(const QImage& img, int hour, int minute) {
        const int px = twipsToPixel(DayBarX(hour, minute) + 4);
        return img.pixel(px, 10) & 0xFFFFFF;
    }
    static Color rgbOf(Color c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }
    // Engine index i marked "Normal" and started (its port is closed: the
    // command stands, the phase is what the test sets).
    // A Normal row whose engine was started: through its Start button when
    // its port is open; else (nothing can start on a closed port) its order
    // stands and its row shows it started, as a start made leaves them, the
    // tests setting the phase.
    void normalRow(int i) {
        markRow(i, 1);
        if (log().MSComm(i).portOpen()) {
            w().startButton(i).userClick();
            return;
        }
        GiveStartCommand(s(), i);
        w().nameLabel(i).setBackColor(ColorStarted);
        w().modeLabel(i).setBackColor(ColorStarted);
    }
    // 13/12/2024: LE1 (its port closed, its phase set here, its row
    // "Normal") runs from 23:50 to 23:56, off before midnight so that the
    // new day's bar starts empty. The eight bars at 23:59:30.
    std::vector<QImage> le1RanOn13December() {
        setClock(2024, 12, 13, 23, 50, 0);
        startUp();
        normalRow(0);
        s().LEPhase[0] = 5;
        runTo("23:56:30");
        s().LEPhase[0] = 0;
        runTo("23:59:30");
        EXPECT_EQ(w().dayBar(0).point(DayBarX(23, 53), 100), ColorRunning);
        return barsNow();
    }
    // The eight bars as they stand.
    std::vector<QImage> barsNow() {
        std::vector<QImage> out;
        for (int i = 0; i < 8; ++i) out.push_back(w().dayBar(i).canvas().image().copy());
        return out;
    }
    // True when the file of engine i's bar of `date` holds the picture,
    // pixel for pixel.
    bool savedAs(const std::string& date, int i, const QImage& picture) {
        const auto saved = readBmpFile(bar(date, i));
        if (!saved || saved->size() != picture.size()) return false;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if ((saved->pixel(x, y) & 0xFFFFFF) != (picture.pixel(x, y) & 0xFFFFFF)) return false;
        return true;
    }
    // The Windows path of engine i's bar of `date`, as messages name it.
    static std::string barName(const std::string& date, int i) {
        return "C:\\Station\\Images_Traces\\" + date + "_0" + std::to_string(i + 2) + ".bmp";
    }
    // True when the text names the bar of every engine for `date`, each
    // followed by `then`.
    static bool namesEveryBar(const std::string& text, const std::string& date, const std::string& then) {
        for (int i = 0; i < 8; ++i)
            if (text.find(barName(date, i) + then) == std::string::npos) return false;
        return true;
    }
    std::size_t loggedWith(const std::string& part) {
        std::size_t n = 0;
        for (const std::string& l : splitLines(file(ErrorLogName))) n += l.find(part) != std::string::npos;
        return n;
    }
    // The tile press that opens engine i's row menu, then the item.
    void fromMenu(int i, MenuItem& item) {
        log().Label26[i].userMouseDown(MouseEvent{});
        item.userClick();
        advance(60);  // the start-selection window's opening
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
    EXPECT_EQ(le2.point(DayBarX(10, 0) + 5, 100), ColorStopping);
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
    EXPECT_EQ(le2.point(DayBarX(10, 0) + 5, 100), ColorStopping);
    EXPECT_EQ(le2.point(DayBarX(9, 45), 100), ColorRunning);
    EXPECT_TRUE(handlerErrors.empty());
}

// The station restarted at noon finds this morning's bitmaps: its bars show
// them, and neither its first ticks nor the saves of the afternoon (a stop
// mark's, "Sauver les traces") lose the morning.
TEST_F(OccupationTest, ARestartAtNoonKeepsTheMorning) {
    QImage morning(769, 25, QImage::Format_RGB32);
    morning.fill(qRgb(224, 224, 224));
    for (int y = 0; y < 25; ++y)
        for (int x = twipsToPixel(DayBarX(8, 0)); x <= twipsToPixel(DayBarX(11, 0)); ++x)
            morning.setPixel(x, y, qRgb(0, 255, 0));
    fs::create_directories(programPath("Images_Traces"));
    ASSERT_TRUE(writeBmpFile(bar("14.12.2026", 2), morning));
    setClock(2026, 12, 14, 12, 0, 0);
    startUp();
    EXPECT_EQ(w().dayBar(2).point(DayBarX(9, 0), 150), ColorRunning);

    normalRow(2);  // LE3 runs again from 12:00
    s().LEPhase[2] = 5;
    runTo("12:10:00");
    s().LEPhase[2] = 6;  // it stops: the mark saves the bars
    runTo("12:11:00");
    w().mnu2SauverLesTraces.userClick();
    EXPECT_EQ(w().dayBar(2).point(DayBarX(9, 0), 150), ColorRunning);
    const auto saved = readBmpFile(bar("14.12.2026", 2));
    ASSERT_TRUE(saved);
    for (const auto& [h, m] : {std::pair{8, 30}, {10, 59}, {12, 5}})
        EXPECT_EQ(savedAt(*saved, h, m), rgbOf(ColorRunning)) << h << ":" << m;
    EXPECT_EQ(savedAt(*saved, 7, 30), rgbOf(ColorBarIdle));
    EXPECT_EQ(savedAt(*saved, 11, 30), rgbOf(ColorBarIdle));
    EXPECT_TRUE(handlerErrors.empty());
}

// LE3 runs in Normal from 00:02; LE4 ran in Normal from 00:20 until the
// operator chose "Stop" for it at 00:50. At 02:00 the operator chooses
// "normal" for the idle LE4 in the main window's menu: every bar keeps its
// day, and after "Sauver les traces" LE3's bitmap holds its run up to the
// choice and beyond, LE4's its morning run, and the files of the other
// engines are as they were.
TEST_F(OccupationTest, ChoosingAListModeKeepsEveryonesDay) {
    setClock(2026, 12, 14, 0, 0, 30);
    startUp();
    addModeEngine(2);
    addModeEngine(3);
    connect({2, 3});
    fromMenu(2, log().MListeNormal);
    fromMenu(3, log().MListeNormal);
    runTo("00:02:00");
    w().startButton(2).userClick();  // LE3 started by the operator
    runTo("00:20:00");
    w().startButton(3).userClick();
    runTo("00:50:00");
    fromMenu(3, log().MListeStop);
    runTo("01:59:30");
    ASSERT_EQ(s().LEPhase[2], 5);
    ASSERT_EQ(s().LEPhase[3], 0);
    w().mnu2SauverLesTraces.userClick();
    std::vector<std::string> before;
    for (int i = 0; i < 8; ++i) before.push_back(file("Images_Traces\\14.12.2026_0" + std::to_string(i + 2) + ".bmp"));

    runTo("02:00:10");
    fromMenu(3, log().MListeNormal);
    ASSERT_EQ(s().StartModeTable(3, ModeNormal), 1);
    runTo("02:00:40");
    EXPECT_EQ(w().dayBar(2).point(DayBarX(1, 0), 150), ColorRunning);
    EXPECT_EQ(w().dayBar(3).point(DayBarX(0, 30), 150), ColorRunning);
    w().mnu2SauverLesTraces.userClick();

    const auto le3 = readBmpFile(bar("14.12.2026", 2));
    const auto le4 = readBmpFile(bar("14.12.2026", 3));
    ASSERT_TRUE(le3 && le4);
    for (const auto& [h, m] : {std::pair{0, 5}, {1, 0}, {1, 59}, {2, 0}})
        EXPECT_EQ(savedAt(*le3, h, m), rgbOf(ColorRunning)) << h << ":" << m;
    for (const auto& [h, m] : {std::pair{0, 26}, {0, 45}})
        EXPECT_EQ(savedAt(*le4, h, m), rgbOf(ColorRunning)) << h << ":" << m;
    EXPECT_EQ(savedAt(*le4, 0, 10), rgbOf(ColorBarIdle));
    EXPECT_EQ(savedAt(*le4, 1, 0), rgbOf(ColorBarIdle));
    for (int i : {0, 1, 4, 5, 6, 7})
        EXPECT_EQ(file("Images_Traces\\14.12.2026_0" + std::to_string(i + 2) + ".bmp"), before[i]) << "LE" << i + 1;
    EXPECT_TRUE(handlerErrors.empty());
}

// "Start All LE" turns the rows of the engines it reaches to Normal. An Asym
// and a Plan row, their engines running in their windows, keep the time
// they ran and lose their profiles: a schedule that no longer runs is
// neither drawn on the bar nor saved with the day. Their engines already
// run: no line says they were not started.
TEST_F(OccupationTest, StartAllKeepsWhatAsymAndPlanRowsRanAndDropsTheirProfiles) {
    startUp();
    addModeEngine(1);
    addModeEngine(2);
    connect({1, 2});
    setClock(2026, 12, 14, 9, 50, 0);
    armGate(1, 10, 0, 12, 0);
    armPlan(2, {{10, 0}, {11, 0}, {13, 0}, {14, 0}});
    runTo("10:30:00");
    ASSERT_EQ(s().LEPhase[1], 5);
    ASSERT_EQ(s().LEPhase[2], 5);
    constexpr Color ProfileBlue = rgb(0, 0, 128);
    for (int i : {1, 2}) {
        ASSERT_EQ(w().dayBar(i).point(DayBarX(20, 0), ProfileLow), ProfileBlue) << i;
        ASSERT_EQ(w().dayBar(i).point(DayBarX(10, 10), 150), ColorRunning) << i;
    }
    const int lines = log().List4.listCount();

    log().MListeStartAllLE.userClick();
    runTo("10:40:00");
    for (int i : {1, 2}) {
        SCOPED_TRACE(i);
        PictureBox& bar = w().dayBar(i);
        EXPECT_EQ(w().modeLabel(i).caption(), "Normal");
        EXPECT_EQ(bar.point(DayBarX(20, 0), ProfileLow), ColorBarIdle);
        EXPECT_EQ(bar.point(DayBarX(10, 0), 200), ColorBarIdle);  // the rise of the profile was here
        EXPECT_EQ(bar.point(DayBarX(10, 10), 150), ColorRunning);
        EXPECT_EQ(bar.point(DayBarX(10, 38), 150), ColorRunning);  // the Normal fill goes on
        EXPECT_EQ(bar.point(DayBarX(11, 30), 150), ColorBarIdle);
    }
    EXPECT_EQ(log().List4.listCount(), lines) << log().List4.list(log().List4.listCount() - 1);

    w().mnu2SauverLesTraces.userClick();
    for (int i : {1, 2}) {
        const auto saved = readBmpFile(bar("14.12.2026", i));
        ASSERT_TRUE(saved) << i;
        EXPECT_EQ(savedAt(*saved, 10, 10), rgbOf(ColorRunning)) << i;
        int blue = 0;
        for (int y = 0; y < saved->height(); ++y)
            for (int x = 0; x < saved->width(); ++x) blue += (saved->pixel(x, y) & 0xFFFFFF) == rgbOf(ProfileBlue);
        EXPECT_EQ(blue, 0) << "LE" << i + 1 << ": the profile went into the saved day";
    }
    EXPECT_TRUE(handlerErrors.empty());
}

// A fill covers the run it shows and nothing before it or ahead of it:
// LE2's Normal row, chosen at 08:59:30, runs from 09:30; LE3's Plan row is
// armed in the middle of its window 08:00-12:00 and runs from 09:30; LE4 is
// started by hand at 10:00, before its gate opens at 16:00. No ports: the
// phases are set here.
TEST_F(OccupationTest, AFillStartsWithItsRunAndNeverReachesAhead) {
    startUp();
    setClock(2026, 12, 14, 8, 59, 30);
    normalRow(1);
    chooseMode(3, ModeAsymmetric);
    setGate(3, 16, 0, 19, 0);
    w().startButton(3).userClick();
    runTo("09:29:30");
    chooseMode(2, ModePlanning);
    setPlan(2, {{8, 0}, {12, 0}, {16, 0}, {17, 0}});
    w().startButton(2).userClick();
    runTo("09:30:00");
    s().LEPhase[1] = 5;
    s().LEPhase[2] = 5;
    runTo("10:00:00");
    s().LEPhase[3] = 5;
    runTo("10:30:00");
    const auto green = [this](int i, int h, int m) { return w().dayBar(i).point(DayBarX(h, m), 150) == ColorRunning; };
    for (int i : {1, 2}) {
        EXPECT_TRUE(green(i, 9, 31)) << i;
        EXPECT_TRUE(green(i, 10, 25)) << i;
        EXPECT_FALSE(green(i, 9, 28)) << i;
        EXPECT_FALSE(green(i, 9, 15)) << i;
        EXPECT_FALSE(green(i, 8, 30)) << i;
        EXPECT_FALSE(green(i, 11, 0)) << i;
    }
    for (int h = 0; h < 24; ++h) EXPECT_FALSE(green(3, h, 30)) << h;
    runTo("16:10:00");
    EXPECT_TRUE(green(3, 16, 5));
    EXPECT_FALSE(green(3, 15, 30));
    EXPECT_FALSE(green(3, 16, 30));
    EXPECT_TRUE(handlerErrors.empty());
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
    markRow(0, 1);
    GiveStartCommand(s(), 0);  // LE1 told to run (its port is not open here)
    s().LEPhase[0] = 5;
    s().AsymRestartCount[4] = 2;
    runTo("00:00:30");
    EXPECT_EQ(s().StartStopCommand[0], 1);
    // The restart budget is a day's whatever the box: the new day renews it.
    EXPECT_EQ(s().AsymRestartCount[4], 0);
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(fs::exists(bar("13.12.2024", i))) << i;
    EXPECT_EQ(w().dayBar(0).point(DayBarX(23, 59), 100), ColorRunning);
}

// Named once each, with the reason, in the error list and the error log:
// a bar saved again at every minute of a stop adds nothing.
TEST_F(OccupationTest, BarsThatCannotBeSavedAreNamedAndTheTickGoesOn) {
    errorsExpected = true;
    startUp();
    fs::remove_all(programPath("Images_Traces"));  // the folder is gone
    const int before = log().List4.listCount();
    w().mnu2SauverLesTraces.userClick();
    ASSERT_EQ(log().List4.listCount(), before + 8);
    EXPECT_EQ(log().List4.list(before),
              "Day bar not saved: C:\\Station\\Images_Traces\\14.12.2026_02.bmp (No such file or directory)");
    EXPECT_EQ(log().List4.list(before + 7),
              "Day bar not saved: C:\\Station\\Images_Traces\\14.12.2026_09.bmp (No such file or directory)");
    w().mnu2SauverLesTraces.userClick();
    EXPECT_EQ(log().List4.listCount(), before + 8);
    const std::string logged = file("Errors.log");
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 8) << logged;
    EXPECT_NE(logged.find("| SelectionStart | SauvTraces | Day bar not saved: "
                          "C:\\Station\\Images_Traces\\14.12.2026_05.bmp (No such file or directory)"),
              std::string::npos)
        << logged;
    const std::string t = station().RefLevelTrigLFC3().Label32.caption();
    advance(2000);
    EXPECT_NE(station().RefLevelTrigLFC3().Label32.caption(), t);
    EXPECT_TRUE(handlerErrors.empty());
}

// The disk full from just before the midnight that ends 13/12/2024 (LE1 ran
// that evening); the station run on to hh:mm:ss of the 14th.
struct FullDiskAtMidnightTest : OccupationTest {
    FullDisk disk;
    std::vector<QImage> day13;
    void fullAtMidnight(const std::string& hhmmss) {
        errorsExpected = true;
        day13 = le1RanOn13December();
        disk.fill(0);
        runTo(hhmmss);
    }
};

// The disk is full at two midnights in a row: the archive cannot write the
// day that ended, and the bars are cleared for the new day all the same.
// Each picture is kept under the day it belongs to, and each file not
// written is said once, not at each try. Once the disk takes them again the
// files of both days appear within seconds, each with its day's drawing.
TEST_F(FullDiskAtMidnightTest, TheDaysItRefusedAreSavedOnceItTakesThem) {
    fullAtMidnight("00:01:30");
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(fs::exists(bar("13.12.2024", i))) << i;
    EXPECT_EQ(w().dayBar(0).point(DayBarX(23, 53), 100), ColorBarIdle);  // the new day's bar

    s().LEPhase[0] = 5;  // on the 14th LE1 runs from 00:01 to 23:58
    runTo("00:03:00");
    jumpTo("23:58:00", false);
    s().LEPhase[0] = 0;
    runTo("23:59:30");
    const std::vector<QImage> day14 = barsNow();
    ASSERT_EQ(w().dayBar(0).point(DayBarX(12, 0), 100), ColorRunning);
    runTo("00:01:30");
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(fs::exists(bar("14.12.2024", i))) << i;
    disk.spaceBack();
    advance(HeldDayBarsRetryTicks * 1000 + 1000);
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(savedAs("13.12.2024", i, day13[i])) << i;
        EXPECT_TRUE(savedAs("14.12.2024", i, day14[i])) << i;
    }
    // Said once for each file, in the error log that took its lines again.
    for (const char* date : {"13.12.2024", "14.12.2024"})
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(loggedWith("| SelectionStart | SauvTraces | Day bar not saved: " + barName(date, i) +
                                 " (No space left on device)"),
                      1u)
                << date << " " << i;
    EXPECT_EQ(loggedWith("Day bar not saved"), 16u);
    EXPECT_EQ(loggedWith("Day bar saved late"), 16u);
    EXPECT_TRUE(s().HeldDayBars.empty());
    EXPECT_TRUE(handlerErrors.empty());
}

// "Quit" while the pictures of the day that ended still wait: on a disk
// still full the exit names them, under their day, among what it could not
// save; with space back it writes them, each with its day's drawing.
TEST_F(FullDiskAtMidnightTest, TheExitSavesThePicturesTheArchiveCouldNotWrite) {
    fullAtMidnight("00:00:05");
    Dialogs::instance().scriptAnswer(AnswerYes);
    Dialogs::instance().scriptAnswer(AnswerCancel);
    log().mnuQuit.userClick();
    advance(0);  // the answers come from the event loop, as the user's
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_TRUE(namesEveryBar(boxes()[1].text, "13.12.2024", " (No space left on device)")) << boxes()[1].text;
    ASSERT_FALSE(st->ended);

    disk.spaceBack();
    Dialogs::instance().reset();
    Dialogs::instance().scriptAnswer(AnswerYes);
    log().mnuQuit.userClick();
    advance(0);
    EXPECT_TRUE(st->ended);
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(savedAs("13.12.2024", i, day13[i])) << i;
}

// Ended at once ("Quitt" of the login pane, the end of --quit-after) while
// they still wait on a full disk: the pictures are tried once more and each
// dropped is named on standard error.
TEST_F(FullDiskAtMidnightTest, AnEndAtOnceNamesThePicturesItDrops) {
    fullAtMidnight("00:00:05");
    ::testing::internal::CaptureStderr();
    QuitAtOnce(*st, "QuitteProg.Click");
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(namesEveryBar(said, "13.12.2024",
                              " not saved at the exit (No space left on device): the station ended without it"))
        << said;
}

TEST_F(OccupationTest, DayBarDateOfBothDateForms) {
    EXPECT_EQ(DayBarDate("13/12/2024"), "13.12.2024");
    EXPECT_EQ(DayBarDate("13.12.2024"), "13.12.2024");
    EXPECT_EQ(DayBarDate(""), "");
}

}  // namespace
}  // namespace le
