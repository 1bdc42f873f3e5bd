#pragma once
// Where the routine families meet the windows: when the station builds a
// window, it attaches the handlers of every family that gives that window
// behaviour. The windows themselves hold their design only. Each function is
// defined in the wire_*.cpp file of this folder named after its family.
namespace le {

class LogForm;

// Every family's handlers on the main window, in the order below.
void wireLog(LogForm& log);

void wireStartup(LogForm& log);        // start-up initialiser (Timer1)
void wireStatusRefresh(LogForm& log);  // status refresh, clock, menu enabling
void wireMenus(LogForm& log);          // menu items and pop-up menus
void wireButtons(LogForm& log);        // buttons and label clicks, thermometer selector
void wireLogin(LogForm& log);          // login pane and access modes
void wireHistoryAndExit(LogForm& log); // history, error reporting, exit
void wireLink(LogForm& log);           // receive handlers, answer timers, transfer notice
void wirePorts(LogForm& log);          // port activation, COM watchdog, I/O viewer, lost link
void wireOperation(LogForm& log);      // start/stop, setpoints, rest timers, alarms
void wireTraces(LogForm& log);         // trace strips and datalogger timers
void wireTraceStrips(LogForm& log);    // (part of wireTraces) the trace strips

}  // namespace le
