#pragma once
// Menu items of the main window that open other windows: each shows its
// window modeless, some after a check or a preparation of their own.
namespace le {

class Station;
class Form;

// Shows a window modeless. A window without any control has nothing to
// show and stays hidden.
void showWindow(Form& f);

// The hardware-test window, only while the selected engine is in phase 0
// (otherwise a warning box says so).
void OpenHardwareTests(Station& st);

// The three alarm windows, one at a time: each hides the two others. The
// QTH and SHT windows first take their thresholds from Consigne.ini and
// SHTConsigne.ini.
void OpenQthAlarmWindow(Station& st);
void OpenShtAlarmWindow(Station& st);
void OpenLfcAlarmWindow(Station& st);

// The read-settings window and the datalogger window, each with the timer
// that fills it armed.
void OpenReadSettingsWindow(Station& st);
void OpenDataloggerWindow(Station& st);

}  // namespace le
