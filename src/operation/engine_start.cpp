#include "operation/engine_start.h"

#include <string>

#include "common/access_rights.h"
#include "common/automatic_restarts.h"
#include "common/board_phase.h"
#include "common/board_silence.h"
#include "common/error_report.h"
#include "common/history.h"
#include "common/register_lines.h"
#include "common/start_on_wire.h"
#include "operation/control_lfc_alarm_form.h"
#include "operation/halogen_form.h"
#include "operation/parameter_read.h"
#include "operation/rest_timers.h"
#include "operation/shtpc_form.h"
#include "platform/dialogs.h"
#include "scheduler/selection_start_form.h"
#include "service/valeur_des_param_form.h"
#include "shell/log_form.h"
#include "shell/software_settings_form.h"
#include "state/colors.h"
#include "station/station.h"

namespace le {

namespace {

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

std::string engineName(int i) { return "LE" + std::to_string(i + 1); }

void writeHistory(Station& st, const std::string& line) {
    st.s.HistoLine = line;
    WriteHisto(st);
    st.s.HistoCode = "0";
}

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

// LE1's start is not written to the history while its LFC-2 probe box is
// ticked.
bool logsStart(Station& st, int i) {
    return i != 0 || st.SoftwareSettings().Check4[0].value() != 1;
}

}  // namespace

void ReportEngineNotStarted(Station& st, int i, const std::string& message) {
    const std::string line = engineName(i) + "  " + message;
    LogForm& log = st.Log();
    log.List4.setForeColor(ColorRed);
    log.List4.addItem(line);
    writeHistory(st, line);
}

void ClearEngineLatches(SharedState& s, int i) {
    s.ShtAlarmRaised[i] = 0;
    s.LfcAlarmRaised[i] = 0;
    s.StopLogged[i] = 0;
    if (i < StopAlarmEngines) s.StopAlarmLogged[i] = 0;
    ClearErrorReports(s, i);
}

namespace {

// The start-selection row of engine i shown not started, and its tile idle.
void showNotStarted(Station& st, int i) {
    st.Log().Label26[i].setBackColor(ColorIdle);
    if (!st.SelectionStart.loaded()) return;
    SelectionStartForm& w = st.SelectionStart();
    for (Label* l : {&w.nameLabel(i), &w.modeLabel(i)})
        if (l->backColor() == ColorStarted) l->setBackColor(ColorIdle);
}

// An order that stands for a start not made (never sent) is withdrawn.
void withdrawUnsentStart(SharedState& s, int i) {
    if (s.StartStopCommand[i] == CommandStart) s.StartStopCommand[i] = CommandNone;
}

// A start that cannot be made: said; the operator's is withdrawn and its row
// shown not started.
void refuseStart(Station& st, int i, StartBy by, const std::string& why) {
    ReportEngineNotStarted(st, i, why + ", LE not started ");
    if (by == StartBy::Schedule) return;
    withdrawUnsentStart(st.s, i);
    showNotStarted(st, i);
    if (by == StartBy::Operator)
        MsgBox(engineName(i) + "  " + why + ", LE not started ", BoxExclamation, " Warning!");
}

bool lockedFor(const Station& st, StartBy by) { return by != StartBy::Schedule && StationLocked(st.s); }

// The start of an engine whose phase frames agree on: read, then started.
bool startWithRead(Station& st, int i, StartBy by) {
    SharedState& s = st.s;
    const int phase = phaseNow(st, i);
    if (RunPhase(phase)) {
        // Running already: nothing to start, and no failure. An order that
        // stands for it counts as taken.
        if (s.StartStopCommand[i] == CommandStart) AdoptRunningBoard(s, i);
        return false;
    }
    if (phase != 0) {
        refuseStart(st, i, by, "In phase " + std::to_string(phase));
        return false;
    }
    if (lockedFor(st, by)) {
        refuseStart(st, i, by, "Station locked");
        return false;
    }
    LogForm& log = st.Log();
    EndRestCountdown(st, i);
    s.WatchdogMisses[i] = 0;

    s.StartReadPending[i] = 1;
    s.StartDisarmed[i] = 0;
    const ReadOutcome read = ReadEngineParameters(st, i);
    s.StartReadPending[i] = 0;
    // A stop of this engine (or of every engine) came during the wait: the
    // stop wins, says itself, and the start command is never given.
    if (s.StartDisarmed[i] == 1) {
        s.StartDisarmed[i] = 0;
        return false;
    }
    if (read == ReadOutcome::Abandoned || st.ended) return false;
    if (read != ReadOutcome::Read) {
        // A schedule's order goes too: no read will carry it now.
        withdrawUnsentStart(s, i);
        refuseStart(st, i, by, "Settings not read");
        return false;
    }
    // The login pane came up while the operator's start waited for its read.
    if (lockedFor(st, by)) {
        refuseStart(st, i, by, "Station locked");
        return false;
    }

    ListStartRegisters(st, i);
    // LE4's start also turns the whole error list red.
    if (i == 3) log.List4.setForeColor(ColorRed);
    copyStartRegisters(s, i);
    s.SetpointLoaded[i] = 0;
    log.cursorTimer(i).setEnabled(true);
    ClearEngineLatches(s, i);
    // The schedules never start an engine that an alarm stopped: this start
    // is the operator's, and lifts the hold.
    RearmAutomaticRestarts(s, i);
    ReleaseStartToWire(s, i);
    log.Label26[i].setBackColor(ColorRunning);
    if (logsStart(st, i)) writeHistory(st, engineName(i) + "  Starting LE ");
    return true;
}

}  // namespace

bool LectParamStamp(Station& st, int i, StartBy by) {
    SharedState& s = st.s;
    // A start of the engine already under way gives the start, or says why
    // not, itself.
    if (s.StartReadPending[i] == 1) return false;
    if (phaseNow(st, i) == NoKnownPhase) {
        // Carried out by the start road once the frames agree.
        s.StartWaiting[i] = static_cast<int>(by);
        return false;
    }
    s.StartWaiting[i] = 0;
    return startWithRead(st, i, by);
}

void StartAfterThisHandler(Station& st, int i, StartBy by) {
    SharedState& s = st.s;
    if (s.StartReadPending[i] == 1) return;
    s.StartWaiting[i] = static_cast<int>(by);
    st.waitingStartReady(i);
}

void CarryOutWaitingStart(Station& st, int i) {
    SharedState& s = st.s;
    const int by = s.StartWaiting[i];
    if (by == 0 || st.ended || phaseNow(st, i) == NoKnownPhase) return;
    s.StartWaiting[i] = 0;
    if (s.StartReadPending[i] == 1) return;
    startWithRead(st, i, static_cast<StartBy>(by));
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
