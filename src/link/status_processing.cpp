#include "link/status_processing.h"

#include "common/automatic_restarts.h"
#include "common/board_phase.h"
#include "common/board_silence.h"
#include "common/engine_link_data.h"
#include "common/error_report.h"
#include "common/service_slot.h"
#include "common/start_life.h"
#include "common/start_on_wire.h"
#include "common/stop_orders.h"
#include "link/frame_alarms.h"
#include "link/phase5_setpoint.h"
#include "link/row_readings.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "shell/log_form.h"
#include "station/station.h"

namespace le {

namespace {

void showPhase(Station& st, int i, int phase) {
    SharedState& s = st.s;
    LogForm& log = st.Log();
    s.LEPhase[i] = phase;
    log.Label24[i].setCaption(cstr(phase));

    if (phase == PhaseStopping && s.RestStarted[i] == 0) {
        log.restTimer(i).setEnabled(true);
        s.RestSeconds[i] = 90;
        s.RestStarted[i] = 1;
    }
    if (phase == PhaseOff) {
        s.RestStarted[i] = 0;
        if (engineLinkData(i).marksPhase0OnTraces)
            log.Picture13.box(345, 259, 445, 275, ColorBlack, true);
    }
}

void takeErrorCode(Station& st, int i, int code, bool placeKnown) {
    SharedState& s = st.s;
    s.LEErrorCode[i] = code;
    // A code is the board's once frames agree on it: one frame whose digits
    // a fault wrote neither stops the engine nor writes an error.
    if (code == 0 || !placeKnown || !FramesAgreeOnErrorCode(s, i, code)) return;
    // Codes 3 to 6 (fan speed faults) stop the engine with the next answer,
    // and no schedule may start it again on its own.
    if (code >= 3 && code <= 6) StopEngine(st, i, StopBy::Held);
    EcrireCodeErreur(st, code, i);
}

void showTemperatures(Station& st, int i, const FrameValues& v) {
    SharedState& s = st.s;
    LogForm& log = st.Log();
    s.MatTemperature[i] = v[SlotMatTemperature];
    log.Label40[i].setCaption(cstr(v[SlotMatTemperature]));

    const int sht = v[SlotShtTemperature];
    s.ShtTemperature[i] = sht;
    if (sht == NoShtSensor)
        log.Label41[i].setCaption("---");
    else if (!engineLinkData(i).shtCellNeedsSync || s.FrameValidMarker[i] == FrameSyncValue)
        log.Label41[i].setCaption(cstr(sht));
}

}  // namespace

void ProcessStatusFrame(Station& st, int i, const FrameValues& v, bool commandsAgreed) {
    SharedState& s = st.s;
    const int phase = v[SlotPhase];

    showPhase(st, i, phase);
    NoteBoardPhase(s, i, phase, v[SlotStartStop], v[SlotErrorCode]);  // reads the silence before this frame
    // The board's stop request, once frames agree on it. A board that shows
    // the stop the station ordered (its echo while it stops) asks for
    // nothing new: that stop stands already.
    if (commandsAgreed && phase != PhaseOff && v[SlotStartStop] == CommandStop &&
        s.StartStopCommand[i] != CommandStop && BoardAsksStop(s, i))
        StopEngine(st, i, StopBy::Board);
    CheckStartOnWire(st, i);
    if (StartWaitsForFrames(s, i) && KnownPhase(s, i) != NoKnownPhase) st.waitingStartReady(i);
    NoteStatusFrame(s, i);
    // The phase-5 setpoint is taken at the first frame of phase 5, unless
    // the frames agree that the engine is off: one frame read as 5 then
    // offers no setpoint buttons and no QTH switch.
    if (phase == PhaseRunning && KnownPhase(s, i) != PhaseOff && s.SetpointLoaded[i] == 0)
        resumeNext([&] { LoadPhase5Setpoint(st, i); });

    s.LEStep[i] = v[SlotStep];
    st.Log().Label11[i].setCaption(cstr(v[SlotStep]));

    takeErrorCode(st, i, v[SlotErrorCode], commandsAgreed);
    showTemperatures(st, i, v);

    if (commandsAgreed) {
        CheckShtBoardAlarm(st, i);
        CheckLfcAlarm(st, i);
    }

    const bool serviceDone = v[SlotSpecialCommand] == ServiceDone;
    if (serviceDone)
        resumeNext([&] { ShowWearCounters(st, i, v); });
    else
        TakeReadings(st, i, v);

    s.FixedSpeedReturn[i] = v[SlotFixedSpeedReturn];
    s.BoardVersion[i] = v[SlotBoardVersion];
    st.Log().Label39[i].setCaption(cstr(v[SlotBoardVersion]));

    s.TachoM[i] = v[SlotTachoM];
    s.TachoV1[i] = v[SlotTachoV1];
    s.TachoV2[i] = v[SlotTachoV2];

    if (serviceDone) {
        serviceRequestAnswered(s, i);
        s.FrameTable(SlotSpecialCommand, i) = 0;
    }
}

}  // namespace le
