// The alarm relay as the OR of its sources (QTH, LFC, SHT windows), on a
// second start of the program where the three alarm windows are loaded and
// tick from the start-up on; the LFC alarm naming the engine out of its band;
// the QTH confirmation starting again when its condition ends; and "Unselect"
// stopping the SHT window's comparison.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/alarm_relay.h"
#include "operation/control_lfc_alarm_form.h"
#include "operation/engine_start.h"
#include "operation/halogen_form.h"
#include "operation/shtpc_form.h"
#include "shell/software_settings_form.h"
#include "station/operation_fixture.h"

namespace le {
namespace {

constexpr int QthAd3 = 3;  // the boards report 0 on AD3

struct AlarmRelayRoadTest : OperationTest {
    // A second start of the program: the first one has left every settings
    // file, the alarm windows' among them, so this start-up loads the three
    // alarm windows hidden and they tick from then on.
    void secondStart() {
        station().Log();
        advance(1500);
        st.reset();
        startUp();
        ASSERT_TRUE(station().Halogen.loaded());
        ASSERT_TRUE(station().ControlLfcAlarm.loaded());
        ASSERT_TRUE(station().SHTPC.loaded());
    }
    // The engines given on their boards, activated, started through their
    // reads and running.
    void running(std::initializer_list<int> engines) {
        for (int i : engines) addEngine(i);
        connect(engines);
        for (int i = 0; i < EngineCount; ++i)
            station().SoftwareSettings().Check1[i].setValue(
                std::find(engines.begin(), engines.end(), i) != engines.end() ? 1 : 0);
        for (int i : engines) ASSERT_TRUE(LectParamStamp(station(), i)) << i;
        advance(4000);
        for (int i : engines) ASSERT_EQ(s().LEPhase[i], 5) << i;
    }
    // Runs the clock in steps of 10 ms until done() holds (at most limitMs);
    // the time it held.
    long long runUntil(const std::function<bool()>& done, long long limitMs) {
        const long long end = loop.nowMs() + limitMs;
        while (!done() && loop.nowMs() < end) advance(10);
        EXPECT_TRUE(done()) << "not reached within " << limitMs << " ms";
        return loop.nowMs();
    }
    // Slot 8 of the answers engine i received from fromMs to toMs.
    std::vector<int> relaySlots(int i, long long fromMs, long long toMs) {
        std::vector<int> out;
        for (const Answer& a : answersFrom(i, fromMs))
            if (a.atMs <= toMs) out.push_back(a.bytes[sim::SlotAlarmRelay]);
        return out;
    }
    static std::vector<int> all(int value, std::size_t n) { return std::vector<int>(n, value); }

    // The QTH window watches LE1's AD3 against 50 and the QTH lamps are
    // switched on: the alarm (not armed: no report, no stop) is confirmed
    // three seconds later. Returns when the window asks for the relays.
    long long confirmedQthAlarmOnLE1() {
        HalogenForm& w = station().Halogen();
        w.engineItem(0).userClick();
        w.Check1[QthAd3].setValue(1);
        w.VScroll1.setValue(50);
        log().CommHalOperator.userClick();  // "QTH-Start"
        EXPECT_EQ(s().QthRelayCommand[0], 1);
        return runUntil([&] { return alarmRelayRequestedBy(s(), RelaySource::Qth, 0); }, 4000);
    }
    // The channel is no longer tested and the user resets the QTH alarm.
    void resetQthAlarm() {
        HalogenForm& w = station().Halogen();
        w.Check1[QthAd3].setValue(0);
        w.mnuResetAlarm.userClick();
    }
};

// A confirmed QTH alarm reaches LE1 in every answer until it is reset,
// though the SHT and LFC windows tick all along with nothing to report.
TEST_F(AlarmRelayRoadTest, SecondStartConfirmedQthAlarmIsInEveryAnswerUntilReset) {
    secondStart();
    running({0});
    const long long on = confirmedQthAlarmOnLE1();
    advance(4000);
    const long long reset = loop.nowMs();
    resetQthAlarm();
    advance(1500);

    const std::vector<int> during = relaySlots(0, on + 40, reset);
    ASSERT_GE(during.size(), 7u);
    EXPECT_EQ(during, all(1, during.size()));
    const std::vector<int> after = relaySlots(0, reset + 40, loop.nowMs());
    ASSERT_GE(after.size(), 2u);
    EXPECT_EQ(after, all(0, after.size()));
    EXPECT_EQ(engineBoard(0).alarmRelay(), 0);
    EXPECT_EQ(s().StartStopCommand[0], 1);  // not armed: nothing stopped
    EXPECT_TRUE(handlerErrors.empty());
}

// An LFC alarm on LE2 only: LE2's line alone, and the relay of LE2 alone,
// while LE1 runs inside the band it is not supervised for.
TEST_F(AlarmRelayRoadTest, LfcAlarmOnLE2NamesLE2AndSwitchesItsRelayOnly) {
    secondStart();
    running({0, 1});
    ControlLfcAlarmForm& w = station().ControlLfcAlarm();
    w.Check1[1].setValue(1);  // LE2 supervised
    w.VScroll1[0].setValue(200);  // Min above LE2's level
    w.VScroll1[1].setValue(255);
    const long long out = runUntil([&] { return alarmRelayRequested(s(), 1); }, 1000);
    log().mnuAlarmLFC.userClick();  // armed
    const long long left = runUntil([&] { return s().LEPhase[1] != 5; }, 5000);
    advance(2000);

    std::vector<std::string> lines;
    for (const std::string& l : log().List4.items())
        if (l.find("Alarm LFC") != std::string::npos) lines.push_back(l);
    EXPECT_EQ(lines, std::vector<std::string>{"LE2  Alarm LFC "});
    EXPECT_EQ(s().LfcAlarmRaised[0], 0);
    EXPECT_EQ(s().LfcAlarmRaised[1], 1);

    const std::vector<int> le2 = relaySlots(1, out + 40, left - 10);
    ASSERT_GE(le2.size(), 3u);
    EXPECT_EQ(le2, all(1, le2.size()));
    const std::vector<int> le1 = relaySlots(0, out - 1000, loop.nowMs());
    EXPECT_EQ(le1, all(0, le1.size()));
    // The collective stop has stopped both, and LE2's relay went with its run.
    EXPECT_EQ(s().StartStopCommand[0], 2);
    EXPECT_EQ(s().StartStopCommand[1], 2);
    EXPECT_EQ(engineBoard(1).alarmRelay(), 0);
    EXPECT_TRUE(handlerErrors.empty());
}

// The SHT and the QTH window both ask for LE1's relay; resetting the QTH
// alarm leaves the SHT window's request, and the relay goes off only when
// the SHT value falls to the reference.
TEST_F(AlarmRelayRoadTest, ShtAndQthTogetherThenTheQthResetKeepsTheRelay) {
    secondStart();
    running({0});
    station().SHTPC().VScroll1[0].setValue(20);  // LE1's SHT (about 36) above it
    runUntil([&] { return alarmRelayRequestedBy(s(), RelaySource::Sht, 0); }, 500);
    confirmedQthAlarmOnLE1();
    advance(1000);
    const long long reset = loop.nowMs();
    resetQthAlarm();
    advance(2000);
    EXPECT_FALSE(alarmRelayRequestedBy(s(), RelaySource::Qth, 0));
    const std::vector<int> afterQthReset = relaySlots(0, reset, loop.nowMs());
    ASSERT_GE(afterQthReset.size(), 3u);
    EXPECT_EQ(afterQthReset, all(1, afterQthReset.size()));

    const long long lowered = loop.nowMs();
    station().SHTPC().VScroll1[0].setValue(100);
    advance(1500);
    const std::vector<int> afterSht = relaySlots(0, lowered + 150, loop.nowMs());
    ASSERT_GE(afterSht.size(), 2u);
    EXPECT_EQ(afterSht, all(0, afterSht.size()));
    EXPECT_TRUE(handlerErrors.empty());
}

// The lamps on for 2.6 s, off for 0.2 s, on again with a channel low: the
// confirmation counts three full seconds from the second switching on.
TEST_F(AlarmRelayRoadTest, QthConfirmationStartsAgainWhenTheLampsWereOff) {
    startUp();
    HalogenForm& w = station().Halogen();
    w.engineItem(0).userClick();
    w.Check1[0].setValue(1);
    w.VScroll1.setValue(100);
    s().VisValue[0] = 200;
    s().LEPhase[0] = 5;
    s().QthRelayCommand[0] = 1;
    advance(2600);
    s().QthRelayCommand[0] = 0;
    advance(200);
    s().QthRelayCommand[0] = 1;
    s().VisValue[0] = 20;
    advance(100);
    EXPECT_TRUE(w.Picture5.visible());
    advance(2800);
    EXPECT_EQ(s().QthAlarmConfirmed, 0);
    EXPECT_FALSE(alarmRelayRequested(s(), 0));
    advance(300);
    EXPECT_EQ(s().QthAlarmConfirmed, 1);
    EXPECT_TRUE(alarmRelayRequested(s(), 0));
    EXPECT_TRUE(handlerErrors.empty());
}

// After "Unselect" the SHT window compares nothing: the real SHT falls and
// the reference is lowered below the frozen value, and no alarm follows.
TEST_F(AlarmRelayRoadTest, UnselectedShtWindowRaisesNoAlarmFromItsFrozenValue) {
    startUp();
    station().SoftwareSettings().Check1[0].setValue(1);
    log().mnuAlarmPlateau.userClick();  // armed
    SHTPCForm& w = station().SHTPC();
    s().LEPhase[0] = 5;
    s().ShtTemperature[0] = 60;
    w.engineItem(0).userClick();
    w.sourceItem(4).userClick();  // SHT
    advance(100);
    w.VScroll1[0].setValue(80);
    advance(200);
    ASSERT_FALSE(w.Picture5.visible());
    const int lines = log().List4.listCount();

    w.mnuSHTUnselect.userClick();
    advance(100);
    s().ShtTemperature[0] = 30;
    w.VScroll1[0].setValue(50);
    advance(1000);
    EXPECT_EQ(s().ShtValue, 60);  // frozen
    EXPECT_FALSE(w.Picture5.visible());
    EXPECT_FALSE(alarmRelayRequested(s(), 0));
    EXPECT_EQ(s().ShtAlarmLatch, 0);
    EXPECT_EQ(log().List4.listCount(), lines);
    EXPECT_FALSE(log().Timer16.enabled());
    EXPECT_EQ(log().mnuAlarmPlateau.caption(), "SHT (DRAVO and PC)");
    EXPECT_TRUE(handlerErrors.empty());
}

}  // namespace
}  // namespace le
