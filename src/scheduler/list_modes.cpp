#include "scheduler/list_modes.h"

#include <string>

#include "common/automatic_restarts.h"
#include "common/board_phase.h"
#include "common/day_bar_occupation.h"
#include "common/row_mode.h"
#include "common/selected_engine.h"
#include "common/start_life.h"
#include "common/start_on_wire.h"
#include "platform/dialogs.h"
#include "dayplan/sym_panel.h"
#include "operation/engine_stop.h"
#include "scheduler/ref_level_trig_lfc3_form.h"
#include "scheduler/selection_start_form.h"
#include "shell/log_form.h"
#include "state/colors.h"
#include "station/station.h"
#include "traces/trace_area.h"

namespace le {

namespace {

constexpr int SymCycleInterval = 60000;  // ms: one hour step of a symmetric cycle
constexpr int Lfc3NarrowWidth = 3315;    // LFC-3 dialog without its diagnostics panel
constexpr Color ColorSymPanel = 65280;   // the cycles box and its mark while Sym is chosen

// The engine the item acts on (index 0..7), or -1 when none is selected:
// the one whose tile opened the menu, should another window have changed
// SelectedLE while the menu was open.
int selectedEngine(Station& st) {
    const SharedState& s = st.s;
    if (s.RowMenuLE >= 1 && s.RowMenuLE <= EngineCount && s.RowMenuLE != s.SelectedLE)
        SelectEngine(st, s.RowMenuLE);
    return s.SelectedLE >= 1 && s.SelectedLE <= EngineCount ? s.SelectedLE - 1 : -1;
}

// Off as the board's frames agree: one frame read as 0 resets nothing of a
// running engine, one read as another phase keeps no reset from an engine
// that is off.
bool engineOff(const SharedState& s, int n) { return AgreedOrLastPhase(s, n) == 0; }

// A schedule mode chosen while no phase of its board is known now (the
// first frames after its port opened, a silence, a port opened again) would
// decide on a phase the board may have left: refused, with a word. It still
// ends the row's start that has not gone, as a mode chosen does, and a start
// said not confirmed is no longer taken back: the operator decides anew. The row
// menu can be opened again once the frames agree. On a port closed for good
// no frame will come to agree: the mode goes by the phase known last, and
// the schedule's start says the closed port when it comes.
bool refusedWhilePhaseUnknown(Station& st, int n) {
    const int phase = PortClosedForGood(st, n) ? AgreedOrLastPhase(st.s, n) : KnownPhase(st.s, n);
    if (phase != NoKnownPhase) return false;
    EndStart(st, n, StartEnd::ModeRefused);
    ForgetUnconfirmedStart(st, n);
    MsgBox("LE" + std::to_string(n + 1) + "  Phase not known yet, mode not chosen ", BoxExclamation, " Warning!");
    return true;
}

// Window caption: " Selection LE-<n> (<mode>)".
void setCaption(Station& st, const char* suffix) {
    st.SelectionStart().setCaption(" Selection LE-" + std::to_string(st.s.SelectedLE) + suffix);
}

// Row n of StartModeTable: 1 in `column`, 0 in the seven other columns.
void recordMode(SharedState& s, int n, int column) {
    for (int c = 0; c <= 7; ++c) s.StartModeTable(n, c) = c == column ? 1 : 0;
}

void markRow(Station& st, int n, Color c) {
    SelectionStartForm& w = st.SelectionStart();
    w.nameLabel(n).setBackColor(c);
    w.modeLabel(n).setBackColor(c);
}

// The bar back to its idle colour, without the marks of the row's last
// mode; the day's occupation stays on it.
void idleDayBar(Station& st, int n) { RepaintDayBar(st.SelectionStart().dayBar(n), ColorBarIdle); }

// The engine's live trace strip erased; it restarts at its left edge.
void restartTrace(Station& st, int n) {
    st.s.TracedLE = static_cast<Byte>(n);
    ColorRetard(st);
    st.s.TraceCursor[n] = 1;
}

void selectionLine(Station& st) {
    st.SelectionStart().Label41.setCaption("Sélection en cours :  LE-" + std::to_string(st.s.SelectedLE));
}

// Opening through the window's one-shots: Timer2 redraws the scale, Timer1
// sizes the window and writes the rows' mode captions from the table.
void armScale(Station& st) { st.SelectionStart().Timer2.setEnabled(true); }
void armOpening(Station& st) { st.SelectionStart().Timer1.setEnabled(true); }

}  // namespace

void ListModeNormal(Station& st) {
    SharedState& s = st.s;
    const int n = selectedEngine(st);
    if (n < 0) return;
    if (refusedWhilePhaseUnknown(st, n)) return;
    const bool off = engineOff(s, n);
    setCaption(st, " (Normal)");
    armScale(st);
    recordMode(s, n, ModeNormal);
    RearmAutomaticRestarts(s, n);
    markRow(st, n, ColorSelected);
    if (off) {
        idleDayBar(st, n);
        st.SelectionStart().symTimer(n).setEnabled(false);
        WithdrawStartOrder(st, n);
        s.NormalTraceStarted[n] = 0;
        s.NormalTraceStartX[n] = 0;
        s.NormalRestartCount[n] = 0;
        s.NormalRestartWatch[n] = 1;
        s.RestartWait[n] = 0;
        s.PlanRestartCount[n] = 0;
        ConfigNormal(st);
        restartTrace(st, n);
        selectionLine(st);
    }
    DrawTraceGrid(st);
    armOpening(st);
    st.SelectionStart().show();
}

void ListModeSymmetric(Station& st) {
    SharedState& s = st.s;
    const int n = selectedEngine(st);
    if (n < 0) return;
    if (refusedWhilePhaseUnknown(st, n)) return;
    const bool off = engineOff(s, n);
    SelectionStartForm& w = st.SelectionStart();
    armScale(st);
    armOpening(st);
    setCaption(st, " (Symétrique)");
    recordMode(s, n, ModeSymmetric);
    RearmAutomaticRestarts(s, n);
    if (off) {
        markRow(st, n, ColorSelected);
        // Back to hour steps: this also ends a minutes test mode.
        w.symTimer(n).setEnabled(false);
        w.symTimer(n).setInterval(SymCycleInterval);
        // The row's start that waits for its board's frames ends with it,
        // as a Normal row's does: a row chosen anew starts only at its press.
        WithdrawStartOrder(st, n);
        s.PlanRestartCount[n] = 0;
        s.SymArmed[n] = 0;
        s.SymMinutesMode[n] = 0;
        s.SymBarX[n] = 0;
        s.SymNight[n] = 0;
        s.SymCyclesDone[n] = 0;
        s.SymRestartWatch[n] = 1;
        restartTrace(st, n);
    }
    w.Text1.setBackColor(ColorSymPanel);
    w.Label106.setBackColor(ColorSymPanel);
    if (off) {
        w.Text1.setEnabled(true);
        w.Text1.setVisible(true);
        selectionLine(st);
    }
    DrawTraceGrid(st);
    w.show();
}

void ListModeAsymmetric(Station& st) {
    SharedState& s = st.s;
    const int n = selectedEngine(st);
    if (n < 0) return;
    if (refusedWhilePhaseUnknown(st, n)) return;
    const bool off = engineOff(s, n);
    setCaption(st, " (Asymétrique)");
    armScale(st);
    recordMode(s, n, ModeAsymmetric);
    RearmAutomaticRestarts(s, n);
    s.RegulationStopped[n] = 0;  // whatever the phase
    if (off) {
        markRow(st, n, ColorSelected);
        idleDayBar(st, n);
        WithdrawStartOrder(st, n);
        s.AsymRestartWait[n] = 0;
        s.AsymRestartCount[n] = 0;
        s.GateHandlesSet[n] = 0;
        s.AsymArmed[n] = 0;
        s.AsymStarted[n] = 0;
        s.AsymRestartWatch[n] = 1;
        if (n == 0) {
            st.RefLevelTrigLFC3().setWidth(Lfc3NarrowWidth);
            s.Lfc3PanelWide = 0;
        }
        restartTrace(st, n);
        DrawTraceGrid(st);
    }
    armOpening(st);
    st.SelectionStart().show();
    if (off) {
        ConfigNormal(st);
        selectionLine(st);
    }
}

void ListModePlanning(Station& st) {
    SharedState& s = st.s;
    const int n = selectedEngine(st);
    if (n < 0) return;
    if (refusedWhilePhaseUnknown(st, n)) return;
    const bool off = engineOff(s, n);
    setCaption(st, " (Planing)");
    armScale(st);
    recordMode(s, n, ModePlanning);
    RearmAutomaticRestarts(s, n);
    if (!off) return;  // recorded only: no mark, no reset, the window stays as it is
    markRow(st, n, ColorSelected);
    idleDayBar(st, n);
    WithdrawStartOrder(st, n);
    s.RestartWait[n] = 0;
    s.PlanRestartCount[n] = 0;
    s.PlanHandlesSet[n] = 0;
    s.PlanArmed[n] = 0;
    s.PlanStarted[n] = 0;
    s.PlanRestartWatch[n] = 1;
    restartTrace(st, n);
    DrawTraceGrid(st);
    armOpening(st);
    st.SelectionStart().show();
    ConfigNormal(st);
    selectionLine(st);
}

void ListModeStop(Station& st) {
    SharedState& s = st.s;
    const int n = selectedEngine(st);
    if (n < 0) return;
    SelectionStartForm& w = st.SelectionStart();
    armScale(st);
    // Captioned "Stop" at once: no opening follows this mode, and the
    // row's last caption ("Normal", "Sym"...) would name a mode it has no
    // longer, which the scheduler's steps read.
    SetRowMode(st, n, ModeStop);
    markRow(st, n, ColorIdle);
    w.startButton(n).setBackColor(ColorIdle);
    w.symTimer(n).setEnabled(false);

    // Nothing may start this engine again behind the operator's back: every
    // automatic start and restart of it is cleared and held, in whatever mode
    // it runs (the Sym cycle's arming too, which alone would start it at its
    // next day half), and its start under way ends as for any stop. The
    // other engines keep theirs.
    s.SymArmed[n] = 0;
    s.OpDurationActive[n] = 0;
    s.OpDurationHours[n] = 0;
    s.RestSeconds[n] = 0;
    s.WaitBarLength = 0;
    if (n == 0) s.LastStartStopEvent = 0;
    LogForm& log = st.Log();
    log.Picture15.setVisible(false);
    log.Picture15.box(0, 0, 1620, 615, ColorCleared, true);

    w.Text1.setBackColor(ColorIdle);
    w.Label106.setBackColor(ColorIdle);
    selectionLine(st);
    DrawTraceGrid(st);
    w.show();
    // The stop itself, held for every schedule until the operator starts
    // the engine or chooses its mode again; it stands on a closed port too.
    StopLERoutine(st, n + 1, StopBy::Held);
}

}  // namespace le
