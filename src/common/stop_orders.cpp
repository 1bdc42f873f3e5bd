#include "common/stop_orders.h"

#include "shell/log_form.h"
#include "station/station.h"

namespace le {

namespace {

constexpr int CommandStop = 2;

}  // namespace

void OrderEngineStop(SharedState& s, int engineIndex) {
    s.StartStopCommand[engineIndex] = CommandStop;
    s.StartWaiting[engineIndex] = 0;
    if (s.StartReadPending[engineIndex] == 1) s.StartDisarmed[engineIndex] = 1;
}

void DisarmAllStarts(SharedState& s) {
    for (int i = 0; i < EngineCount; ++i) {
        s.StartWaiting[i] = 0;
        if (s.StartReadPending[i] == 1) s.StartDisarmed[i] = 1;
    }
    ++s.AllStopOrders;
}

void StartCollectiveStop(Station& st) {
    DisarmAllStarts(st.s);
    st.Log().Timer16.setEnabled(true);
}

}  // namespace le
