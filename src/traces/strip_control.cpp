/*
 * Brings the sampling timers and the QTH menu items in line with the shared engine state and the
 * option tick, and restarts a trace cursor on request.
 */
#include "traces/strip_control.h"

#include "shell/log_form.h"
#include "shell/software_settings_form.h"
#include "station/station.h"
#include "traces/trace_area.h"

namespace le {

namespace {

constexpr long RestartSample = 6;

template <class C>
void showExactly(C& control, bool shown) {
    // The switch ticks every 100 ms, so a property is written only when it would change.
    if (control.visible() != shown) control.setVisible(shown);
}

void switchTimer(Timer& t, bool on) {
    if (t.enabled() != on) t.setEnabled(on);
}

}  // namespace

void SwitchSamplingTimers(Station& st) {
    SharedState& s = st.s;
    LogForm& log = st.Log();
    const bool qthOption = st.SoftwareSettings().Check5.value() == 1;

    showExactly(log.mnuHalogen, qthOption);
    if (!qthOption) showExactly(log.CommHalOperator, false);

    for (int i = 0; i < EngineCount; ++i) {
        const bool running = s.LEPhase[i] != 0;
        const bool linkLost = s.NoCommFlag[i] == 1;
        // LE1 alone: in the single-screen mode its trace outlives its run.
        if (i == 0 && !running && SingleScreenOn(st)) continue;
        switchTimer(log.traceTimer(i), running && !linkLost);
    }

    showExactly(log.mnuAlarmHalogen, qthOption);
}

void RestartTraceCursor(Station& st, int i) {
    // Cursor 6 is below the sampling tick's limit of 7, so the next drawn sample writes the
    // strip's name again.
    st.s.TraceCursor[i] = RestartSample;
    st.Log().cursorTimer(i).setEnabled(false);
}

}  // namespace le
