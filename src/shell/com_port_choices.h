#pragma once
// What the COM-port window ConfigurationRS232 does with the port choices:
// shows the rows of ParamComx2.ini when it loads, and on "OK" stores the
// choices and activates the ports.
namespace le {

class ConfigurationRS232Form;

// The window's load: each row from the file; rows the file does not reach
// keep what this run read last.
void ShowComPortChoices(ConfigurationRS232Form& w);

// "OK": no engine counts as in sync until its next valid frame; the choices
// go to the program-wide port tables and to ParamComx2.ini, the ports are
// activated and the window unloads. When the file cannot be written, that is
// reported and the window stays, showing the choices.
void ConfirmComPortChoices(ConfigurationRS232Form& w);

}  // namespace le
