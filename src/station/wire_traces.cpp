// The traces family's handlers on the main window: the trace strips (their
// sampling timers, the switch and cursor-restart timers, the trace area's
// mouse press and its pop-up items "Scroll" and "Clear Screen").
#include "common/access_rights.h"
#include "shell/log_form.h"
#include "station/station.h"
#include "station/wiring.h"
#include "traces/sampling_tick.h"
#include "traces/strip_control.h"
#include "traces/trace_area.h"

namespace le {

void wireTraceStrips(LogForm& log) {
    Station& st = log.station();
    for (int i = 0; i < EngineCount; ++i) {
        log.traceTimer(i).onTimer = [&st, i] { TraceSamplingTick(st, i); };
        log.cursorTimer(i).onTimer = [&st, i] { RestartTraceCursor(st, i); };
    }
    log.Timer56.onTimer = [&st] { SwitchSamplingTimers(st); };
    log.Timer56.setPoll(Timer::Poll::Display);
    log.Timer70.onTimer = [&st] { ClearScreenEnd(st); };
    log.Picture13.onMouseDown = [&st](const MouseEvent& e) { TraceAreaMouseDown(st, e); };
    // Refused while the station is locked behind its login pane, as the
    // trace menu's other items but "Stop LE" (station/wire_menus.cpp).
    log.mnuScroll.onClick = [&st] {
        if (!StationLocked(st.s)) ToggleScroll(st);
    };
    log.mnuClearScreen.onClick = [&st] {
        if (!StationLocked(st.s)) ClearScreen(st);
    };
}

void wireTraces(LogForm& log) { wireTraceStrips(log); }

}  // namespace le
