#include "service/hardware_tests.h"

#include <cmath>
#include <optional>
#include <string>

#include "common/alarm_relay.h"
#include "common/board_phase.h"
#include "common/selected_engine.h"
#include "common/service_slot.h"
#include "common/stop_orders.h"
#include "operation/engine_start.h"
#include "platform/dialogs.h"
#include "platform/line_item_file.h"
#include "platform/numbers.h"
#include "service/dravo_parameters_form.h"
#include "service/tests_materiel_form.h"
#include "service/transfer_requests.h"
#include "shell/log_form.h"
#include "state/colors.h"
#include "station/station.h"

namespace le {

namespace {

constexpr Color LinkUpColor = rgb(0, 224, 0);
constexpr Color LinkDownColor = rgb(255, 0, 0);
constexpr int OutputsOff = SpecialNone;
constexpr int LastTestOutput = SpecialLastTestOutput;
constexpr int SliderMin = 30;
constexpr int SliderMax = 130;

bool validEngine(int n) { return n >= 1 && n <= EngineCount; }

// Engine index of SelectedLE, or -1 when none is selected.
int selectedIndex(const SharedState& s) { return validEngine(s.SelectedLE) ? s.SelectedLE - 1 : -1; }

// A test output this window set is switched off; a service request of
// another window is left alone.
void endTestOutput(SharedState& s, int i) {
    if (serviceSlotOf(s, i) == ServiceSlot::TestOutput) s.SpecialCommand[i] = OutputsOff;
}

void endTestOutputs(SharedState& s, HardwareTestSession& t) {
    for (int i : t.drivenEngines) endTestOutput(s, i);
    t.drivenEngines.clear();
    t.waitingOutputs.clear();
}

void updateRelayTestActive(SharedState& s, TestsMaterielForm& w) {
    s.RelayTestActive = (w.Check1.value() == 1 || w.Check2.value() == 1) ? 1 : 0;
}

// The relay boxes and the test options are usable only while the port of
// the engine shown is active.
void enableTests(const SharedState& s, TestsMaterielForm& w, int index) {
    const bool active = index >= 0 && index < EngineCount && s.PortActive[index] == 1;
    w.Check1.setEnabled(active);
    w.Check2.setEnabled(active);
    for (int k = 0; k <= LastTestOutput; ++k) w.Option1[k].setEnabled(active);
}

void paintLinkColours(const SharedState& s, TestsMaterielForm& w) {
    for (int k = 0; k < EngineCount; ++k)
        w.Option2[k].setBackColor(s.PortActive[k] == 1 ? LinkUpColor : LinkDownColor);
}

// The stored power setpoint of engine number n from ConsignePW2.ini, when it
// is there and a whole number the slider takes.
std::optional<int> storedSetpoint(const SharedState& s, int n) {
    auto file = LineItemReader::open(s.ProgramFolder + "\\ConsignePW2.ini");
    if (!file) return std::nullopt;
    std::string item;
    for (int k = 1; k <= n; ++k) {
        if (file->atEnd()) return std::nullopt;
        item = file->readText();
    }
    double value = 0;
    try {
        value = cdbl(item);
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
    if (!std::isfinite(value)) return std::nullopt;
    const double whole = roundHalfEven(value);
    if (whole < SliderMin || whole > SliderMax) return std::nullopt;
    return static_cast<int>(whole);
}

// The window shows engine `index` ticked, and no other (LE7 and LE8 form an
// option group of their own: the tick of the other group goes). When that is
// another engine than it showed, the relays and test outputs it drove end
// and "All Off" is shown again. The relay boxes and the test options are
// usable only while the engine's port is active.
void showEngine(Station& st, TestsMaterielForm& w, HardwareTestSession& t, int index) {
    SharedState& s = st.s;
    if (index != t.shownEngine) {
        // The relays of the engine shown before go off with their boxes.
        w.Check1.setValue(0);
        w.Check2.setValue(0);
        // So do the test outputs of every engine driven from here.
        endTestOutputs(s, t);
        t.resettingOutput = true;
        w.Option1[0].setValue(true);
        t.resettingOutput = false;
    }
    t.shownEngine = index;
    t.showingEngine = true;
    for (int k = 0; k < EngineCount; ++k)
        if (k != index) w.Option2[k].setValue(false);
    w.Option2[index].setValue(true);
    t.showingEngine = false;

    enableTests(s, w, index);
    TestButtonCaptions(st, w);
}

// The mark of the chosen engine (ColorParamTarget, a green close to the
// running one) lasts while the window shows that engine: when the selection
// moves elsewhere or the window closes, the tile takes the look of its
// engine's phase again, so that an engine that is off never looks lit.
// A tile another window has painted since is left alone.
void unmarkTile(Station& st, HardwareTestSession& t) {
    const int i = t.markedTile;
    t.markedTile = -1;
    if (i < 0) return;
    Label& tile = st.Log().Label26[i];
    if (tile.backColor() != ColorParamTarget) return;
    const int phase = st.s.LEPhase[i];
    tile.setBackColor(phase >= 1 && phase <= 5 ? ColorRunning : phase == 6 ? ColorStopping : ColorIdle);
}

}  // namespace

void HardwareTestsLoad(Station& st, TestsMaterielForm& w, HardwareTestSession& t) {
    const int i = selectedIndex(st.s);
    if (i >= 0) showEngine(st, w, t, i);
}

void FollowSelectedEngine(Station& st, TestsMaterielForm& w, HardwareTestSession& t) {
    const int i = selectedIndex(st.s);
    if (i < 0 || i == t.shownEngine) return;
    showEngine(st, w, t, i);
    unmarkTile(st, t);
}

void ChooseTestEngine(Station& st, TestsMaterielForm& w, HardwareTestSession& t, int index) {
    if (t.showingEngine) return;
    SharedState& s = st.s;
    // Shown before anything else: the selection below tells the window, which
    // then finds it already shown.
    showEngine(st, w, t, index);

    LogForm& log = st.Log();
    for (int k = 0; k < EngineCount; ++k) log.Label26[k].setBackColor(ColorIdle);
    paintLinkColours(s, w);
    log.Label26[index].setBackColor(ColorParamTarget);
    t.markedTile = index;
    SelectEngine(st, index + 1);
    st.DravoParameters().Label64.setCaption("LP Selected : " + std::to_string(s.SelectedLE));

    // A missing file, a missing item or one the slider does not take leaves
    // the slider as it is.
    if (const auto setpoint = storedSetpoint(s, s.SelectedLE)) log.VScroll1.setValue(*setpoint);
}

void TestOutputClick(Station& st, HardwareTestSession& t, int index) {
    if (t.resettingOutput) return;
    SharedState& s = st.s;
    const int i = selectedIndex(s);
    if (i < 0) return;
    t.waitingOutputs.erase(i);
    if (index == OutputsOff) {
        endTestOutput(s, i);
        t.drivenEngines.erase(i);
        return;
    }
    t.drivenEngines.insert(i);
    if (serviceSlotOf(s, i) == ServiceSlot::Request)
        t.waitingOutputs[i] = index;
    else
        s.SpecialCommand[i] = index;
}

void WaitingTestOutputsTick(Station& st, HardwareTestSession& t) {
    SharedState& s = st.s;
    for (auto it = t.waitingOutputs.begin(); it != t.waitingOutputs.end();) {
        if (serviceSlotOf(s, it->first) == ServiceSlot::Request) {
            ++it;
            continue;
        }
        s.SpecialCommand[it->first] = it->second;
        it = t.waitingOutputs.erase(it);
    }
}

void QthRelayBoxClick(Station& st, TestsMaterielForm& w, HardwareTestSession& t) {
    SharedState& s = st.s;
    if (w.Check1.value() == 1) {
        const int i = selectedIndex(s);
        if (i >= 0) {
            s.QthRelayCommand[i] = 1;
            t.qthRelayEngine = i;
        }
    } else {
        const int i = t.qthRelayEngine >= 0 ? t.qthRelayEngine : selectedIndex(s);
        if (i >= 0) s.QthRelayCommand[i] = 0;
        t.qthRelayEngine = -1;
    }
    updateRelayTestActive(s, w);
}

void AlarmRelayBoxClick(Station& st, TestsMaterielForm& w, HardwareTestSession& t) {
    SharedState& s = st.s;
    if (w.Check2.value() == 1) {
        const int i = selectedIndex(s);
        if (i >= 0) {
            requestAlarmRelay(s, RelaySource::HardwareTest, i, true);
            t.alarmRelayEngine = i;
        }
    } else {
        const int i = t.alarmRelayEngine >= 0 ? t.alarmRelayEngine : selectedIndex(s);
        if (i >= 0) requestAlarmRelay(s, RelaySource::HardwareTest, i, false);
        t.alarmRelayEngine = -1;
    }
    updateRelayTestActive(s, w);
}

void StartTestClick(Station& st, TestsMaterielForm& w) {
    SharedState& s = st.s;
    const int n = s.SelectedLE;
    if (validEngine(n)) {
        const int i = n - 1;
        // Everything is checked before any command is touched: a refused
        // start says why and changes nothing.
        if (!enginePortOpen(st, n))
            refusePortClosed(n);
        else if (s.FrameValidMarker[i] != FrameSyncValue)
            refuseNotInStep(n);
        else if (const int phase = KnownPhase(s, i); phase != NoKnownPhase && phase != 0)
            refuseNotInPhase0(n, phase);
        else if (StartUnderWay(s, i))
            MsgBox("LE" + std::to_string(n) + " is already starting ! ", BoxExclamation, " Warning!");
        else
            // Read and started from the event loop: the button, which acts
            // on whichever engine is selected, takes its next click at once.
            StartAfterThisHandler(st, i, StartBy::Operator);
    }
    w.Timer3.setEnabled(true);
}

void StopTestClick(Station& st) {
    SharedState& s = st.s;
    const int i = selectedIndex(s);
    // The stop every window gives: it wins over a start still waiting, and
    // no supervision takes it for a stop of the board's own.
    if (i >= 0) StopEngine(st, i, StopBy::Operator);
}

void TestLinkColoursTick(Station& st, TestsMaterielForm& w, const HardwareTestSession& t) {
    paintLinkColours(st.s, w);
    // The window is loaded before any port opens: its tests follow the port
    // of the engine it shows as the port opens or closes later.
    enableTests(st.s, w, t.shownEngine);
}

void TestButtonCaptions(Station& st, TestsMaterielForm& w) {
    const std::string n = std::to_string(st.s.SelectedLE);
    w.StartTestLE.setCaption("Start LE" + n);
    w.StoptTestLE.setCaption("Stop LE" + n);
}

void CloseHardwareTests(Station& st, TestsMaterielForm& w, HardwareTestSession& t) {
    SharedState& s = st.s;
    for (Label* l : {&w.Label4, &w.Label5, &w.Label6}) l->setCaption("");
    w.Check1.setValue(0);
    w.Check2.setValue(0);
    s.RelayTestActive = 0;
    endTestOutputs(s, t);
    if (const int i = selectedIndex(s); i >= 0) endTestOutput(s, i);
    s.IoPanelShown = 0;
    unmarkTile(st, t);
}

}  // namespace le
