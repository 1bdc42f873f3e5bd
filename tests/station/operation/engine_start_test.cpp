// The start of an engine: the parameter read through the transfer slot, its
// time limit, the start command only after the read, the start copies, and
// the alarm state a start clears.
#include <algorithm>

#include "common/start_life.h"
#include "common/start_on_wire.h"
#include "common/sht_limit.h"
#include "common/register_lines.h"
#include "link/link_times.h"
#include "operation/engine_start.h"
#include "platform/dialogs.h"
#include "service/ok_transfert_form.h"
#include "service/valeur_des_param_form.h"
#include "shell/software_settings_form.h"
#include "state/colors.h"
#include "station/operation_fixture.h"

namespace le {
namespace {

struct OperationStartTest : OperationTest {
    std::vector<long long> noticeShown, noticeClosed;
    std::vector<std::string> noticeTexts;

    void watchNotice() {
        Form::hooks().shown = [this](Form& f) {
            if (f.name() != "OKTransfert") return;
            noticeShown.push_back(loop.nowMs());
            noticeTexts.push_back(static_cast<OKTransfertForm&>(f).Label1.caption());
        };
        Form::hooks().unloaded = [this](Form& f) {
            if (f.name() == "OKTransfert") noticeClosed.push_back(loop.nowMs());
        };
    }

    // The phases the station sees engine i go through while time runs on.
    std::vector<int> phasesSeen(int i, long long ms) {
        std::vector<int> seen{static_cast<int>(s().LEPhase[i])};
        for (long long t = 0; t < ms; t += 50) {
            advance(50);
            if (s().LEPhase[i] != seen.back()) seen.push_back(s().LEPhase[i]);
        }
        return seen;
    }

    static int requests(const std::vector<Answer>& as) {
        return static_cast<int>(std::count_if(as.begin(), as.end(), [](const Answer& a) { return a.bytes[0] == 2; }));
    }
};

TEST_F(OperationStartTest, StartOfLE3ReadsItsRegistersBeforeTheStartCommand) {
    startUp();
    addEngine(0);
    sim::Board& le3 = addEngine(2);
    connect({0, 2});
    watchNotice();

    const long long t0 = loop.nowMs();
    StartLERoutine(station(), 3);
    const long long t1 = loop.nowMs();

    // One read request, then the bank reply and the notice; the routine
    // returned once the notice had closed.
    EXPECT_EQ(requests(answersFrom(2, t0)), 1);
    ASSERT_EQ(noticeShown.size(), 1u);
    ASSERT_EQ(noticeClosed.size(), 1u);
    EXPECT_EQ(noticeTexts[0], "Reading the settings on LE3 went well ! ");
    EXPECT_EQ(noticeClosed[0] - noticeShown[0], 2000);
    EXPECT_GE(t1, noticeClosed[0]);
    for (const Answer& a : answersFrom(2, t0)) {
        if (a.atMs <= t1) {
            EXPECT_EQ(a.bytes[2], 0) << "start command before the read ended, at " << a.atMs;
        }
    }
    // LE1 was answered all through the wait.
    EXPECT_GE(static_cast<long long>(answersFrom(0, t0).size()), (t1 - t0) / 500 - 1);

    // The register list: rows 31 down to 0, as they came in the bank.
    ListBox& list = station().ValeurDesParam().List3;
    ASSERT_EQ(list.listCount(), 32);
    for (int row = 31; row >= 1; --row)
        EXPECT_EQ(list.list(31 - row), registerStartLine(row, le3.registers()[static_cast<std::size_t>(row)]));
    EXPECT_EQ(list.list(13), "18   120");
    EXPECT_EQ(list.list(11), "20   5");
    EXPECT_EQ(list.list(31), "00   2");  // row 0 holds the reply's bank index

    EXPECT_EQ(s().StartDelayZ1[2], 120);
    EXPECT_EQ(s().StartDelayZ2[2], 20);
    EXPECT_EQ(s().StartDelayZ3[2], 5);
    EXPECT_EQ(s().TempLimitLine[2], 35);
    EXPECT_EQ(s().LpcLimitLine[2], 70);
    EXPECT_EQ(s().Row27LimitLine[2], 200);
    EXPECT_EQ(s().ShtLimit[2], 60);
    EXPECT_EQ(s().StartStopCommand[2], 1);
    EXPECT_EQ(log().Label26[2].backColor(), ColorRunning);
    // No line yet: it comes as the first answer carries the start.
    EXPECT_TRUE(historyEntries().empty() || historyEntries().back() != "000    LE3  Starting LE ");

    // From then on the answers carry the start until the first frame of its
    // run shows the board heard it, then none; the board runs its start
    // phases into phase 5, and frames agree it took the start.
    EXPECT_EQ(phasesSeen(2, 4000), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    const auto entries = historyEntries();
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "000    LE3  Starting LE "), 1);
    const auto after = answersFrom(2, t1);
    EXPECT_GE(after.size(), 6u);
    bool heard = false;
    for (const Answer& a : after) {
        heard = heard || (a.bytes[1] >= 1 && a.bytes[1] <= 5);
        EXPECT_EQ(a.bytes[2], heard ? 0 : 1) << "answer to a frame of phase " << int(a.bytes[1]);
    }
    EXPECT_TRUE(heard);
    EXPECT_TRUE(s().StartsOnWire[2].taken);
    EXPECT_TRUE(handlerErrors.empty());
}

// A board that sends its status frames but never its bank: the start command
// never goes out (not even one the caller set beforehand), the request is
// withdrawn after the time limit, the station says so, and every engine is
// answered meanwhile. Another engine's read finishing during the wait does
// not end it.
TEST_F(OperationStartTest, BoardThatNeverAnswersTheReadIsNotStarted) {
    startUp();
    addEngine(0);
    sim::Board& le3 = addEngine(2);
    // LE3's board does not hear read requests.
    std::vector<Answer> sentToLe3;
    MemoryLink& line = link(3);
    auto toBoard = line.onDeviceReceive;
    line.onDeviceReceive = [&, toBoard](const std::string& bytes) {
        if (auto a = sim::decodeAnswerFrame(bytes)) sentToLe3.push_back({loop.nowMs(), *a});
        std::string deaf = bytes;
        if (deaf.size() == 34 && deaf[0] == 2) deaf[0] = 0;
        toBoard(deaf);
    };
    connect({0, 2});
    watchNotice();
    // A second after the start, the user reads LE1's settings.
    loop.postAt(loop.nowMs() + 1000, [this] { station().ValeurDesParam().LireLP1.userClick(); });

    s().StartStopCommand[2] = 1;  // as the Start button of a Normal row does
    const long long t0 = loop.nowMs();
    LectParamStamp(station(), 2);
    const long long t1 = loop.nowMs();

    // The frames that could have been its reply pass within a second or two.
    EXPECT_LT(t1 - t0, 2 * BankReplyWaitMs);
    loop.advanceTo(t0 + 2 * BankReplyWaitMs);
    ASSERT_EQ(noticeTexts.size(), 1u);  // LE1's read, asked meanwhile, is not held up
    EXPECT_EQ(noticeTexts[0], "Reading the settings on LE1 went well ! ");
    EXPECT_EQ(s().FrameMode, 0);
    EXPECT_EQ(s().StartStopCommand[2], 0);
    EXPECT_EQ(log().List4.items().back(), "LE3  Settings not read, LE not started ");
    const auto entries = historyEntries();
    EXPECT_NE(std::find(entries.begin(), entries.end(), "000    LE3  Settings not read, LE not started "),
              entries.end());
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "000    LE3  Starting LE "), 0);

    advance(5000);
    EXPECT_EQ(requests(sentToLe3), 1);
    for (const Answer& a : sentToLe3) EXPECT_EQ(a.bytes[2], 0) << "start command at " << a.atMs;
    EXPECT_EQ(le3.phase(), 0);
    EXPECT_GE(static_cast<long long>(sentToLe3.size()), (loop.nowMs() - t0) / 500 - 2);
    EXPECT_GE(static_cast<long long>(answersFrom(0, t0).size()), (loop.nowMs() - t0) / 500 - 2);
    EXPECT_TRUE(handlerErrors.empty());
}

// Starts made while a start waits (as the scheduler or the user may make
// them): a second start of the same engine is passed over; another engine's
// start finishes first, and both engines start on their own registers.
TEST_F(OperationStartTest, StartsMadeDuringAWait) {
    startUp();
    addEngine(0);
    addEngine(2);
    connect({0, 2});
    bool sameEngine = true, otherEngine = false;
    loop.postAt(loop.nowMs() + 800, [&] {
        sameEngine = LectParamStamp(station(), 2);
        otherEngine = LectParamStamp(station(), 0);
    });
    EXPECT_TRUE(LectParamStamp(station(), 2));
    EXPECT_FALSE(sameEngine);
    EXPECT_TRUE(otherEngine);
    EXPECT_EQ(s().StartStopCommand[0], 1);
    EXPECT_EQ(s().StartStopCommand[2], 1);
    EXPECT_EQ(s().StartDelayZ1[0], 120);
    EXPECT_EQ(s().StartDelayZ1[2], 120);
    EXPECT_EQ(station().ValeurDesParam().List1.listCount(), 32);
    EXPECT_EQ(station().ValeurDesParam().List3.listCount(), 32);
    advance(1000);  // each line comes as the first answer carries the start
    const auto entries = historyEntries();
    const auto le1 = std::find(entries.begin(), entries.end(), "000    LE1  Starting LE ");
    const auto le3 = std::find(entries.begin(), entries.end(), "000    LE3  Starting LE ");
    ASSERT_NE(le1, entries.end());
    ASSERT_NE(le3, entries.end());
    EXPECT_LT(le1, le3);
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "000    LE3  Starting LE "), 1);
    EXPECT_TRUE(handlerErrors.empty());
}

// An engine that cannot be started is passed over at once: a running one
// silently (nothing to start), one whose port is closed with a line that
// says so.
TEST_F(OperationStartTest, EngineThatCannotStartIsPassedOverAtOnce) {
    startUp();
    addEngine(0);
    connect({0});
    ReleaseStartToWire(station(), 0);  // LE1 runs
    advance(4000);
    ASSERT_EQ(s().LEPhase[0], 5);
    const std::string historyBefore = history();
    s().SelectedLE = 6;

    for (int n : {1, 4}) {  // running; port closed
        SCOPED_TRACE(n);
        const long long t0 = loop.nowMs();
        StartLERoutine(station(), n);
        EXPECT_EQ(loop.nowMs(), t0);
        EXPECT_EQ(s().SelectedLE, 6);
        EXPECT_EQ(s().FrameMode, 0);
    }
    EXPECT_EQ(s().StartStopCommand[0], 1);
    EXPECT_EQ(s().StartStopCommand[3], 0);
    EXPECT_EQ(history().substr(0, historyBefore.size()), historyBefore);
    EXPECT_EQ(historyEntries().back(), "000    LE4  Port closed, LE not started ");
    EXPECT_EQ(log().List4.items().back(), "LE4  Port closed, LE not started ");
}

// Every start clears its own engine's latches and error flags; the start
// through StartLERoutine clears the latches of all engines as well, and puts
// the Alarms menu captions back (alone with 0).
TEST_F(OperationStartTest, StartsClearTheAlarmLatches) {
    startUp();
    addEngine(0);
    addEngine(1);
    connect({0, 1});
    auto latchAll = [this] {
        for (int i : {0, 1}) {
            s().ShtAlarmRaised[i] = 1;
            s().LfcAlarmRaised[i] = 1;
            s().StopLogged[i] = 1;
            s().StopAlarmLogged[i] = 1;
            s().ErrorReportedFlags(3, i) = 1;
        }
        s().ShtAlarmLatch = 1;
        s().QthChannelReported[2] = 1;
        log().mnuAlarmLFC.setCaption("LFC *");
    };
    auto latched = [this](int i) {
        return s().ShtAlarmRaised[i] + s().LfcAlarmRaised[i] + s().StopLogged[i] + s().StopAlarmLogged[i] +
               s().ErrorReportedFlags(3, i);
    };

    latchAll();
    StartLERoutine(station(), 0);
    EXPECT_EQ(log().mnuAlarmLFC.caption(), "LFC");
    EXPECT_EQ(latched(0) + latched(1), 10);

    log().mnuAlarmLFC.setCaption("LFC *");
    LectParamStamp(station(), 1);  // the direct road
    ASSERT_EQ(s().StartStopCommand[1], 1);
    EXPECT_EQ(latched(1), 0);
    EXPECT_EQ(latched(0), 5);
    EXPECT_EQ(s().ShtAlarmLatch, 1);
    EXPECT_EQ(log().mnuAlarmLFC.caption(), "LFC *");

    latchAll();
    StartLERoutine(station(), 1);
    ASSERT_EQ(s().StartStopCommand[0], 1);
    EXPECT_EQ(latched(0), 0);
    EXPECT_EQ(latched(1), 1);  // only LE2's error flag is left
    EXPECT_EQ(s().ErrorReportedFlags(3, 1), 1);
    EXPECT_EQ(s().ShtAlarmLatch, 0);
    EXPECT_EQ(s().QthChannelReported[2], 0);
    EXPECT_EQ(log().mnuAlarmLFC.caption(), "LFC");
    EXPECT_TRUE(station().Halogen.loaded());
    EXPECT_TRUE(station().ControlLfcAlarm.loaded());
    EXPECT_TRUE(station().SHTPC.loaded());
    // The read-settings window was closed and holds only LE1's fresh list.
    EXPECT_EQ(station().ValeurDesParam().List1.listCount(), 32);
    EXPECT_EQ(station().ValeurDesParam().List2.listCount(), 0);
}

// An engine found running when the station starts has no SHT limit yet: its
// board-side SHT alarm waits until a start has read the limit.
TEST_F(OperationStartTest, NoBoardShtAlarmWhileTheLimitIsUnknown) {
    startUp();
    addEngine(0);
    connect({0});
    station().SoftwareSettings().Check1[0].setValue(1);
    s().ShtAlarmLE = 0;
    log().mnuAlarmPlateau.setChecked(true);
    ReleaseStartToWire(station(), 0);  // started without a read
    advance(6000);
    ASSERT_EQ(s().LEPhase[0], 5);
    ASSERT_GT(s().ShtTemperature[0], 1);
    ASSERT_NE(s().ShtTemperature[0], 255);
    EXPECT_EQ(s().ShtAlarmRaised[0], 0);
    EXPECT_FALSE(ShtLimitKnown(s(), 0));

    s().ShtLimit[0] = 1;  // a limit below the temperature, once known
    advance(1000);
    EXPECT_EQ(s().ShtAlarmRaised[0], 1);
    EXPECT_EQ(log().List4.items().back(), "LE1  Alarm SHT (DRAVO) ");
}

// "Read LE2" in the read-settings window while LE2's board sends nothing:
// no answer can carry the request, which is withdrawn after the reply's
// wait; the window says the read failed, and LE1's start (its own read)
// is made meanwhile, not refused for LE2's. The user leaves every box
// open: the box that says LE2's read failed (raised by the read watch while
// LE1's start waits for its read) holds nothing, and LE1's start goes out
// when its read is done, not when the box is closed.
TEST_F(OperationStartTest, ASilentEnginesReadIsWithdrawnAndAnotherEngineStartsWhileItsBoxStands) {
    startUp();
    addEngine(0);
    addEngine(1);
    connect({0, 1});
    advance(1000);
    engineBoard(1).setSilent(true);
    advance(1000);
    station().ValeurDesParam().LireLP2.userClick();
    advance(100);
    ASSERT_EQ(s().TransferLE, 2);

    // Every box stands until the test closes it: none is closed here.
    Dialogs::instance().setTellingBoxesStand(true);
    Dialogs::instance().setAskingBoxesStand(true);
    const long long clickedAt = loop.nowMs();
    long long phase1At = -1;
    engineBoard(0).onAnswer = [&, recorded = engineBoard(0).onAnswer](const sim::AnswerBytes& a) {
        recorded(a);
        if (phase1At < 0 && engineBoard(0).phase() >= 1) phase1At = loop.nowMs();
    };
    s().StartStopCommand[0] = 1;  // as the Start button of a Normal row does
    EXPECT_TRUE(LectParamStamp(station(), 0));
    const long long startGivenAt = loop.nowMs();
    advance(8000);

    EXPECT_EQ(engineBoard(0).phase(), 5);
    EXPECT_LT(startGivenAt - clickedAt, 9000) << "the start waited for the box";
    ASSERT_GE(phase1At, 0);
    EXPECT_LT(phase1At - clickedAt, 10000);
    EXPECT_EQ(s().FrameMode, FrameModeNormal);
    int said = 0;
    for (const ShownBox& b : Dialogs::instance().shown())
        if (b.text == "Reading the settings on LE2 failed: its board did not reply ! ") {
            ++said;
            EXPECT_TRUE(Dialogs::instance().standing(b.serial)) << "the box went without the user";
        }
    EXPECT_EQ(said, 1);
    EXPECT_EQ(s().StartStopCommand[1], 0);
}

}  // namespace
}  // namespace le
