// A station locked behind its login pane (at start-up with the password
// option, and again after "Start in Mode (Password)") starts no engine and
// switches no output on: "Start All LE", its row-menu item, "QTH-Start" and a
// Start button of the start-selection window give no dialog of theirs and no
// command on any line. "Stop All LE" still stops a running engine. After a
// login they all work again.
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "scheduler/operation_duration_form.h"
#include "scheduler/selection_start_form.h"
#include "shell/login.h"
#include "station/operation_fixture.h"

namespace le {
namespace {

// LE1 and LE2 in use, the start-up password option and the QTH option on.
std::string settingsFile() {
    std::vector<std::string> lines(52, "0");
    lines[0] = lines[1] = "1";
    lines[22] = "1";  // password at start-up
    lines[23] = "1";  // QTH option
    lines[33] = "Quenterak";
    lines[34] = lines[35] = lines[36] = "255";
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

struct LockedStationTest : OperationTest {
    void SetUp() override {
        OperationTest::SetUp();
        ASSERT_TRUE(writeFileAtomic(programPath("Param4LogStart.ini"), settingsFile()));
        fs::create_directories(hostPath("C:\\WINDOWS\\system32"));
        // Owner-only, as the station keeps it (others' reading is named at start-up).
        ASSERT_TRUE(writeFileAtomic(hostPath(PasswordFilePath), "\"Op1\"\r\n\"Serv2\"\r\n",
                                    fs::perms::owner_read | fs::perms::owner_write));
    }
    void login(const std::string& password) {
        log().Text1.setText(password);
        log().OkStart.userClick();
        ASSERT_FALSE(log().Picture12.visible());
    }
    // "Start in Mode (Password)": the pane comes back.
    void lock() {
        log().mnuStartperatorMode.userClick();
        advance(300);
        ASSERT_TRUE(log().Picture12.visible());
    }
    // A name tile pressed with the right button: the engine is chosen, no
    // menu opens.
    void choose(int i) { log().Label26[i].userMouseDown(MouseEvent{2}); }
    bool runningWithSetpoint(int i) { return s().LEPhase[i] == 5 && s().SetpointLoaded[i] == 1; }

    // Every start entry pressed while the pane is up: nothing reaches a line.
    void pressEveryStartWhileLocked(const char* when) {
        SCOPED_TRACE(when);
        Dialogs::instance().reset();
        EXPECT_FALSE(log().StartAllLE.visible());
        EXPECT_TRUE(log().StoptAllLE.visible());
        EXPECT_FALSE(log().CommHalOperator.visible());
        const long long t0 = loop.nowMs();
        log().StartAllLE.userClick();
        log().MListeStartAllLE.userClick();
        log().CommHalOperator.userClick();
        station().SelectionStart().startButton(1).userClick();  // LE2's row is marked Normal
        advance(3000);

        EXPECT_FALSE(station().OperationDuration.loaded());
        ASSERT_EQ(Dialogs::instance().shown().size(), 1u);  // the start-selection window's refusal
        EXPECT_EQ(Dialogs::instance().shown()[0].text,
                  "The station is locked: log in (Password) to start an engine ! ");
        EXPECT_EQ(s().QthStarted, 0);
        for (int i : {0, 1}) {
            for (const Answer& a : answersFrom(i, t0)) {
                EXPECT_EQ(a.bytes[sim::SlotQthRelay], 0) << "LE" << i + 1;
                if (i == 1) {
                    EXPECT_EQ(a.bytes[sim::SlotStartStop], 0);
                    EXPECT_EQ(a.bytes[sim::SlotBankIndex], 0);  // no read request either
                }
            }
        }
        EXPECT_EQ(engineBoard(1).phase(), 0);
    }
};

TEST_F(LockedStationTest, NothingStartsBehindThePaneAndStopAllStillStops) {
    startUp();
    ASSERT_TRUE(log().Picture12.visible());
    addEngine(0);
    addEngine(1);
    // At start-up, before any login.
    pressEveryStartWhileLocked("at start-up");

    // A service login: the ports opened, LE2's row marked Normal, LE1
    // started from its row and chosen.
    login("Serv2");
    connect({0, 1});
    for (int i : {1, 0}) {
        choose(i);
        log().MListeNormal.userClick();
        advance(500);  // the window writes the row's mode
    }
    station().SelectionStart().startButton(0).userClick();
    choose(0);
    for (int t = 0; t < 20 && !runningWithSetpoint(0); ++t) advance(500);
    ASSERT_TRUE(runningWithSetpoint(0));
    advance(400);
    ASSERT_TRUE(log().CommHalOperator.visible());

    lock();
    advance(400);  // the panel refresh has run
    pressEveryStartWhileLocked("after Start in Mode (Password)");

    // "Stop All LE" stays in front of the curtain and stops LE1.
    const long long stopAt = loop.nowMs();
    log().StoptAllLE.userClick();
    advance(3000);
    ASSERT_FALSE(answersFrom(0, stopAt).empty());
    EXPECT_EQ(answersFrom(0, stopAt).front().bytes[sim::SlotStartStop], 2);
    EXPECT_EQ(engineBoard(0).phase(), 0);

    // After an operator login "Start All LE" opens its dialog and starts
    // both engines, and "QTH-Start" switches the lamps on.
    login("Op1");
    ASSERT_TRUE(log().StartAllLE.visible());
    log().StartAllLE.userClick();
    advance(50);
    ASSERT_TRUE(station().OperationDuration().visible());
    station().OperationDuration().Text1.userType("1");
    station().OperationDuration().STARTLEOpDuration.userClick();
    for (int t = 0; t < 20 && !(runningWithSetpoint(0) && runningWithSetpoint(1)); ++t) advance(500);
    ASSERT_TRUE(runningWithSetpoint(0) && runningWithSetpoint(1));
    advance(400);
    ASSERT_TRUE(log().CommHalOperator.visible());
    log().CommHalOperator.userClick();
    const long long qthAt = loop.nowMs();
    advance(1500);
    for (int i : {0, 1}) {
        ASSERT_FALSE(answersFrom(i, qthAt).empty());
        EXPECT_EQ(answersFrom(i, qthAt).back().bytes[sim::SlotQthRelay], 1) << "LE" << i + 1;
    }
    EXPECT_TRUE(handlerErrors.empty());
}

}  // namespace
}  // namespace le
