#pragma once
// Where the routine families meet the windows: when the station builds a
// window, it attaches the handlers of every family that gives that window
// behaviour. The windows themselves hold their design only. Each function is
// defined in the wire_*.cpp file of this folder named after its family.
namespace le {

class LogForm;
class SoftwareSettingsForm;
class ConfigurationRS232Form;
class HalogenForm;
class ControlLfcAlarmForm;
class SHTPCForm;
class DravoParametersForm;
class ValeurDesParamForm;
class SelectionStartForm;
class OperationDurationForm;
class RefLevelTrigLFC3Form;
class RefCapteurLFC2Form;
class TestsMaterielForm;
class EspionStartForm;
class Datalog2Form;
class LectureDatalogger2Form;
class CoefficientsForm;
class UsuresForm;
class VisualiserImagesHMSForm;
class SaisieForm;
class FenQuestionForm;
class BoiteDialogueForm;
class HistoForm;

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

// The other windows that have behaviour, one call each from its factory.
void wireSoftwareSettings(SoftwareSettingsForm& w);      // wire_settings_window.cpp
void wireConfigurationRS232(ConfigurationRS232Form& w);  // wire_com_ports.cpp
void wireSaisie(SaisieForm& w);                          // wire_value_input.cpp
void wireFenQuestion(FenQuestionForm& w);                // wire_history_exit.cpp
void wireHisto(HistoForm& w);                            // wire_history_exit.cpp
void wireBoiteDialogue(BoiteDialogueForm& w);            // wire_alarms.cpp
void wireHalogen(HalogenForm& w);                        // wire_alarms.cpp
void wireControlLfcAlarm(ControlLfcAlarmForm& w);        // wire_alarms.cpp
void wireSHTPC(SHTPCForm& w);                            // wire_alarms.cpp
void wireDravoParameters(DravoParametersForm& w);        // wire_dravo_parameters.cpp
void wireValeurDesParam(ValeurDesParamForm& w);          // wire_read_settings.cpp
void wireSelectionStart(SelectionStartForm& w);          // wire_scheduler.cpp
void wireDayBars(SelectionStartForm& w);                 // wire_dayplan.cpp (from wireSelectionStart)
void wireOperationDuration(OperationDurationForm& w);    // wire_scheduler.cpp
void wireRefLevelTrigLFC3(RefLevelTrigLFC3Form& w);      // wire_lfc_dialogs.cpp
void wireRefCapteurLFC2(RefCapteurLFC2Form& w);          // wire_lfc_dialogs.cpp
void wireTestsMateriel(TestsMaterielForm& w);            // wire_tests_materiel.cpp
void wireEspionStart(EspionStartForm& w);                // wire_espion_start.cpp
void wireDatalog2(Datalog2Form& w);                      // wire_datalogger.cpp
void wireLectureDatalogger2(LectureDatalogger2Form& w);  // wire_datalogger.cpp
void wireCoefficients(CoefficientsForm& w);              // wire_service_windows.cpp
void wireUsures(UsuresForm& w);                          // wire_service_windows.cpp
void wireVisualiserImagesHMS(VisualiserImagesHMSForm& w);  // wire_occupation_viewer.cpp

}  // namespace le
