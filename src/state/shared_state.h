#pragma once
// The station's program-wide state: what every window, timer and receive
// handler reads and writes. There is exactly one copy, owned by the station
// object and handed to every subsystem by reference; nothing here is a global,
// so tests can build as many fresh stations as they like.
//
// Conventions:
//  - Engines are numbered 1..8 on screen, in history lines and in
//    `SelectedLE`; arrays are indexed by the engine index 0..7 (number - 1).
//  - Per-engine arrays have nine cells 0..8; no engine uses cell 8, which
//    stays 0. The timed-operation arrays have ten cells 0..9: cell 8 is the
//    entry for all engines together, cell 9 stays 0.
//  - Two-dimensional arrays take their subscripts in the declared order:
//    `ParamTable(engine, row)`, but `FrameTable(slot, engine)`,
//    `ErrorReportedFlags(code, engine)`, `CoefficientTable(row, engine)`,
//    `GateHandleX(handle, engine)`; `StartModeTable(engine, mode)`.
//  - Byte cells are checked 0..255 (an assignment out of range is an overflow
//    error, not a wrap); Integer is a 16-bit quantity kept in an int, Long a
//    32-bit one kept in a long: conversions into them go through cint/clng.
//  - Everything starts at 0 or the empty text; the start-up sets its few
//    exceptions and fills the fixed tables (fixed_tables.h).
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/byte.h"
#include "state/arrays.h"
#include "state/board_phase_state.h"
#include "state/line_framing_state.h"

namespace le {

constexpr int EngineCount = 8;          // LE1..LE8
constexpr int AllEnginesEntry = 8;      // timed-operation entry for all engines
constexpr int FrameSlotCount = 32;      // slots 0..31 of every frame
constexpr int FrameSyncValue = 123;     // slot 30 of a valid frame

// Values of `AccessMode`.
constexpr int OperatorMode = 0;
constexpr int ServiceMode = 1;          // the value after start-up
constexpr int LoginFailed = 2;

// Values of `FrameMode` (slot 0 of the selected engine's next answer).
constexpr int FrameModeNormal = 0;
constexpr int FrameModeWrite = 1;
constexpr int FrameModeRead = 2;

// `StartMode`: the columns of `StartModeTable`.
constexpr int ModeNone = 0;
constexpr int ModeNormal = 1;
constexpr int ModeSymmetric = 2;
constexpr int ModeAsymmetric = 3;
constexpr int ModePlanning = 4;
constexpr int ModeStop = 5;
constexpr int ModeStartAll = 6;
constexpr int ModeStopAll = 7;

template <class T> using PerEngine = Arr<T, 8>;      // cells 0..8, cell 8 unused
template <class T> using EightEngines = Arr<T, 7>;   // exactly one cell per engine
template <class T> using PerOpEntry = Arr<T, 9>;     // 0..7 engines, 8 all, 9 unused

struct SharedState {
    // --- Measurements of each engine's last status frame (slot in brackets).
    PerEngine<Byte> LEPhase;            // [1] 0 off, 1..4 starting, 5 running, 6 stopping/rest
    PerEngine<Byte> LEStep;             // [5] step of the board's start sequence
    Arr<Byte, 160> LEErrorCode;         // [9] controller error code 0..20 (cells 0..7 used)
    PerEngine<Byte> MatTemperature;     // [10] magnetron temperature, deg C
    PerEngine<Byte> ShtTemperature;     // [11] sample-holder temperature, deg C; 255 = no sensor
    PerEngine<Byte> LpcValue;           // [12] raw LPC light reading
    PerEngine<Byte> LfcValue;           // [13] raw LFC light reading
    PerEngine<Byte> Lfc2Value;          // [14] raw LFC-2 probe reading
    PerEngine<Byte> Lfc3Value;          // [15] raw LFC-3 probe reading
    PerEngine<Byte> VisValue;           // [16] raw VIS reading; 255 = none
    PerEngine<Byte> IrValue;            // [17] raw IR reading; 255 = none
    PerEngine<Byte> RhValue;            // [18] raw humidity reading; 255 = none
    PerEngine<Byte> Ad13Value;          // [19] fourth analog input
    PerEngine<Byte> LpcValueCopy;       // second copy of [12]
    PerEngine<Byte> LfcValueCopy;       // second copy of [13]
    PerEngine<Byte> FixedSpeedReturn;   // [25] motor M fixed-speed return byte
    PerEngine<Byte> BoardVersion;       // [26] version of the board's program
    PerEngine<Byte> TachoM;             // [27] motor M speed, units of 30 rpm
    PerEngine<Byte> TachoV1;            // [28] fan V1 speed, units of 30 rpm
    PerEngine<Byte> TachoV2;            // [29] fan V2 speed, units of 30 rpm

    // --- Frame buffers and link state.
    EightEngines<std::string> ReceiveText;   // frame text just read from the port
    Arr2<long, 160, 8> FrameTable;           // (slot, engine): last frame, patched with commands
    Arr2<Byte, 34, 8> LastReceivedFrame;     // (slot, engine): last frame received, as bytes
    Arr2<Byte, 34, 8> LastSentFrame;         // (slot, engine): last answer frame sent
    PerEngine<Byte> FrameValidMarker;        // 123 when the last frame was in sync, else 0
    PerEngine<Byte> PortActive;              // 1 = port configured and opened
    PerEngine<std::string> ComPortNumbers;   // COM port number as text, 1..14
    PerEngine<std::string> ComPortEnabled;   // "1" activated, "0" not
    PerEngine<std::string> LoadedPortNumbers;  // as last read from the port file
    PerEngine<std::string> LoadedPortEnabled;
    PerEngine<Byte> NoCommTicks;             // 500 ms ticks without "yes" (25 = lost)
    PerEngine<Byte> NoCommFlag;              // 1 = link lost
    PerEngine<Byte> NoCommReported;          // 1 = link loss reported once
    PerEngine<Byte> WatchdogMisses;          // COM-watchdog checks without a valid frame
    PerEngine<Byte> RestStarted;             // 1 = the phase-6 rest countdown was started
    PerEngine<Byte> RestSeconds;             // rest countdown, seconds

    // --- Commands carried by the next answer frame (slot in brackets).
    PerEngine<Byte> StartStopCommand;   // [2] 0 none, 1 start, 2 stop
    PerEngine<Byte> PowerCommand;       // [4] power in slider units, sent in phase 5 only
    PerEngine<int> PowerSetpoint;       // Integer: setpoint kept in the setpoint file
    // One flag per engine, each engine using only its own cell: 1 = the
    // phase-5 setpoint was taken from the setpoint file.
    PerEngine<Byte> SetpointLoaded;
    PerEngine<Byte> QthRelayCommand;    // [6] 1 = QTH lamp relay on
    // [8] the alarm relay: see AlarmRelayRequests below (common/alarm_relay.h).
    PerEngine<Byte> ServiceCode;        // [12] carried out when SpecialCommand is 4
    PerEngine<Byte> MotorSpeedCommand;  // [24] motor M speed, units of 30 rpm
    int MotorSpeedRpm = 0;              // Integer: speed typed in the value box, rpm
    PerEngine<Byte> SpecialCommand;     // [31] 0 none, 1..3 tests, 4 do ServiceCode

    // --- The engine the operator selected (common/selected_engine.h), shown
    // by the main window as "Selected LE = n": every "selected engine"
    // command acts on it. Only the operator's choices change it, never a
    // transfer or a start.
    int SelectedLE = 0;                 // Integer: engine number 1..8

    // --- The one parameter-transfer slot (requests are not queued).
    int TransferLE = 0;                 // Integer: engine number 1..8 of the request in the slot
    Byte FrameMode;                     // FrameModeNormal / Write / Read
    Byte TransferDone;                  // 1 = the last transfer finished
    // The engine index whose start's read raised the transfer notice that is
    // armed or stands, -1 for none: a stop that ends that start takes the
    // notice down with it.
    int NoticeForStart = -1;
    std::string NoticeText;             // text of the transfer notice
    Arr2<Byte, 8, 32> ParamTable;       // (engine, row): the 32 parameter registers

    // --- Alarm state.
    Byte AlarmActiveLE;                 // engine index 0..5 the QTH alarm window watches
    Byte ShtAlarmLE;                    // engine index 0..5 of the board-side SHT alarm; 6 none
    Byte ShtSelectedLE;                 // engine index 0..5 the SHT alarm window watches
    Byte ShtSource;                     // its source: 0..3 AD1 channel, 4 SHT, 5 none
    Byte ShtValue;                      // the source's current value for the watched engine
    PerEngine<Byte> ShtLimit;           // parameter row 28, copied at each start
    Byte LfcAlarmFlag;                  // 1 = a watched engine is outside the LFC limits
    EightEngines<Byte> ShtAlarmRaised;  // board-side SHT alarm latched
    EightEngines<Byte> LfcAlarmRaised;  // LFC alarm latched
    Arr2<Byte, 20, 8> ErrorReportedFlags;  // (code, engine): code reported since last start
    Byte StopAlarmCountdown;            // seconds before an armed Stop Alarm acts
    Byte StopAlarmArmed;
    Byte QthAlarmEnabled;
    Byte ShtAlarmEnabled;
    Byte LfcAlarmEnabled;
    Byte QthStarted;                    // 1 = QTH lamps started with "QTH-Start"
    Byte QthLEChosen;
    Byte QthAlarmConfirmed;             // 1 = watched engine 3 s in phase 5 with its QTH relay on
    Byte ShtLEChosen;
    Byte ShtSourceChosen;
    Byte ResetStelvaneLE;               // engine index whose SpecialCommand is cleared
    Byte RelayTestActive;               // 1 while the hardware test switched a QTH relay

    // --- Settings, file values and clock.
    std::string ProgramFolder;          // prefix of every settings and data path
    std::string VersionText;
    Byte AccessMode;                    // OperatorMode / ServiceMode / LoginFailed
    // 1 while the station is locked behind its login pane (common/access_rights.h):
    // from a start-up with the password option, or "Start in Mode
    // (Password)", until a password is accepted.
    Byte LoginPending;
    Byte AnyLfc2Sensor;                 // 1 = some LFC-2 probe box is ticked
    Arr2<std::string, 15, 8> CoefficientTable;  // (row, engine): display coefficients
    PerEngine<std::string> CalText;     // LFC-2 reference as typed
    PerEngine<Byte> CalReference;       // LFC-2 reference 0..255
    PerEngine<std::string> Lfc3PairA;   // LFC-3 file pairs, written back unchanged
    PerEngine<std::string> Lfc3PairB;
    std::string TestStartHour;          // LFC-3 daily test window, two digits each
    std::string TestStartMinute;
    std::string TestStopHour;
    std::string TestStopMinute;
    long StartWindowLeft = 0;           // Long: start-selection window position, twips
    long StartWindowTop = 0;
    std::string CurrentDateText;        // system date, refreshed every second
    std::string CurrentTimeText;        // system time hh:mm:ss, refreshed every second
    std::string CurrentMinuteText;      // the two minute digits, set by the scheduler

    // --- Fixed tables, filled once by the start-up.
    Arr<std::string, 65> ErrorMessages;     // by controller error code, 0..20 filled
    Arr<std::string, 32> IoSlotTitles;      // by frame slot, 0..31 filled
    Arr<std::string, 20> CommEventTexts;    // 0..12 filled
    Arr<std::string, 32> ParamMinText;      // by parameter row, 1..31 filled
    Arr<std::string, 32> ParamMaxText;

    // --- History line and dialog hand-over.
    std::string HistoLine;              // message of the next history line
    std::string HistoCode;              // its code; set back to "0" after the call
    long HistoLineCount = 0;            // Long: items loaded into the history viewer
    Byte SelectedParamLine;             // parameter row 0..31 being edited
    Byte SaisieParamLine;               // the value box's copy of it
    Byte RpmInputMode;                  // 1 = the value box edits the motor speed

    // --- Main window display state.
    Byte TempIndicatorSelector;         // thermometer bar: 0 MAT, 1 SHT
    Byte IoViewDirection;               // I/O viewer: 1 sent frame, 0 received frame
    Byte IoPanelShown;
    PerEngine<long> TraceCursor;        // Long: sample index of the live trace, 1 = start
    PerEngine<Byte> TraceFrozen;
    Byte TracedLE;                      // engine index of the trace strip in hand
    Byte TraceScrollOn;                 // 0 while "Scroll" is ticked
    Byte AutoSaveOn;
    Byte FrozenMenuState;
    Byte ShtTraceOn;
    Byte ShtTraceLE;                    // engine number 1..8 whose SHT curve is drawn, 0 none
    Byte LpcLineRequest;                // one-shot limit-line requests
    Byte LfcLineRequest;
    Byte VisLineRequest;
    PerEngine<Byte> LENameLabelIdle;    // 1 = name tile repainted idle for phase 0
    Byte LfcSelectedLE;                 // engine index of the LFC-2/LFC-3 dialogs
    long LfcClickX = 0;                 // Long: position of that click
    long LfcClickY = 0;
    PerEngine<int> TempLimitLine;       // Integer: parameter rows 24, 25, 27 at start
    PerEngine<int> LpcLimitLine;
    PerEngine<int> Row27LimitLine;
    PerEngine<Byte> StartDelayZ1;       // parameter rows 18, 19, 20 at start
    PerEngine<Byte> StartDelayZ2;
    PerEngine<Byte> StartDelayZ3;

    // --- Scheduling state of the operation, scheduler and day-bar windows.
    Arr2<Byte, 7, 8> StartModeTable;    // (engine, mode): 1 in the engine's list-mode column
    Byte CurrentLE;                     // engine index of the scheduler step in hand
    Byte SelectedBarLE;                 // engine index of the day bar clicked last
    Byte LastStartStopEvent;            // 128 after the last start, 0 after the last stop
    Byte OpDurationLE;                  // timed-operation entry in hand: 0..7, 8 all
    PerOpEntry<long> OpDurationHours;   // Long: requested run time, hours
    PerOpEntry<Byte> OpDurationTick;    // minute counter 0..58
    PerOpEntry<long> OpDurationElapsed; // Long: hours counted
    PerOpEntry<Byte> OpDurationStartMinute;
    PerOpEntry<Byte> OpDurationActive;
    PerEngine<Byte> NormalRestartWatch;
    PerEngine<Byte> SymRestartWatch;
    PerEngine<Byte> AsymRestartWatch;
    PerEngine<Byte> PlanRestartWatch;
    PerEngine<Byte> NormalRestartCount;
    PerEngine<Byte> AsymRestartCount;
    PerEngine<Byte> PlanRestartCount;
    PerEngine<long> RestartWait;        // Long: seconds waited in phase 0
    PerEngine<long> AsymRestartWait;
    long WaitBarLength = 0;             // Long: restart-wait bar length
    PerEngine<Byte> RegulationStopped;
    PerEngine<Byte> AsymArmed;
    PerEngine<Byte> PlanArmed;
    PerEngine<Byte> AsymStarted;
    PerEngine<Byte> PlanStarted;
    PerEngine<Byte> GateHandlesSet;
    PerEngine<Byte> PlanHandlesSet;
    Arr2<long, 2, 8> GateHandleX;       // (handle, engine): gate handles 0 open, 1 close
    Arr2<long, 4, 8> PlanHandleX;       // (handle, engine): plan handles 0..3
    Arr2<std::string, 4, 8> HandleHourText;    // (handle, engine): two digits
    Arr2<std::string, 4, 8> HandleMinuteText;
    PerEngine<Byte> NormalTraceStarted;
    PerEngine<long> NormalTraceStartX;
    long TimeCursorX = 0;               // Long: current-time cursor on the 24 h scale
    PerEngine<Byte> SymArmed;
    PerEngine<Byte> SymMinutesMode;
    PerEngine<int> SymNight;            // Integer: 0 day, 1 night
    PerEngine<int> SymCycleHours;       // Integer
    PerEngine<long> SymHalfCycleMinutes;
    PerEngine<long> SymProgress;
    PerEngine<long> SymBarX;
    PerEngine<long> SymCycleEndX;
    PerEngine<long> SymCyclesDone;
    PerEngine<std::string> SymStartTime;
    PerEngine<std::string> SymStartDate;
    PerEngine<std::string> SymMaxCycles;
    Byte Lfc3PanelWide;
    long RecordCount = 0;               // Long: datalogger records since activation

    // --- Pending parameter write of the parameter editor. A write is bound to
    // the engine and the register values chosen when "Write Settings" was
    // pressed; the answer timer of that engine sends exactly these values
    // (link/parameter_write_frame.h), whatever is selected or shown meanwhile.
    int PendingWriteLE = 0;             // engine number 1..8 of the pending write, 0 none
    Arr<Byte, 31> PendingWriteValues;   // rows 0..31 to send (row 0 is not sent)

    // --- Board error codes above 20. The station knows texts for codes 0..20
    // only; a larger code is reported once per engine as an unknown code.
    // (code, engine); the start of an engine clears its column like
    // ErrorReportedFlags (error_report.h: ClearErrorReports).
    Arr2<Byte, 255, 8> UnknownErrorReportedFlags;

    // --- Serial link, for the receive handlers and answer timers: the last
    // frame of each engine that converted whole. Every answer echoes it
    // (FrameTable holds it patched with what was sent last), so a frame that
    // fails to convert never puts a spliced or out-of-range echo on the line.
    Arr2<int, 31, 7> LastWholeFrame;    // (slot, engine)

    // --- Settings window, for the start-up and the settings window: 1 once the
    // user has ticked the start-up password box during this run; it outlives the
    // window's unloading and reloading and is never cleared, so the next closing
    // of the settings window ends the program.
    Byte RestartRequired;

    // --- Ports, for the port activation and the watchdogs: 1 = the engine is
    // activated but its port did not open at the last attempt (a port number
    // outside 1..14, a missing device, or one held by another engine or
    // program), or whose device went away while it was open (closed then by
    // the monitor tick). PortActive stays 0 for it, since nothing is open; the COM
    // watchdog watches it like a silent port, so the open is retried and the
    // engine is given up in the end. Cleared by an open that succeeds and when
    // the engine is deactivated.
    PerEngine<Byte> PortOpenFailed;

    // --- Engine start and stop. Parameter-bank replies stored for each engine
    // since the station started: a start waits for a new reply of its own
    // engine, not for the end of any transfer.
    PerEngine<long> BankReplyCount;
    // Parameter reads that failed for each engine (no answer carried the
    // request in time, or the board's reply did not come: link/read_requests.h).
    PerEngine<long> BankReadFailures;
    // When the read request now in the transfer slot was put there.
    long long ReadRequestedAtMs = 0;
    // 1 while engine's read was asked for by a window (the parameter window
    // or the read-settings window), which says so when it fails; and 1 while
    // that failure waits to be said (2 when its reply came but could not be
    // checked).
    PerEngine<Byte> ReadAskedByWindow;
    PerEngine<Byte> ReadFailureUnsaid;
    // Alarm and stop latches that a start clears, so that each alarm or stop
    // line can be raised again in the new run: the SHT window's latch, one per
    // QTH channel 0..3, the collective stop's logged stops and Stop Alarm's
    // (LE1..LE6).
    Byte ShtAlarmLatch;
    Arr<Byte, 3> QthChannelReported;
    PerEngine<Byte> StopLogged;
    PerEngine<Byte> StopAlarmLogged;
    // Engine index 0..7 that the collective stop handles at its next tick;
    // 0 while it is idle.
    Byte CollectiveStopIndex;

    // --- Trace strips: the nine curves' values of each engine, (curve,
    // engine), curves in the order of traces/sampling_tick.h: the values of
    // the current tick, and those of the previous tick that drew (the start
    // of each new segment). Integer cells, the values as read, before any
    // fitting to the strip.
    Arr2<int, 8, 8> TraceSample;
    Arr2<int, 8, 8> TraceSamplePrevious;
    // The phase each strip saw when the phase last changed on one of its
    // ticks; a new phase gets a mark on the strip.
    PerEngine<Byte> PreviousPhase;

    // --- Start scheduler: the start-selection window, its tick, the
    // occupation bars and timed operation.
    std::string CurrentHourText;        // the two hour digits, set by the scheduler tick
    int LastMinute = 0;                 // Integer: minute of the last per-minute bookkeeping
    std::string StartLogMessage;        // message of the next WriteLog line
    PerEngine<Byte> CancelPressed;      // 1 while the row's Cancel button shows pressed
    PerEngine<Byte> StartButtonBlink;   // 1 = the Start button's armed colour was painted last
    PerEngine<long> NormalTraceX;       // Long: TimeCursorX at the latest minute of the open bar
    // The day (DayBarDate) whose occupation the day bars hold: the day the
    // start-up loaded, then each day the change of date archives and clears
    // them for, so that the archive saves them under the day that ended, once.
    std::string DayBarsDate;
    // The run of each engine as the day bars draw it: 1 while the tick sees
    // the engine in phases 1 to 5, and the bar x of the minute that run began
    // (00:00 for a run that goes on from the day before). No fill reaches back
    // before it.
    PerEngine<Byte> RunUnderWay;
    PerEngine<long> RunStartX;
    std::string RunsDate;               // the day (CurrentDateText) of the runs' starts
    PerOpEntry<Byte> OpDurationCounted; // 1 = the hour of the start minute was counted
    PerEngine<int> SymMinutes;          // Integer: cycle steps in the current half
    PerEngine<long> SymCyclesStarted;   // Long
    PerEngine<std::string> GateOpenHour;     // Asym gate, two digits each
    PerEngine<std::string> GateOpenMinute;
    PerEngine<std::string> GateCloseHour;
    PerEngine<std::string> GateCloseMinute;
    PerEngine<std::string> PlanStart1Hour;   // Plan windows, two digits each
    PerEngine<std::string> PlanStart1Minute;
    PerEngine<std::string> PlanEnd1Hour;
    PerEngine<std::string> PlanEnd1Minute;
    PerEngine<std::string> PlanStart2Hour;
    PerEngine<std::string> PlanStart2Minute;
    PerEngine<std::string> PlanEnd2Hour;
    PerEngine<std::string> PlanEnd2Minute;
    Byte Base60Input;                   // minute handed to the five-minute rounding
    Byte Base60Output;                  // and what it gives back

    // --- Day-bar editor (the bar handlers and the bar menu;
    // dayplan/bar_selection.h, handle_editing.h, bar_menu.h). A handle drag
    // belongs to the bar it was pressed on: DragBarLE is that bar's engine
    // index (-1 while nothing is dragged) and ActiveHandle the handle the
    // press found within reach on it.
    int DragBarLE = -1;
    Byte ActiveHandle;
    Arr<long, 4> PlanCopyBuffer;        // Long: Plan handles 0..3 of the last Copy
    Byte DebugPanelShown;               // 1 while the diagnostic labels are shown

    // --- Alarm relay (common/alarm_relay.h). Each
    // source (QTH, LFC, SHT, hardware test) keeps its own request per engine,
    // (source, engine); slot 8 of an engine's answer is 1 while any source
    // asks. A source sets and clears only its own requests; the clearing with
    // every engine off clears them all.
    Arr2<Byte, 3, 8> AlarmRelayRequests;
    // The LFC alarm window's verdict per engine: 1 = the engine is supervised,
    // in phase 5 and out of the band. LfcAlarmFlag is 1 while any is.
    PerEngine<Byte> LfcOutOfBand;

    // 1 while a collective start walks the engines: a second one asked
    // meanwhile does nothing.
    Byte CollectiveStartWalking = 0;
    // Orders to stop every engine ("Stop All LE", the alarms' collective
    // stop) given since the station started: a collective start walking the
    // engines ends its walk when this changes.
    long AllStopOrders = 0;
    // Stops given to each engine, from any control or rule, since the
    // station started: a collective start passes over an engine stopped
    // after its walk began and before the walk reached it.
    EightEngines<long> EngineStopOrders;

    // --- The service slot of each engine (common/service_slot.h): the source
    // of the request now in SpecialCommand/ServiceCode (a ServiceSource), 1
    // once an answer has carried that request (the board's acknowledgement
    // answers only a carried one), and one request waiting for the slot (its
    // source, 0 for none, and its service code).
    PerEngine<Byte> ServiceRequestSource;
    PerEngine<Byte> ServiceRequestCarried;
    PerEngine<Byte> WaitingServiceSource;
    PerEngine<Byte> WaitingServiceCode;

    // --- Power setpoints (common/power_setpoints.h):
    // 1 = a bad or missing item of the engine in the setpoint file has been
    // reported; cleared when the item reads well again. The same for the
    // whole file when it cannot be read.
    PerEngine<Byte> PowerItemReported;
    Byte PowerFileReported;

    // --- Hardware-test plot and start-sequence debugger (service windows).
    long TestPlotPoints = 0;            // Long: next point of the test plot's sweep, whole run
    Byte TraceActive;                   // 1 = the debugger follows the engine SelectedLE
    Byte TraceLastStep;                 // the followed step as it stood at the last new step
    std::string TraceText;              // text of the step being decoded
    Byte TraceSubState;                 // 0..2: which texts steps 1 and 2 receive

    // --- Datalogger recorder . Per engine index:
    // 1 = its datalogger is switched on (all off at every start of the
    // program); the engine index the recorder window acts on; 1 while a
    // recording pass runs, so that no second pass starts inside it (a window
    // closed and re-created meanwhile has a new period timer). A tick file or
    // day file of no use is said once (FaultsReported below).
    PerEngine<Byte> DataloggerActive;
    Byte DataloggerLE;
    Byte DataloggerPassRunning;
    // The ticks chosen at Activate whose tick file the disk did not take
    // ("0"/"1" a channel): the passes record them and write the file when
    // the disk takes it; empty when the file holds the ticks.
    PerEngine<std::string> DataloggerTicksUnsaved;
    // --- Wear-counter window: the reset codes read from the access-code file
    // at each load of the window, 0 S-Lamp, 1 H-Lamp, 2 Magnetron. An empty
    // code matches nothing. Compared only when a counter button is pressed.
    Arr<std::string, 2> CounterResetCodes;
    // Why the access-code file gave no code at the last read (it is
    // damaged, a folder stands in its place...); empty when it read or is
    // missing.
    std::string CounterCodesFault;

    // --- Occupation viewer: the time text last made by Calcul (" 9h30").
    std::string CalculText;
    // --- Row menu of the engine tiles (operation/row_press.h): the engine
    // number 1..8 whose tile opened the menu last. Its list modes act on that
    // engine even when a parameter read has changed SelectedLE meanwhile.
    int RowMenuLE = 0;
    // --- Trace menu (traces/trace_area.h): the engine index of the strip
    // whose click opened the menu last, -1 before the first; its items act on
    // that engine whatever writes TracedLE meanwhile. The strip that "Clear
    // Screen" turned dark blue, which Log.Timer70 blacks (-1: none waiting),
    // and the engine the datalogger window's next set-up takes (-1: TracedLE).
    int TraceMenuLE = -1;
    int ClearScreenLE = -1;
    int DataloggerSetUpLE = -1;

    // --- Error log (common/error_log.h): the kinds of error that have put
    // their line in the main window's error list, and the list lines held
    // back while the start-up runs (it clears the list on its way).
    std::set<std::string> ErrorKindsListed;
    bool ErrorListHeld = false;
    std::vector<std::string> ErrorListHeldLines;
    // An error that came again after its line was written: by its window,
    // handler and message, how often since its last line, when that line
    // was written (ms of the loop's clock), when the error came last, and
    // the wait before its next count line (doubling up to an hour).
    struct RepeatedError {
        std::string window, handler, message;
        long long count = 0;
        long long writtenMs = 0;
        long long lastMs = 0;
        long long waitMs = 0;
    };
    std::map<std::string, RepeatedError> ErrorRepeats;
    // Faults of files and boxes said once (common/error_log.h: ReportOnce),
    // by the place they were found, until it reads well again.
    std::set<std::string> FaultsReported;

    // --- Lines appended to the logs (common/appended_lines.h): the lines a
    // file (Histo.txt, a datalogger day file, Errors.log) did not take, by
    // the file's path, oldest first, waiting until the disk takes them; the
    // lines past the limit that were lost; why the last try failed; who
    // appends them (window, routine, what they are, for the messages); the
    // time the first of them waited from; and whether the failure is said
    // (Errors.log's own lines are not).
    struct HeldLines {
        std::vector<std::string> lines;
        std::size_t lost = 0;
        std::string reason;
        std::string window, routine, what;
        std::string since;
        bool quiet = false;
        // Told of each waiting line once the file took it (the datalogger
        // counts its records written late).
        std::function<void(const std::string& line)> writtenLate;
    };
    std::map<std::string, HeldLines> HeldAppends;
    // The exit has made its last try of the waiting lines: a line for a file
    // whose lines still wait joins them without a new try (a full disk may
    // take long to refuse each).
    bool HeldLinesLastTryDone = false;

    // --- Day-bar pictures the midnight archive could not write
    // (scheduler/day_bar_images.h): each engine's picture of the day that
    // ended, as the bytes of its file under that day's name, oldest first,
    // kept until the disk takes them; the ticks until the next try.
    struct HeldDayBar {
        std::string path;
        std::string bytes;
    };
    std::vector<HeldDayBar> HeldDayBars;
    int HeldDayBarsWait = 0;

    // --- Schedule modes (added for the Asym gate, the Plan windows, the
    // Normal and Sym supervision and the automatic restarts).
    PerEngine<Byte> PhaseSixSeen;       // 1 = the supervision saw phase 6 since its last completed wait
    PerEngine<long> RestartWaitLimit;   // Long: seconds the supervision in force waits
    PerEngine<Byte> PhaseSixPeriod;     // 1 from a tick in phase 6 to the next tick in phase 0
    // 1 = the stop ordered last was planned (midnight, a gate or plan window
    // closing, a Sym night, the end of a timed run): the supervision does not
    // take the stop that follows for a fault. Cleared once the engine is seen
    // in phase 0.
    PerEngine<Byte> PlannedStop;
    // 1 = an alarm stopped the engine: no schedule starts or restarts it
    // until the operator starts it or chooses its mode again
    // (common/automatic_restarts.h).
    PerEngine<Byte> RestartsDisarmed;
    // The day (CurrentDateText) whose restart budgets are running: each
    // engine has three automatic restarts a day.
    std::string RestartBudgetDate;
    // 1 = the midnight reset stopped a Sym row in its day half: the row is
    // started again once the stop minute is over (a planned start).
    PerEngine<Byte> SymResumeAfterMidnight;

    // --- LE1's light regulation and the light-probe reference dialogs
    // (scheduler/lfc3_regulation.h, lfc3_dialog.h, lfc2_dialog.h).
    long Lfc3PowerSetpoint = 0;         // Long: LE1's regulated setpoint, watts (500..1100)
    // 1 = a dialog found its file missing, unreadable or with a bad item and
    // said so; cleared when the file reads whole again.
    Byte Lfc2FileReported;
    Byte Lfc3FileReported;

    // --- Whether each board is talking (common/board_silence.h): 1 once a
    // status frame of the engine has been taken since the program started,
    // and when the last one was (ms of the loop's clock). A board that has
    // sent frames and then none for a few seconds is silent: no record, bar
    // or alarm takes its last readings as current.
    PerEngine<Byte> StatusFrameTaken;
    PerEngine<long long> LastStatusFrameMs;

    // --- Each board's phase as frames that agree show it
    // (common/board_phase.h), the start under way from its order to the
    // board (common/start_life.h), and the run a start made once the board
    // took it (common/start_on_wire.h), per engine.
    EightEngines<BoardPhase> BoardPhases;
    EightEngines<StartLife> StartLives;
    EightEngines<StartOnWire> StartsOnWire;

    // --- Serial link framing (link/line_framing.h): each engine's line as
    // the link keeps it between reads, frames found by their content.
    EightEngines<LineFraming> Framing;

    // --- I/O frame viewer while its panel is hidden (link/io_viewer.h): the
    // rows of the latest monitor tick, drawn when the panel is shown, and 1
    // while they are owed to it.
    std::vector<std::string> IoViewerKeptRows;
    Byte IoViewerRowsOwed = 0;
};

}  // namespace le
