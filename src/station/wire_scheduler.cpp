// The start scheduler's handlers on its windows: the start-selection window
// (opening and closing, the scheduler tick, the rows' Start and Cancel, the
// scale redraw and the heartbeat, the File menu) and the timed-operation
// dialog.
#include "dayplan/day_scale.h"
#include "scheduler/mode_blocks.h"
#include "scheduler/operation_duration_form.h"
#include "scheduler/row_start.h"
#include "scheduler/scheduler_tick.h"
#include "scheduler/selection_start_form.h"
#include "scheduler/selection_window.h"
#include "scheduler/sym_cycles.h"
#include "scheduler/timed_operation.h"
#include "station/station.h"
#include "station/wiring.h"

namespace le {

void wireSelectionStart(SelectionStartForm& w) {
    Station& st = w.station();

    w.Timer1.onTimer = [&st] { SelectionStartOpening(st); };
    w.onQueryUnload = [&st](int) { return SelectionStartClosing(st); };
    // Where the user puts it, it opens again while the station runs.
    w.onMoved = [&st] { TakeStartWindowPosition(st); };
    w.Timer25.onTimer = [&st] { SchedulerTick(st); };
    // The schedules live in this window: while it is not loaded, none will
    // start an engine again.
    st.scheduleRestarts = [&st](int i) { return st.SelectionStart.loaded() && ScheduleRestarts(st, i); };
    st.startNotMade = [&st](int i) { TimedStartNotMade(st, i); };
    w.Timer2.onTimer = [&st] { ScaleRedraw(st); };
    w.Timer19.onTimer = [&st] { HeartbeatEnd(st); };
    w.Timer18.onTimer = [&st] { CancelRestoreTick(st); };

    for (int i = 0; i < EngineCount; ++i) {
        w.startButton(i).onClick = [&st, i] { StartRowClick(st, i); };
        w.cancelButton(i).onClick = [&st, i] { CancelRowClick(st, i); };
        w.nameLabel(i).onClick = [&st, i] { NameLabelClick(st, i); };
        w.symTimer(i).onTimer = [&st, i] { SymCycleStep(st, i); };
    }
    w.mnu2Visualiser.onClick = [&st] { VisualiserClick(st); };
    w.mnu2SauverLesTraces.onClick = [&st] { SauverLesTracesClick(st); };
    wireDayBars(w);  // the day-bar editor's handlers on the same window
}

void wireOperationDuration(OperationDurationForm& d) {
    Station& st = d.station();
    d.Timer1.onTimer = [&st] { OperationDurationOpening(st); };
    d.STARTLEOpDuration.onClick = [&st] { OperationDurationStart(st); };
    d.CANCELLEOpDuration.onClick = [&st] { OperationDurationCancel(st); };
}

}  // namespace le
