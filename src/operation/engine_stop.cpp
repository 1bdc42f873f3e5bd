#include "operation/engine_stop.h"

#include <string>

#include "platform/dialogs.h"
#include "platform/line_item_file.h"
#include "common/history.h"
#include "common/row_mode.h"
#include "common/stop_orders.h"
#include "shell/log_form.h"
#include "state/colors.h"
#include "station/station.h"
#include "traces/trace_area.h"

namespace le {

namespace {

constexpr int QthEngines = 6;  // the QTH relays of LE1..LE6

// LE1's manual stop is named as such; the others are not.
std::string stopLine(int n) {
    return n == 1 ? std::string("LE1  Off LE (Manual)") : "LE" + std::to_string(n) + "  Off LE ";
}

// Every stop puts the QTH lamps of LE1..LE6 out and the switch back to start.
void qthLampsOff(Station& st) {
    SharedState& s = st.s;
    for (int i = 0; i < QthEngines; ++i) s.QthRelayCommand[i] = 0;
    LogForm& log = st.Log();
    log.CommHalOperator.setBackColor(ColorIdle);
    log.CommHalOperator.setCaption("QTH-Start");
    s.QthStarted = 0;
    LineItemWriter().text("0").save(s.ProgramFolder + "\\StartHalogen.ini");
}

}  // namespace

void StopLERoutine(Station& st, int LP_Active, StopBy by) {
    if (LP_Active >= 1 && LP_Active <= EngineCount) {
        const int i = LP_Active - 1;
        SharedState& s = st.s;
        LogForm& log = st.Log();
        // The stop stands on a closed port too, and goes to the board as
        // soon as its port opens: a board that runs meanwhile is stopped.
        StopEngine(st, i, by);
        if (log.MSComm(i).portOpen()) {
            s.SetpointLoaded[i] = 0;
            log.Label26[i].setBackColor(ColorIdle);
            s.HistoLine = stopLine(LP_Active);
            WriteHisto(st);
            s.HistoCode = "0";
        } else {
            MsgBox("COMx unactivated", BoxExclamation, " Warning!");
        }
    }
    qthLampsOff(st);
}

void StopTracedEngine(Station& st) {
    SharedState& s = st.s;
    const int i = TraceMenuEngine(st);
    if (i < 0 || i >= EngineCount) return;
    // The operator's stop of this run: its restarts end, and its gate and
    // plan windows, but the engine is not held as after a stop for safety.
    // Its Sym cycle keeps its timer and its arming, so the next day half
    // starts it as planned; the row menu's "Stop" is the one that ends the
    // cycle too.
    StopEngine(st, i, StopBy::OperatorEndsSchedules);
    s.RestSeconds[i] = 0;
    // The row reads "Stop" from now on, as after the row menu's "Stop".
    SetRowMode(st, i, ModeStop);
}

}  // namespace le
