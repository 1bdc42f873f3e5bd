#include "common/stop_orders.h"

#include "common/start_life.h"
#include "shell/log_form.h"
#include "station/station.h"

namespace le {

namespace {

constexpr int CommandStop = 2;

}  // namespace

void OrderEngineStop(Station& st, int engineIndex) {
    st.s.StartStopCommand[engineIndex] = CommandStop;
    ++st.s.EngineStopOrders[engineIndex];
    EndStart(st, engineIndex, StartEnd::Stop);
    ForgetUnconfirmedStart(st.s, engineIndex);
}

void DisarmAllStarts(Station& st) {
    for (int i = 0; i < EngineCount; ++i) EndStart(st, i, StartEnd::Stop);
    ++st.s.AllStopOrders;
}

void StartCollectiveStop(Station& st) {
    DisarmAllStarts(st);
    st.Log().Timer16.setEnabled(true);
}

}  // namespace le
