#include "common/stop_orders.h"

#include "common/automatic_restarts.h"
#include "common/board_phase.h"
#include "common/start_life.h"
#include "shell/log_form.h"
#include "station/station.h"

namespace le {

namespace {

constexpr int CommandStart = 1;
constexpr int CommandStop = 2;

void endRestarts(SharedState& s, int i, StopBy by) {
    switch (by) {
    case StopBy::Board: break;
    case StopBy::Schedule: NotePlannedStop(s, i); break;
    case StopBy::Operator: EndRestartWatches(s, i); break;
    case StopBy::OperatorEndsSchedules: EndAutomaticRestarts(s, i); break;
    case StopBy::Held: DisarmAutomaticRestarts(s, i); break;
    }
}

}  // namespace

void StopEngine(Station& st, int i, StopBy by) {
    if (i < 0 || i >= EngineCount) return;
    SharedState& s = st.s;
    // A board that asks to be stopped from a run the station gave no order
    // for (started by other means) stops no run of the station's: no
    // supervision takes it for a stop to restart.
    if (by == StopBy::Board && s.StartStopCommand[i] != CommandStart) by = StopBy::Schedule;
    // The order first: the start it ends then puts back no order of its own
    // over it.
    s.StartStopCommand[i] = CommandStop;
    ++s.EngineStopOrders[i];
    EndStart(st, i, StartEnd::Stop);
    ForgetUnconfirmedStart(st, i);
    endRestarts(s, i, by);
}

bool EngineMayRun(Station& st, int i) {
    const SharedState& s = st.s;
    if (s.StartStopCommand[i] == CommandStart || StartUnderWay(s, i) || StartUnconfirmed(s, i)) return true;
    return AgreedOrLastPhase(s, i) != 0 && s.StartStopCommand[i] != CommandStop;
}

void DisarmAllStarts(Station& st) {
    for (int i = 0; i < EngineCount; ++i) {
        EndStart(st, i, StartEnd::Stop);
        ForgetUnconfirmedStart(st, i);
    }
    ++st.s.AllStopOrders;
}

void StartCollectiveStop(Station& st) {
    DisarmAllStarts(st);
    // Held from the alarm's moment, not from the sequencer's first tick: no
    // schedule starts an engine in the second before it (a start read then
    // would run until the sequencer reached its engine).
    for (int i = 0; i < EngineCount; ++i) DisarmAutomaticRestarts(st.s, i);
    st.Log().Timer16.setEnabled(true);
}

}  // namespace le
