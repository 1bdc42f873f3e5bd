// The start-sequence debugger's handlers: its follower tick, "Empty list",
// "Print List", and the reset of the trace state at each load.
#include <memory>

#include "service/espion_start_form.h"
#include "service/start_debugger.h"
#include "station/station.h"
#include "station/wiring.h"

namespace le {

void wireEspionStart(EspionStartForm& w) {
    Station& st = w.station();
    auto session = std::make_shared<StartDebuggerSession>();
    w.onLoad = [&st] { ResetStartTrace(st.s); };
    w.Timer1.onTimer = [&st, &w] { StartDebuggerTick(st, w); };
    w.ViderLaListe.onClick = [&st, &w] { EmptyDebuggerList(st, w); };
    w.PrintList1.onClick = [&w, session] { PrintDebuggerList(w, *session); };
}

}  // namespace le
