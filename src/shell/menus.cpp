#include "shell/menus.h"

#include <string>

#include "common/board_phase.h"
#include "common/service_slot.h"
#include "link/io_viewer.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/line_item_file.h"
#include "platform/numbers.h"
#include "operation/control_lfc_alarm_form.h"
#include "operation/halogen_form.h"
#include "operation/shtpc_form.h"
#include "shell/log_form.h"
#include "state/colors.h"
#include "station/station.h"
#include "traces/trace_area.h"

namespace le {

namespace {

constexpr int TraceWidth = 9340;
constexpr int TraceBottom = 4214;
constexpr Color QbDarkBlue = 8388608;  // colour 1 of the 16-colour palette
constexpr int FreezeCode = 1;          // ServiceCode of "Freeze"
constexpr int ResetStelvaneCode = 0;   // ServiceCode of the Reset Stelvane pulse

const std::string QthBlank(18, ' ');
const std::string ShtBlank(29, ' ');
const std::string LfcBlank(18, ' ');

void disarmQth(Station& st) {
    LogForm& log = st.Log();
    log.mnuAlarmHalogen.setChecked(false);
    st.s.QthAlarmEnabled = 0;
    log.mnuAlarmHalogen.setCaption("QTH-Lamp");
    HalogenForm& w = st.Halogen();
    w.Timer4.setEnabled(false);
    w.Timer5.setEnabled(false);
    w.Label2.setCaption(QthBlank);
}

void disarmSht(Station& st) {
    LogForm& log = st.Log();
    log.mnuAlarmPlateau.setChecked(false);
    st.s.ShtAlarmEnabled = 0;
    log.mnuAlarmPlateau.setCaption("SHT (DRAVO and PC)");
    SHTPCForm& w = st.SHTPC();
    w.Timer2.setEnabled(false);
    w.Timer3.setEnabled(false);
    w.Label7.setCaption(ShtBlank);
}

void disarmLfc(Station& st) {
    LogForm& log = st.Log();
    log.mnuAlarmLFC.setChecked(false);
    st.s.LfcAlarmEnabled = 0;
    log.mnuAlarmLFC.setCaption("LFC");
    ControlLfcAlarmForm& w = st.ControlLfcAlarm();
    w.Timer5.setEnabled(false);
    w.Timer6.setEnabled(false);
    w.Label12.setCaption(LfcBlank);
}

void disarmStopAlarm(Station& st) {
    LogForm& log = st.Log();
    log.mnuStopAlarm.setChecked(false);
    st.s.StopAlarmArmed = 0;
    st.s.StopAlarmCountdown = 20;
    log.mnuStopAlarm.setCaption("Stop Alarm");
    log.Timer11.setEnabled(false);
    log.Timer54.setEnabled(false);
}

}  // namespace

void LargeurScreen(Station& st, int trParam) {
    if (trParam == 0)
        st.Log().setWidth(13150);
    else if (trParam == 1)
        st.Log().setWidth(15650);
}

void ScreenAll(Station& st) {
    LogForm& log = st.Log();
    log.Picture13.box(0, 0, TraceWidth, TraceBottom, ColorBlack, true);
    DrawTraceGrid(st);
    for (int i = 0; i < 6; ++i) {  // LE1 to LE6
        st.s.TraceCursor[i] = 1;
        st.s.TraceFrozen[i] = 0;
    }
    log.Timer71.setEnabled(false);
}

void ToggleQthAlarm(Station& st) {
    if (st.s.QthAlarmEnabled == 1) {
        disarmQth(st);
        return;
    }
    st.Log().mnuAlarmHalogen.setChecked(true);
    st.s.QthAlarmEnabled = 1;
    HalogenForm& w = st.Halogen();
    w.Timer4.setEnabled(true);
    w.Timer5.setEnabled(true);
}

void ToggleShtAlarm(Station& st) {
    if (st.s.ShtAlarmEnabled == 1) {
        disarmSht(st);
        return;
    }
    st.Log().mnuAlarmPlateau.setChecked(true);
    st.s.ShtAlarmEnabled = 1;
    st.SHTPC().Timer2.setEnabled(true);
}

void ToggleLfcAlarm(Station& st) {
    if (st.s.LfcAlarmEnabled == 1) {
        disarmLfc(st);
        return;
    }
    st.Log().mnuAlarmLFC.setChecked(true);
    st.s.LfcAlarmEnabled = 1;
    st.ControlLfcAlarm().Timer5.setEnabled(true);
}

void ToggleStopAlarm(Station& st) {
    if (st.s.StopAlarmArmed == 1) {
        disarmStopAlarm(st);
        return;
    }
    LogForm& log = st.Log();
    log.mnuStopAlarm.setChecked(true);
    st.s.StopAlarmArmed = 1;
    st.s.StopAlarmCountdown = 20;
    log.Timer11.setEnabled(true);
}

void UnselectAllAlarms(Station& st) {
    disarmQth(st);
    disarmSht(st);
    disarmLfc(st);
    disarmStopAlarm(st);
}

// Every engine running in phase 5 is asked to freeze with its next answers;
// Log.Timer63 ends the freeze 30 s later. An engine whose service slot holds
// something else (a counter request not yet answered, a test output) gets
// its freeze once the slot is free.
void FreezeEngines(Station& st) {
    SharedState& s = st.s;
    for (int i = 0; i < EngineCount; ++i)
        if (KnownPhase(s, i) == 5) placeOrWaitServiceRequest(s, i, ServiceSource::Freeze, FreezeCode);
    LogForm& log = st.Log();
    log.mnuRegulateActive.setChecked(true);
    log.Timer63.setEnabled(true);
}

// A one-second Reset Stelvane pulse to the selected engine: special command
// 4 with service code 0. The pulse is set only for an engine in phase 0 whose
// port is open and whose service slot is free, and only then is it reported
// done in the error list; a slot taken by something else (a counter request
// not yet answered, a test output) is refused with a message that says why.
// A pulse still running for another engine is ended first, so that no engine
// keeps the command.
void ResetStelvane(Station& st) {
    SharedState& s = st.s;
    const int n = s.SelectedLE;
    if (n < 1 || n > EngineCount) return;
    const int i = n - 1;
    LogForm& log = st.Log();
    // Off as its frames agree: never sent on one frame read as 0.
    if (KnownPhase(s, i) != 0 || !log.MSComm(i).portOpen()) return;
    if (log.Timer48.enabled()) ResetStelvanePulseEnd(st);
    const std::string name = "LE" + std::to_string(n);
    if (const std::string why = serviceSlotTaken(s, i, ServiceSource::ResetStelvane, ResetStelvaneCode);
        !why.empty()) {
        MsgBox(name + ": Reset Stelvane is not sent: " + why + ".", BoxOkOnly + BoxExclamation, " Warning!");
        return;
    }
    // The pulse carries out code 0: no code left by a freeze or a counter
    // request may ride on it.
    placeServiceRequest(s, i, ServiceSource::ResetStelvane, ResetStelvaneCode);
    s.ResetStelvaneLE = i;
    log.Timer48.setEnabled(true);
    log.List4.setForeColor(ColorGreen);
    log.List4.addItem(name + "  Reset Stelvane - ok ");
}

// Only the pulse itself is taken back: a request or a test output that took
// the slot after the board answered the pulse stays.
void ResetStelvanePulseEnd(Station& st) {
    SharedState& s = st.s;
    const int i = s.ResetStelvaneLE;
    if (i < EngineCount) withdrawServiceRequest(s, i, ServiceSource::ResetStelvane);
    st.Log().Timer48.setEnabled(false);
}

void ClearTraceArea(Station& st) {
    LogForm& log = st.Log();
    log.Picture13.box(0, 0, TraceWidth, TraceBottom, QbDarkBlue, true);
    DrawTraceGrid(st);
    for (int i = 0; i < EngineCount; ++i) {
        st.s.TraceCursor[i] = 1;
        st.s.TraceFrozen[i] = 0;
    }
    log.mnuFrozen.setChecked(false);
    log.Timer71.setEnabled(true);
}

void MultiScreen(Station& st) {
    LogForm& log = st.Log();
    log.mnuMultiEcran.setChecked(true);
    log.mnuMonoEcran.setChecked(false);
    ClearTraceArea(st);
    for (int i = 0; i < EngineCount; ++i) log.Picture4[i].setVisible(true);
    log.mnuClearScreen.setVisible(true);
}

void SingleScreen(Station& st) {
    LogForm& log = st.Log();
    log.mnuMultiEcran.setChecked(false);
    log.mnuMonoEcran.setChecked(true);
    ClearTraceArea(st);
    log.Picture4[0].setVisible(true);
    for (int i = 1; i < EngineCount; ++i) log.Picture4[i].setVisible(false);
    log.mnuClearScreen.setVisible(false);
}

void ToggleFrozen(Station& st) {
    SharedState& s = st.s;
    s.FrozenMenuState = s.FrozenMenuState == 0 ? 1 : 0;
    const int i = TraceMenuEngine(st);
    if (i >= 0 && i < EngineCount) s.TraceFrozen[i] = static_cast<int>(s.FrozenMenuState);
    st.Log().mnuFrozen.setChecked(s.FrozenMenuState != 0);
}

void ToggleShtTrace(Station& st) {
    SharedState& s = st.s;
    LogForm& log = st.Log();
    if (s.ShtTraceOn == 0) {
        log.mnuTraceSHT.setChecked(true);
        s.ShtTraceOn = 1;
        s.ShtTraceLE = s.SelectedLE;
    } else {
        log.mnuTraceSHT.setChecked(false);
        s.ShtTraceOn = 0;
        s.ShtTraceLE = 0;
    }
}

void ToggleAutoSave(Station& st) {
    SharedState& s = st.s;
    s.AutoSaveOn = s.AutoSaveOn == 0 ? 1 : 0;
    st.Log().mnuAutoSaveScreen.setChecked(s.AutoSaveOn != 0);
}

void ChooseIoDirection(Station& st, int direction) {
    LogForm& log = st.Log();
    st.s.IoViewDirection = direction;
    log.mnuRFStamptoPC.setChecked(direction == 0);
    log.mnuRFPCtoStamp.setChecked(direction == 1);
}

void ToggleIoPanel(Station& st) {
    LogForm& log = st.Log();
    log.Picture22.setHeight(7095);
    log.Picture22.setWidth(3735);
    if (st.s.IoPanelShown == 1) {
        st.s.IoPanelShown = 0;
        log.Picture22.setVisible(false);
        log.mnuIOListData.setChecked(false);
        LargeurScreen(st, 0);
    } else {
        log.mnuRFStamptoPC.setChecked(true);
        st.s.IoPanelShown = 1;
        log.Picture22.setVisible(true);
        log.mnuIOListData.setChecked(true);
        log.Picture22.setLeft(11640);
        log.Picture22.setTop(3000);
        ShowKeptIoViewerRows(st);  // what the latest tick would have drawn
        LargeurScreen(st, 1);
    }
}

}  // namespace le
