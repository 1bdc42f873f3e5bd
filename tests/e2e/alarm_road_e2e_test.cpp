// The alarm road in real time against the board simulator program on
// pseudo-terminals: two engines started through their parameter reads; an
// LFC alarm on LE2 names LE2 alone and only LE2's board gets the alarm
// relay, then the collective stop stops both; "Stop All LE" pressed while
// "Start All LE" waits for LE2's read leaves LE2 unstarted. About 30 s.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "common/board_phase.h"
#include "common/alarm_relay.h"
#include "e2e/e2e_support.h"
#include "e2e/simulator_process.h"
#include "operation/control_lfc_alarm_form.h"
#include "operation/engine_start.h"
#include "shell/configuration_rs232_form.h"
#include "shell/log_form.h"
#include "shell/software_settings_form.h"
#include "station/station.h"

namespace le::e2e {
namespace {

TEST(AlarmRoadRealTimeTest, LfcAlarmRelayOfItsEngineAndStopAllDuringStartAll) {
    const std::string program = simulatorPath();
    ASSERT_TRUE(fs::exists(program)) << program;
    TempHome home;
    RealLoop real;
    prepareRealStation();

    Simulator sim({program, "--boards", "2", "--period-ms", "500", "--fast", "--home", home.path.string()});
    ASSERT_TRUE(sim.started());
    ASSERT_TRUE(sim.waitForText("ready\n", kPatienceMs)) << sim.output();
    {
        Station st;
        SharedState& s = st.s;
        LogForm& log = st.Log();
        ASSERT_TRUE(real.waitFor([&] { return log.ActiveDesactiveRS232.enabled(); }, kPatienceMs));
        SoftwareSettingsForm& settings = st.SoftwareSettings();
        for (int i = 0; i < 8; ++i) settings.Check1[i].setValue(i < 2 ? 1 : 0);
        log.ActiveDesactiveRS232.userClick();
        ConfigurationRS232Form& w = st.ConfigurationRS232();
        for (int i = 0; i < 8; ++i) {
            w.Text1[i].setText(i < 2 ? std::to_string(i + 1) : "0");
            w.Check1[i].setValue(i < 2 ? 1 : 0);
        }
        w.Command1.userClick();
        ASSERT_TRUE(
            real.waitFor([&] { return s.FrameValidMarker[0] == 123 && s.FrameValidMarker[1] == 123; }, kPatienceMs));
        // A start waits for the boards' frames to agree on their phase.
        ASSERT_TRUE(real.waitFor([&] { return KnownPhase(s, 0) == 0 && KnownPhase(s, 1) == 0; }, kPatienceMs));

        // Both engines started through their reads, and running.
        ASSERT_TRUE(LectParamStamp(st, 0));
        ASSERT_TRUE(LectParamStamp(st, 1));
        ASSERT_TRUE(real.waitFor([&] { return s.LEPhase[0] == 5 && s.LEPhase[1] == 5; }, kPatienceMs));

        // LE2 alone is supervised, its level below Min.
        ControlLfcAlarmForm& lfc = st.ControlLfcAlarm();
        // The window reads its file first (its one-shot ends itself).
        ASSERT_TRUE(real.waitFor([&] { return !lfc.Timer2.enabled(); }, kPatienceMs));
        lfc.Check1[1].setValue(1);
        lfc.VScroll1[0].setValue(200);
        lfc.VScroll1[1].setValue(255);
        ASSERT_TRUE(real.waitFor([&] { return alarmRelayRequested(s, 1); }, kPatienceMs));
        // Counted from an answer to LE2 that carries the relay: the answers
        // after it were all written after the request.
        ASSERT_TRUE(real.waitFor([&] { return holds(slotOf(answersIn(sim.output(), 0), 2, 8), 1); }, kPatienceMs));
        const std::size_t relayFrom = sim.output().size();
        log.mnuAlarmLFC.userClick();
        ASSERT_TRUE(real.waitFor([&] { return s.LEPhase[1] != 5; }, kPatienceMs));
        const std::size_t relayTo = sim.output().size();
        // Off as their frames agree, as "Start All LE" reads them.
        ASSERT_TRUE(real.waitFor([&] { return KnownPhase(s, 0) == 0 && KnownPhase(s, 1) == 0; }, kPatienceMs));

        std::vector<std::string> lfcLines;
        for (const std::string& l : log.List4.items())
            if (l.find("Alarm LFC") != std::string::npos) lfcLines.push_back(l);
        EXPECT_EQ(lfcLines, std::vector<std::string>{"LE2  Alarm LFC "});
        const auto during = answersIn(sim.output(), relayFrom);
        const auto relayed = answersIn(sim.output().substr(0, relayTo), relayFrom);
        const std::vector<int> le2Relay = slotOf(relayed, 2, 8);
        ASSERT_FALSE(le2Relay.empty()) << sim.output().substr(relayFrom);
        EXPECT_EQ(le2Relay, std::vector<int>(le2Relay.size(), 1));
        EXPECT_FALSE(holds(slotOf(answersIn(sim.output(), 0), 1, 8), 1)) << "LE1 got the alarm relay";
        EXPECT_EQ(slotOf(during, 1, 2).back(), 2);
        EXPECT_EQ(slotOf(during, 2, 2).back(), 2);

        // "Start All LE"; "Stop All LE" while LE2's read notice is open.
        int notices = 0;
        std::size_t pressedAt = 0;
        Form::hooks().shown = [&](Form& f) {
            if (f.name() != "OKTransfert" || ++notices != 2) return;
            real.loop.postAt(real.loop.nowMs(), [&] {
                pressedAt = sim.output().size();
                log.StoptAllLE.userClick();
            });
        };
        log.mnuAlarmLFC.userClick();  // disarmed
        const std::size_t startAllFrom = sim.output().size();
        log.MListeStartAllLE.userClick();
        Form::hooks().shown = nullptr;
        ASSERT_GT(pressedAt, 0u) << "no second notice";
        // Three answers to each board since the press: a start that LE2
        // should not get would have gone by then.
        const auto answeredSincePress = [&](int board) {
            return slotOf(answersIn(sim.output(), pressedAt), board, 2).size() >= 3;
        };
        ASSERT_TRUE(real.waitFor([&] { return answeredSincePress(1) && answeredSincePress(2); }, kPatienceMs));

        const auto startAll = answersIn(sim.output(), startAllFrom);
        EXPECT_TRUE(holds(slotOf(startAll, 1, 2), 1));  // LE1 was started before the press
        EXPECT_FALSE(holds(slotOf(startAll, 2, 2), 1)) << "LE2 got the start command";
        const std::vector<int> le1After = slotOf(answersIn(sim.output(), pressedAt), 1, 2);
        ASSERT_GE(le1After.size(), 3u);
        EXPECT_EQ(std::vector<int>(le1After.begin() + 1, le1After.end()), std::vector<int>(le1After.size() - 1, 2));
        EXPECT_EQ(s.LEPhase[1], 0);
        // LE2's start under way is stopped as well: the stop goes to its board.
        EXPECT_EQ(s.StartStopCommand[1], 2);
        const std::vector<int> le2After = slotOf(answersIn(sim.output(), pressedAt), 2, 2);
        ASSERT_GE(le2After.size(), 3u);
        EXPECT_EQ(le2After.back(), 2);
    }
    serialBackendFactory() = nullptr;
    setCurrentDirectory("");
}

}  // namespace
}  // namespace le::e2e
