#include "operation/engine_start.h"

#include "common/access_rights.h"
#include "common/automatic_restarts.h"
#include "common/board_phase.h"
#include "common/board_silence.h"
#include "common/error_report.h"
#include "common/register_lines.h"
#include "operation/control_lfc_alarm_form.h"
#include "operation/halogen_form.h"
#include "operation/parameter_read.h"
#include "operation/rest_timers.h"
#include "operation/shtpc_form.h"
#include "platform/event_loop.h"
#include "service/valeur_des_param_form.h"
#include "shell/log_form.h"
#include "state/colors.h"
#include "station/station.h"

namespace le {

namespace {

// The longest a start may take from the beginning of its read to its
// release: the read's own bounds, and a second for the handlers around it.
constexpr long long ReadHeldLimitMs = ReadSlotLimitMs + ReadReplyLimitMs + NoticeLimitMs + 1000;

constexpr int CommandNone = 0;
constexpr int CommandStart = 1;
constexpr int QthChannels = 4;
constexpr int StopAlarmEngines = 6;  // Stop Alarm watches LE1..LE6
constexpr int LastCommEventText = 13;

// Register rows copied at each start.
constexpr int RowStartDelayZ1 = 18;
constexpr int RowStartDelayZ2 = 19;
constexpr int RowStartDelayZ3 = 20;
constexpr int RowTempLimit = 24;
constexpr int RowLpcLimit = 25;
constexpr int Row27 = 27;
constexpr int RowShtLimit = 28;

// The Alarms menu items lose the mark their alarm put in the caption; their
// tick marks (armed) stay.
void resetAlarmCaptions(LogForm& log) {
    log.mnuAlarmHalogen.setCaption("QTH-Lamps");
    log.mnuAlarmPlateau.setCaption("SHT (DRAVO and PC)");
    log.mnuAlarmLFC.setCaption("LFC");
    log.mnuStopAlarm.setCaption("Stop Alarm");
}

void clearAllAlarmLatches(SharedState& s) {
    s.ShtAlarmLatch = 0;
    for (int c = 0; c < QthChannels; ++c) s.QthChannelReported[c] = 0;
    for (int i = 0; i < EngineCount; ++i) {
        s.LfcAlarmRaised[i] = 0;
        s.ShtAlarmRaised[i] = 0;
        s.StopLogged[i] = 0;
    }
    for (int i = 0; i < StopAlarmEngines; ++i) s.StopAlarmLogged[i] = 0;
}

void copyStartRegisters(SharedState& s, int i) {
    s.StartDelayZ1[i] = s.ParamTable(i, RowStartDelayZ1);
    s.StartDelayZ2[i] = s.ParamTable(i, RowStartDelayZ2);
    s.StartDelayZ3[i] = s.ParamTable(i, RowStartDelayZ3);
    s.TempLimitLine[i] = s.ParamTable(i, RowTempLimit);
    s.LpcLimitLine[i] = s.ParamTable(i, RowLpcLimit);
    s.Row27LimitLine[i] = s.ParamTable(i, Row27);
    s.ShtLimit[i] = s.ParamTable(i, RowShtLimit);
}

// The board's phase as its frames agree, on an open port in step with a
// board that talks; NoKnownPhase otherwise.
int phaseNow(Station& st, int i) {
    const SharedState& s = st.s;
    if (!st.Log().MSComm(i).portOpen() || s.FrameValidMarker[i] != FrameSyncValue || BoardSilent(s, i))
        return NoKnownPhase;
    return KnownPhase(s, i);
}

}  // namespace

void ClearEngineLatches(SharedState& s, int i) {
    s.ShtAlarmRaised[i] = 0;
    s.LfcAlarmRaised[i] = 0;
    s.StopLogged[i] = 0;
    if (i < StopAlarmEngines) s.StopAlarmLogged[i] = 0;
    ClearErrorReports(s, i);
}

namespace {

bool lockedFor(const Station& st, StartBy by) { return by != StartBy::Schedule && StationLocked(st.s); }

// The start of an engine whose phase frames agree on: read, then let onto
// the wire. The start's life (common/start_life.h) says every way it ends.
bool startWithRead(Station& st, int i, StartBy by) {
    SharedState& s = st.s;
    const int phase = phaseNow(st, i);
    if (RunPhase(phase)) {
        StartFoundRunning(st, i, by);
        return false;
    }
    if (phase != 0) {
        RefuseStart(st, i, by, StartEnd::InPhase);
        return false;
    }
    if (lockedFor(st, by)) {
        RefuseStart(st, i, by, StartEnd::Locked);
        return false;
    }
    LogForm& log = st.Log();
    EndRestCountdown(st, i);
    s.WatchdogMisses[i] = 0;

    const unsigned serial = BeginReading(st, i, by);
    const long long readBegan = EventLoop::current().nowMs();
    const ReadOutcome read = ReadEngineParameters(st, i, [&] { return StillReading(s, i, serial); });
    // Ended during the wait (a stop wins, a Cancel, a list mode, a closed
    // port, the login pane): said by its end, and no start command follows.
    if (!StillReading(s, i, serial)) return false;
    if (read == ReadOutcome::Abandoned || st.ended) {
        EndStart(st, i, StartEnd::Ending);
        return false;
    }
    if (read != ReadOutcome::Read) {
        // A schedule's order goes too: no read will carry it now.
        if (s.StartStopCommand[i] == CommandStart) s.StartStopCommand[i] = CommandNone;
        EndStart(st, i, StartEnd::ReadFailed);
        return false;
    }
    // A read that ended in time but whose start something held past the
    // read's bounds (a wait that pumps under it: a box that asks, another
    // handler's wait) is not let out late: what the operator or the
    // schedule gave it for may have changed meanwhile.
    if (EventLoop::current().nowMs() - readBegan > ReadHeldLimitMs) {
        if (s.StartStopCommand[i] == CommandStart) s.StartStopCommand[i] = CommandNone;
        EndStart(st, i, StartEnd::HeldTooLong);
        return false;
    }

    ListStartRegisters(st, i);
    // LE4's start also turns the whole error list red.
    if (i == 3) log.List4.setForeColor(ColorRed);
    copyStartRegisters(s, i);
    s.SetpointLoaded[i] = 0;
    log.cursorTimer(i).setEnabled(true);
    ClearEngineLatches(s, i);
    // The schedules never start an engine that an alarm stopped: the
    // operator's start lifts the hold, a schedule's own start never does (a
    // start read in the moment between an alarm's stop and its sequencer
    // reaching the engine leaves the hold as the alarm set it).
    if (by != StartBy::Schedule) RearmAutomaticRestarts(s, i);
    ReleaseStartToWire(st, i);
    log.Label26[i].setBackColor(ColorRunning);
    return true;
}

}  // namespace

bool LectParamStamp(Station& st, int i, StartBy by) {
    SharedState& s = st.s;
    // A start of the engine already under way gives the start, or says why
    // not, itself.
    if (StartUnderWay(s, i)) return false;
    // On a port closed for good nothing can start: said at once.
    if (PortClosedForGood(st, i)) {
        RefuseStart(st, i, by, StartEnd::PortClosed);
        return false;
    }
    if (phaseNow(st, i) == NoKnownPhase) {
        // Carried out by the start road once the frames agree, within the
        // start's bound.
        BeginWaiting(st, i, by);
        return false;
    }
    return startWithRead(st, i, by);
}

void StartAfterThisHandler(Station& st, int i, StartBy by) {
    SharedState& s = st.s;
    if (StartUnderWay(s, i)) return;
    if (PortClosedForGood(st, i)) {
        RefuseStart(st, i, by, StartEnd::PortClosed);
        return;
    }
    BeginWaiting(st, i, by);
    st.waitingStartReady(i);
}

void CarryOutWaitingStart(Station& st, int i) {
    if (!StartWaitsForFrames(st.s, i) || st.ended || phaseNow(st, i) == NoKnownPhase) return;
    startWithRead(st, i, StartGivenBy(st.s, i));
}

void StartLERoutine(Station& st, int LP_Active, StartBy by) {
    LogForm& log = st.Log();
    resetAlarmCaptions(log);
    if (LP_Active < 1 || LP_Active > EngineCount) return;
    const int i = LP_Active - 1;
    SharedState& s = st.s;

    clearAllAlarmLatches(s);
    ClearErrorReports(s, i);
    for (int k = 0; k <= LastCommEventText; ++k) s.CommEventTexts[k] = "0";

    st.Halogen();
    st.ControlLfcAlarm();
    st.SHTPC();

    st.ValeurDesParam().Timer1.setEnabled(false);
    st.ValeurDesParam.unload();

    LectParamStamp(st, i, by);
}

}  // namespace le
