#pragma once
// The main window Log: eight engine rows, the column headers, the trace
// area, the temperature and power panels, the error and COM status lists,
// the buttons, the login pane, the serial controls, every timer of the main
// window and its menus. The constructor is the window's design state only;
// the routine families' handlers are attached by the station when it builds
// the window (station/wiring.h).
//
// Engine i (0..7) is row i of every row control array; the serial control,
// answer timer, Ready-reset timer, rest timer and trace timers of engine i
// are reached through the per-engine accessors at the end of the class.
#include <array>

#include "platform/comm_control.h"
#include "platform/picture_box.h"
#include "station/station_form.h"

namespace le {

class LogForm : public StationForm {
public:
    explicit LogForm(Station& st);

    // Design size (twips); the start-up sets it again, with the caption.
    static constexpr int DesignWidth = 13150;
    static constexpr int DesignHeight = 10920;
    // The width after a login, the narrowest the window takes: everything
    // the window shows lies left of RightEdge, so nothing is cut then.
    static constexpr int LoggedInWidth = 12800;
    static constexpr int RightEdge = 12720;
    // The column right of the traces (temperature and power panels, speed
    // lines, COM list): from 9540 to RightEdge.
    static constexpr int RightColumnWidth = RightEdge - 9540;

    // ------------------------------------------------------------------
    // Engine rows: one strip per engine, holding the row's cells.
    // ------------------------------------------------------------------
    ControlArray<PictureBox> Picture5{this, "Picture5"};  // row strips (0..7)
    ControlArray<Label> Label26{this, "Label26"};  // name tile "LE1".."LE8"
    ControlArray<Label> Label28{this, "Label28"};  // sulphur mark "S"
    ControlArray<Label> Label21{this, "Label21"};  // Ready
    ControlArray<Label> Label39{this, "Label39"};  // board version
    ControlArray<Label> Label24{this, "Label24"};  // phase
    ControlArray<Label> Label11{this, "Label11"};  // step
    ControlArray<Label> Label31{this, "Label31"};  // LPC
    ControlArray<Label> Label32{this, "Label32"};  // LFC
    ControlArray<Label> Label33{this, "Label33"};  // VIS
    ControlArray<Label> Label34{this, "Label34"};  // IR
    ControlArray<Label> Label35{this, "Label35"};  // RH
    ControlArray<Label> Label40{this, "Label40"};  // MAT
    ControlArray<Label> Label41{this, "Label41"};  // SHT
    ControlArray<Label> Label15{this, "Label15"};  // PWR in (setpoint x 10)
    ControlArray<Label> Label37{this, "Label37"};  // LFC-2 probe
    ControlArray<Label> Label42{this, "Label42"};  // LFC-3 probe
    ControlArray<Label> Label44{this, "Label44"};  // calibration reference "[n]"

    // Column headers (line y 840), probe headers above them.
    Label Label27{this, "Label27"};  // "Sel"
    Label Label74{this, "Label74"};  // "Ready"
    Label Label19{this, "Label19"};  // "Version"
    Label Label71{this, "Label71"};  // "Phase"
    Label Label73{this, "Label73"};  // "Step"
    Label Label6{this, "Label6"};    // "LPC"
    Label Label13{this, "Label13"};  // "LFC"
    Label Label8{this, "Label8"};    // "VIS"
    Label Label10{this, "Label10"};  // "IR"
    Label Label12{this, "Label12"};  // "RH"
    Label Label20{this, "Label20"};  // "MAT"
    Label Label23{this, "Label23"};  // "SHT"
    Label Label17{this, "Label17"};  // "PWR in"
    Label Label36{this, "Label36"};  // "LFC2"
    Label Label38{this, "Label38"};  // "LFC3"
    Label Label43{this, "Label43"};  // "Cal"
    Label Label46{this, "Label46"};  // "Fast"
    Label Label47{this, "Label47"};  // "Slow"
    Label Label48{this, "Label48"};  // " "

    // ------------------------------------------------------------------
    // Station-wide indicators.
    // ------------------------------------------------------------------
    Label Label25{this, "Label25"};  // clock line "time  /  date"
    Label Label66{this, "Label66"};  // "Selected LE = n"
    Label Label7{this, "Label7"};    // "Ph = " of the selected engine
    Label Label5{this, "Label5"};    // "Step = " of the selected engine
    Label Label1{this, "Label1"};    // name of the engine under the pointer on the traces
    Label Label9{this, "Label9"};    // motor speed line (click: speed input)
    Label Label22{this, "Label22"};  // fixed-speed return line
    PictureBox Picture3{this, "Picture3"};  // datalogger flash box
    Label Label4{this, "Label4"};           // its caption "Datalogger" (inside Picture3)
    PictureBox Picture11{this, "Picture11"};  // station picture beside the error list

    // Trace area and rest boxes.
    PictureBox Picture13{this, "Picture13"};  // eight trace strips, 9340 x 4215
    ControlArray<PictureBox> Picture4{this, "Picture4"};  // rest boxes (0..7)
    PictureBox Picture15{this, "Picture15"};  // restart-wait bar

    // Temperature panel: bar, value, MAT scale and its colour zones, selector.
    Label Label70{this, "Label70"};           // "Temperature"
    PictureBox Picture1{this, "Picture1"};    // thermometer bar, 120 x 3870
    Label Label68{this, "Label68"};           // temperature text
    ControlArray<Label> Label79{this, "Label79"};  // scale labels (0..9)
    PictureBox Picture9{this, "Picture9"};    // red zone
    ControlArray<PictureBox> Picture2{this, "Picture2"};  // (2): orange zone
    PictureBox Picture8{this, "Picture8"};    // dark green zone
    PictureBox Picture7{this, "Picture7"};    // green zone
    ControlArray<Line> Line15{this, "Line15"};  // (0) scale marks ...
    ControlArray<Line> Line6{this, "Line6"};    // (0)
    ControlArray<Line> Line7{this, "Line7"};    // (0)
    ControlArray<Line> Line3{this, "Line3"};    // (0)
    ControlArray<Line> Line17{this, "Line17"};  // (0)
    ControlArray<Line> Line1{this, "Line1"};    // (2) tick lines of the scale
    ControlArray<Line> Line2{this, "Line2"};    // (0)
    ControlArray<Line> Line8{this, "Line8"};    // (0)
    ControlArray<Line> Line9{this, "Line9"};    // (0)
    Line Line11{this, "Line11"};
    Line Line4{this, "Line4"};    // frame of the temperature panel
    Line Line21{this, "Line21"};
    Line Line22{this, "Line22"};
    Line Line23{this, "Line23"};
    Line Line24{this, "Line24"};
    ControlArray<PictureBox> Picture6{this, "Picture6"};  // selector boxes (0) MAT, (1) SHT
    Label Label72{this, "Label72"};  // "MAT" (inside Picture6(0))
    Label Label75{this, "Label75"};  // "SHT" (inside Picture6(1))

    // Power panel.
    Label Label76{this, "Label76"};        // "LE Power"
    VScrollBar VScroll1{this, "VScroll1"};  // power slider, 130 (top) .. 30 (bottom)
    Label Label3{this, "Label3"};          // slider value x 10
    CommandButton PWIndividuel{this, "PWIndividuel"};    // "Single LE"
    CommandButton CopiePWSlider{this, "CopiePWSlider"};  // "Set All LE"
    Line Line25{this, "Line25"};  // frame of the power panel
    Line Line26{this, "Line26"};
    Line Line27{this, "Line27"};
    Line Line28{this, "Line28"};
    Line Line29{this, "Line29"};

    // Lists, I/O panel and buttons.
    ListBox List4{this, "List4"};  // error list
    ListBox List3{this, "List3"};  // COM status list
    PictureBox Picture22{this, "Picture22"};  // I/O frame viewer panel
    CommandButton StartAllLE{this, "StartAllLE"};    // "Start All LE"
    CommandButton StoptAllLE{this, "StoptAllLE"};    // "Stop All LE"
    CommandButton CommHalOperator{this, "CommHalOperator"};  // "QTH-Start" / "QTH-Stop"
    CommandButton ActiveDesactiveRS232{this, "ActiveDesactiveRS232"};  // "Please Wait", then "Connect/Disconnect"

    // Login pane (in front of everything) and the curtain.
    PictureBox Picture10{this, "Picture10"};  // the curtain
    PictureBox Picture12{this, "Picture12"};  // the login pane
    ControlArray<Label> Label2{this, "Label2"};    // (1) "DRAVO"
    ControlArray<Label> Label29{this, "Label29"};  // (6) customer banner
    ControlArray<Label> Label30{this, "Label30"};  // (6) "Password :"
    TextBox Text1{this, "Text1"};                  // password box
    CommandButton OkStart{this, "OkStart"};        // "Validation"
    CommandButton QuitteProg{this, "QuitteProg"};  // "Quitt"
    PictureBox Picture14{this, "Picture14"};       // the hidden spot

    // ------------------------------------------------------------------
    // Serial controls, one per engine.
    // ------------------------------------------------------------------
    CommControl MSComm1{this, "MSComm1"};
    CommControl MSComm2{this, "MSComm2"};
    CommControl MSComm3{this, "MSComm3"};
    CommControl MSComm4{this, "MSComm4"};
    CommControl MSComm5{this, "MSComm5"};
    CommControl MSComm6{this, "MSComm6"};
    CommControl MSComm7{this, "MSComm7"};
    CommControl MSComm8{this, "MSComm8"};

    // ------------------------------------------------------------------
    // Timers (interval and design state set in the constructor).
    // ------------------------------------------------------------------
    Timer Timer1{this, "Timer1"};    // 100 ms, on: start-up initialiser (one-shot)
    Timer Timer2{this, "Timer2"};    // 200 ms, on: opens the login pane (one-shot)
    Timer Timer3{this, "Timer3"};    // 10 ms then 1000 ms, on: status refresh
    Timer Timer8{this, "Timer8"};    // 1000 ms, on: clock
    Timer Timer12{this, "Timer12"};  // 500 ms, on: monitor tick (viewer, lost link, bar)
    Timer Timer13{this, "Timer13"};  // 30 ms, off: focus to the password box
    Timer Timer46{this, "Timer46"};  // 50 ms, on: port-dependent menus
    Timer Timer64{this, "Timer64"};  // 2000 ms, off: end of the name-tile flash
    Timer Timer62{this, "Timer62"};  // 3000 ms, off: "Connect/Disconnect" usable
    Timer Timer65{this, "Timer65"};  // off: enabled by the start-up

    // Answer timers (30 ms, off) and Ready-reset timers (980/970 ms, off).
    Timer Timer21{this, "Timer21"};
    Timer Timer22{this, "Timer22"};
    Timer Timer23{this, "Timer23"};
    Timer Timer24{this, "Timer24"};
    Timer Timer25{this, "Timer25"};
    Timer Timer26{this, "Timer26"};
    Timer Timer49{this, "Timer49"};
    Timer Timer61{this, "Timer61"};
    Timer Timer30{this, "Timer30"};
    Timer Timer31{this, "Timer31"};
    Timer Timer32{this, "Timer32"};
    Timer Timer33{this, "Timer33"};
    Timer Timer34{this, "Timer34"};
    Timer Timer35{this, "Timer35"};
    Timer Timer50{this, "Timer50"};
    Timer Timer66{this, "Timer66"};
    Timer Timer44{this, "Timer44"};  // 200 ms, off: shows the transfer notice
    Timer Timer45{this, "Timer45"};  // 2000 ms, off: closes it, TransferDone
    // COM watchdog chain (off): check, retry, notice, list clearing.
    Timer Timer57{this, "Timer57"};  // 2000 ms
    Timer Timer58{this, "Timer58"};  // 1000 ms
    Timer Timer59{this, "Timer59"};  // 2500 ms
    Timer Timer60{this, "Timer60"};  // 5000 ms

    // Rest timers (1000 ms, off).
    Timer Timer36{this, "Timer36"};
    Timer Timer37{this, "Timer37"};
    Timer Timer38{this, "Timer38"};
    Timer Timer39{this, "Timer39"};
    Timer Timer40{this, "Timer40"};
    Timer Timer41{this, "Timer41"};
    Timer Timer53{this, "Timer53"};
    Timer Timer69{this, "Timer69"};
    // Operation: collective stop, Stop Alarm, service pulses, panel refresh.
    Timer Timer16{this, "Timer16"};  // 1000 ms, off: collective stop stepper
    Timer Timer11{this, "Timer11"};  // 1000 ms, off: Stop Alarm countdown
    Timer Timer54{this, "Timer54"};  // 1000 ms, off: active Stop Alarm
    Timer Timer63{this, "Timer63"};  // 30000 ms, off: end of the freeze (one-shot)
    Timer Timer48{this, "Timer48"};  // 1000 ms, off: end of the Reset Stelvane pulse
    Timer Timer55{this, "Timer55"};  // 1500 ms, off: "Set All LE" colour back
    Timer Timer47{this, "Timer47"};  // 300 ms, on: power panel refresh, relay clearing
    Timer Timer15{this, "Timer15"};  // 20000 ms, off: restores the QTH switch
    // 250 ms, off: the bounds of the starts under way (common/start_life.h),
    // on while one waits for its board's frames or is on the wire.
    Timer StartWatch{this, "StartWatch"};

    // Traces: sampling timers (500 ms, on) and cursor-restart timers (30 ms).
    Timer Timer4{this, "Timer4"};
    Timer Timer6{this, "Timer6"};
    Timer Timer10{this, "Timer10"};
    Timer Timer18{this, "Timer18"};
    Timer Timer20{this, "Timer20"};
    Timer Timer28{this, "Timer28"};
    Timer Timer51{this, "Timer51"};
    Timer Timer67{this, "Timer67"};
    Timer Timer5{this, "Timer5"};
    Timer Timer7{this, "Timer7"};
    Timer Timer17{this, "Timer17"};
    Timer Timer19{this, "Timer19"};
    Timer Timer27{this, "Timer27"};
    Timer Timer29{this, "Timer29"};
    Timer Timer52{this, "Timer52"};
    Timer Timer68{this, "Timer68"};
    Timer Timer56{this, "Timer56"};  // 100 ms, on: sampling-timer switch
    Timer Timer70{this, "Timer70"};  // 200 ms, off: "Clear Screen" end
    Timer Timer71{this, "Timer71"};  // 300 ms, off: calls ScreenAll

    // ------------------------------------------------------------------
    // Menus: the bar ("File", "Functions") and three pop-ups.
    // ------------------------------------------------------------------
    MenuItem mnuFile{this, "mnuFile"};
    MenuItem mnuStartperatorMode{this, "mnuStartperatorMode", -1, &mnuFile};
    MenuItem mnuStartServMode{this, "mnuStartServMode", -1, &mnuFile};
    MenuItem mnuQuit{this, "mnuQuit", -1, &mnuFile};

    MenuItem mnuFunctions{this, "mnuFunctions"};
    MenuItem mnuSoftwareSettings{this, "mnuSoftwareSettings", -1, &mnuFunctions};
    MenuItem mnuligne9{this, "mnuligne9", -1, &mnuFunctions};
    MenuItem mnuAlarm{this, "mnuAlarm", -1, &mnuFunctions};
    MenuItem mnuAlarmHalogen{this, "mnuAlarmHalogen", -1, &mnuAlarm};
    MenuItem mnuAlarmPlateau{this, "mnuAlarmPlateau", -1, &mnuAlarm};
    MenuItem mnuAlarmLFC{this, "mnuAlarmLFC", -1, &mnuAlarm};
    MenuItem mnuStopAlarm{this, "mnuStopAlarm", -1, &mnuAlarm};
    MenuItem mnulg27{this, "mnulg27", -1, &mnuAlarm};
    MenuItem mnuAD{this, "mnuAD", -1, &mnuAlarm};
    MenuItem mnuligne10{this, "mnuligne10", -1, &mnuFunctions};
    MenuItem mnuParameters{this, "mnuParameters", -1, &mnuFunctions};
    MenuItem mnuVdesParam{this, "mnuVdesParam", -1, &mnuFunctions};
    MenuItem mnuTestMateriel{this, "mnuTestMateriel", -1, &mnuFunctions};
    MenuItem mnuCoeff{this, "mnuCoeff", -1, &mnuFunctions};
    MenuItem mnuArdwUptime{this, "mnuArdwUptime", -1, &mnuFunctions};
    MenuItem mnuEspion{this, "mnuEspion", -1, &mnuFunctions};
    MenuItem mnuligne23{this, "mnuligne23", -1, &mnuFunctions};
    MenuItem mnuRegulateActive{this, "mnuRegulateActive", -1, &mnuFunctions};
    MenuItem MnuResetStelvane{this, "MnuResetStelvane", -1, &mnuFunctions};
    MenuItem mnuligne22{this, "mnuligne22", -1, &mnuFunctions};
    MenuItem mnuIOListData{this, "mnuIOListData", -1, &mnuFunctions};
    MenuItem mnuLg5{this, "mnuLg5", -1, &mnuFunctions};
    MenuItem mnuDataloggerLecture{this, "mnuDataloggerLecture", -1, &mnuFunctions};
    MenuItem mnuLg6{this, "mnuLg6", -1, &mnuFunctions};
    MenuItem mnuCodeError{this, "mnuCodeError", -1, &mnuFunctions};
    MenuItem mnuhisto{this, "mnuhisto", -1, &mnuFunctions};
    MenuItem mnuLg8{this, "mnuLg8", -1, &mnuFunctions};
    MenuItem mnuHalogen{this, "mnuHalogen", -1, &mnuFunctions};
    MenuItem mnuSHTFenetre{this, "mnuSHTFenetre", -1, &mnuFunctions};
    MenuItem mnuLfcControlAlarm{this, "mnuLfcControlAlarm", -1, &mnuFunctions};

    // Trace pop-up (left click on the trace area).
    MenuItem mnuFonctions{this, "mnuFonctions"};
    MenuItem mnuScroll{this, "mnuScroll", -1, &mnuFonctions};
    MenuItem mnuAutoSaveScreen{this, "mnuAutoSaveScreen", -1, &mnuFonctions};
    MenuItem mnuFrozen{this, "mnuFrozen", -1, &mnuFonctions};
    MenuItem mnuTraceSHT{this, "mnuTraceSHT", -1, &mnuFonctions};
    MenuItem mnulg3{this, "mnulg3", -1, &mnuFonctions};
    MenuItem mnuClearScreen{this, "mnuClearScreen", -1, &mnuFonctions};
    MenuItem mnuClearScreenAll{this, "mnuClearScreenAll", -1, &mnuFonctions};
    MenuItem mnulg4{this, "mnulg4", -1, &mnuFonctions};
    MenuItem mnuMultiEcran{this, "mnuMultiEcran", -1, &mnuFonctions};
    MenuItem mnuMonoEcran{this, "mnuMonoEcran", -1, &mnuFonctions};
    MenuItem mnu10{this, "mnu10", -1, &mnuFonctions};
    MenuItem mnuDatalogger{this, "mnuDatalogger", -1, &mnuFonctions};
    MenuItem mnuLg9{this, "mnuLg9", -1, &mnuFonctions};
    MenuItem mnuStopLEx{this, "mnuStopLEx", -1, &mnuFonctions};
    MenuItem mnuLg7{this, "mnuLg7", -1, &mnuFonctions};
    MenuItem mnuEraseListe4{this, "mnuEraseListe4", -1, &mnuFonctions};
    MenuItem mnuCancel{this, "mnuCancel", -1, &mnuFonctions};

    // I/O panel pop-up (right click on the panel).
    MenuItem mnuFuncPict22{this, "mnuFuncPict22"};
    MenuItem mnuRFStamptoPC{this, "mnuRFStamptoPC", -1, &mnuFuncPict22};
    MenuItem mnuRFPCtoStamp{this, "mnuRFPCtoStamp", -1, &mnuFuncPict22};

    // Engine-row pop-up (click on a name tile).
    MenuItem mnuMListe{this, "mnuMListe"};
    MenuItem MListeNormal{this, "MListeNormal", -1, &mnuMListe};
    MenuItem MListeSymetrique{this, "MListeSymetrique", -1, &mnuMListe};
    MenuItem MListeAsymetrique{this, "MListeAsymetrique", -1, &mnuMListe};
    MenuItem MListePlanning{this, "MListePlanning", -1, &mnuMListe};
    MenuItem MListeStop{this, "MListeStop", -1, &mnuMListe};
    MenuItem MListeStartAllLE{this, "MListeStartAllLE", -1, &mnuMListe};
    MenuItem MListeStopAllLE{this, "MListeStopAllLE", -1, &mnuMListe};

    // ------------------------------------------------------------------
    // Controls added by other routine families (keep each addition in a
    // block named after its family; their design goes in this window's
    // design functions).
    // ------------------------------------------------------------------

    // Serial link framing: one line-pause timer per engine (LinePauseMs,
    // off). Every arrival of characters starts it afresh while characters
    // wait that make no frame yet; its tick is a pause of the line.
    ControlArray<Timer> LinePause{this, "LinePause"};
    // Parameter reads: the watch that ends a read waiting too long and has
    // a failed read said (250 ms, on only while a read waits or has failed).
    Timer ReadWatch{this, "ReadWatch"};

    // ------------------------------------------------------------------
    // Per-engine access (engine index 0..7).
    // ------------------------------------------------------------------
    CommControl& MSComm(int engineIndex) { return *engineMember(commControls_, engineIndex); }
    Timer& answerTimer(int engineIndex) { return *engineMember(answerTimers_, engineIndex); }
    Timer& readyResetTimer(int engineIndex) { return *engineMember(readyResetTimers_, engineIndex); }
    Timer& restTimer(int engineIndex) { return *engineMember(restTimers_, engineIndex); }
    Timer& traceTimer(int engineIndex) { return *engineMember(traceTimers_, engineIndex); }
    Timer& cursorTimer(int engineIndex) { return *engineMember(cursorTimers_, engineIndex); }
    Timer& linePauseTimer(int engineIndex) { return LinePause[engineIndex]; }

private:
    template <class T>
    static T* engineMember(const std::array<T*, 8>& a, int engineIndex);

    void designRows();
    void designHeaders();
    void designIndicators();
    void designTemperaturePanel();
    void designPowerPanel();
    void designListsAndButtons();
    void designLoginPane();
    void designStacking();
    void designTimers();
    void designMenus();
    void designStopsAlwaysReachable();

    std::array<CommControl*, 8> commControls_{&MSComm1, &MSComm2, &MSComm3, &MSComm4,
                                              &MSComm5, &MSComm6, &MSComm7, &MSComm8};
    std::array<Timer*, 8> answerTimers_{&Timer21, &Timer22, &Timer23, &Timer24,
                                        &Timer25, &Timer26, &Timer49, &Timer61};
    std::array<Timer*, 8> readyResetTimers_{&Timer30, &Timer31, &Timer32, &Timer33,
                                            &Timer34, &Timer35, &Timer50, &Timer66};
    std::array<Timer*, 8> restTimers_{&Timer36, &Timer37, &Timer38, &Timer39,
                                      &Timer40, &Timer41, &Timer53, &Timer69};
    std::array<Timer*, 8> traceTimers_{&Timer4, &Timer6, &Timer10, &Timer18,
                                       &Timer20, &Timer28, &Timer51, &Timer67};
    std::array<Timer*, 8> cursorTimers_{&Timer5, &Timer7, &Timer17, &Timer19,
                                        &Timer27, &Timer29, &Timer52, &Timer68};
};

template <class T>
T* LogForm::engineMember(const std::array<T*, 8>& a, int engineIndex) {
    if (engineIndex < 0 || engineIndex > 7)
        throw RuntimeError(ErrSubscript, "Subscript out of range");
    return a[static_cast<std::size_t>(engineIndex)];
}

}  // namespace le
