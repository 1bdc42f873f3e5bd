#include "operation/engine_start.h"

#include <string>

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

// The board in phase 0 as its frames agree: one frame whose phase digit a
// fault wrote neither lets a start skip its read nor holds back a restart
// that the schedules counted.
bool startable(Station& st, int i) {
    const SharedState& s = st.s;
    return st.Log().MSComm(i).portOpen() && s.FrameValidMarker[i] == FrameSyncValue && KnownPhase(s, i) == 0 &&
           s.StartReadPending[i] == 0;
}

// How long a start waits for the board's frames to agree on its phase: three
// frames at two a second, and one more, from a port just opened.
constexpr int KnownPhaseWaitMs = 2500;

// Right after its port opened, or its board talked again after a silence,
// the board's frames have not agreed on its phase yet: the start waits for
// them, a bounded time, so that it is read first rather than refused or,
// from a Normal row, sent without its read. A start order already given is
// held back meanwhile, and given again unless a stop came during the wait
// (the stop wins). False when a stop came.
bool awaitKnownPhase(Station& st, int i) {
    SharedState& s = st.s;
    if (KnownPhase(s, i) != NoKnownPhase || BoardSilent(s, i) || !st.Log().MSComm(i).portOpen() ||
        s.FrameValidMarker[i] != FrameSyncValue || s.StartReadPending[i] != 0)
        return true;
    const bool ordered = s.StartStopCommand[i] == CommandStart;
    if (ordered) s.StartStopCommand[i] = CommandNone;
    s.StartReadPending[i] = 1;
    s.StartDisarmed[i] = 0;
    PumpUntil(
        st, [&] { return KnownPhase(s, i) != NoKnownPhase || s.StartDisarmed[i] == 1 || !st.Log().MSComm(i).portOpen(); },
        KnownPhaseWaitMs);
    s.StartReadPending[i] = 0;
    const bool stopped = s.StartDisarmed[i] == 1;
    s.StartDisarmed[i] = 0;
    if (ordered && !stopped && s.StartStopCommand[i] == CommandNone) s.StartStopCommand[i] = CommandStart;
    return !stopped && !st.ended;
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

bool LectParamStamp(Station& st, int i) {
    SharedState& s = st.s;
    if (!awaitKnownPhase(st, i) || !startable(st, i)) return false;
    LogForm& log = st.Log();

    EndRestCountdown(st, i);
    s.WatchdogMisses[i] = 0;
    // A start command set by the caller would reach the board with the read
    // request, before anything is known of its registers: it is held back
    // until the read has succeeded.
    if (s.StartStopCommand[i] == CommandStart) s.StartStopCommand[i] = CommandNone;

    s.StartReadPending[i] = 1;
    s.StartDisarmed[i] = 0;
    const ReadOutcome read = ReadEngineParameters(st, i);
    s.StartReadPending[i] = 0;
    if (read != ReadOutcome::Read) {
        if (read == ReadOutcome::NoReply) ReportEngineNotStarted(st, i, "Settings not read, LE not started ");
        return false;
    }
    // A stop of this engine (or of every engine) came during the wait: the
    // stop wins and the start command is never given.
    if (s.StartDisarmed[i] == 1) {
        s.StartDisarmed[i] = 0;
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
    GiveStartCommand(s, i);
    log.Label26[i].setBackColor(ColorRunning);
    if (logsStart(st, i)) writeHistory(st, engineName(i) + "  Starting LE ");
    return true;
}

void StartLERoutine(Station& st, int LP_Active) {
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

    LectParamStamp(st, i);
}

}  // namespace le
