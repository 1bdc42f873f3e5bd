#pragma once
// The main window's handlers come from several routine families; each family
// attaches its handlers to the window's controls when the window is built.
// Each function is defined in its own family's file.
namespace le {

class LogForm;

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

}  // namespace le
