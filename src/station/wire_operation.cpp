// The engine operation's handlers on the main window: the name tiles' press
// and the row menu's list modes, start and stop entries, the power panel and its refresh, the QTH switch restore, the rest
// countdowns and the end of the freeze, the collective stop and Stop Alarm.
#include "common/access_rights.h"
#include "operation/engine_start.h"
#include "operation/engine_stop.h"
#include "operation/parameter_read.h"
#include "platform/event_loop.h"
#include "operation/row_press.h"
#include "operation/rest_timers.h"
#include "operation/setpoints.h"
#include "operation/stop_sequencer.h"
#include "scheduler/list_modes.h"
#include "shell/log_form.h"
#include "station/wiring.h"
#include "station/station.h"

namespace le {

void wireOperation(LogForm& log) {
    Station& st = log.station();
    st.waitingStartReady = [&st](int i) { EventLoop::current().post([&st, i] { CarryOutWaitingStart(st, i); }); };
    log.StartWatch.onTimer = [&st] { StartWatchTick(st); };
    st.startEndedInRead = [&st](int i) { CloseNoticeOfEndedStart(st, i); };

    for (int i = 0; i < EngineCount; ++i)
        log.Label26[i].onMouseDown = [&st, i](const MouseEvent& e) { EngineTileMouseDown(st, i, e); };
    log.MListeNormal.onClick = [&st] { ListModeNormal(st); };
    log.MListeSymetrique.onClick = [&st] { ListModeSymmetric(st); };
    log.MListeAsymetrique.onClick = [&st] { ListModeAsymmetric(st); };
    log.MListePlanning.onClick = [&st] { ListModePlanning(st); };
    log.MListeStop.onClick = [&st] { ListModeStop(st); };
    // The tiles lie under the login curtain; a locked station starts nothing.
    log.MListeStartAllLE.onClick = [&st] {
        if (!StationLocked(st.s)) DemarrageCollectif(st);
    };
    log.MListeStopAllLE.onClick = [&st] { ArretCollectif(st); };
    log.StartAllLE.onClick = [&st] { StartAllButton(st); };
    log.StoptAllLE.onClick = [&st] { StopAllButton(st); };
    log.mnuStopLEx.onClick = [&st] { StopTracedEngine(st); };

    log.VScroll1.onChange = [&st] { PowerSliderChanged(st); };
    log.VScroll1.onScroll = [&st] { PowerSliderChanged(st); };
    log.PWIndividuel.onClick = [&st] { SingleSetpointClick(st); };
    log.Timer47.onTimer = [&st] { PowerPanelRefreshTick(st); };
    log.Timer47.setPoll(Timer::Poll::State);
    log.Timer15.onTimer = [&st] { QthSwitchRestoreTick(st); };
    log.Timer55.onTimer = [&st] { SetAllColourResetTick(st); };

    for (int i = 0; i < EngineCount; ++i) log.restTimer(i).onTimer = [&st, i] { RestTick(st, i); };
    log.Timer63.onTimer = [&st] { FreezeEndTick(st); };

    log.Timer16.onTimer = [&st] { CollectiveStopTick(st); };
    log.Timer11.onTimer = [&st] { StopAlarmCountdownTick(st); };
    log.Timer54.onTimer = [&st] { StopAlarmWatchTick(st); };
}

}  // namespace le
