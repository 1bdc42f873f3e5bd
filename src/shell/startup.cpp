#include "shell/startup.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

#include "common/access_rights.h"
#include "common/error_log.h"
#include "common/selected_engine.h"
#include "common/service_slot.h"
#include "platform/errors.h"
#include "platform/event_loop.h"
#include "platform/line_item_file.h"
#include "platform/paths.h"
#include "scheduler/selection_start_form.h"
#include "service/dravo_parameters_form.h"
#include "service/register_routines.h"
#include "shell/installation_checks.h"
#include "shell/log_form.h"
#include "shell/settings_files.h"
#include "shell/software_settings_form.h"
#include "shell/startup_files.h"
#include "shell/status_refresh.h"
#include "shell/temp_indicator.h"
#include "state/fixed_tables.h"
#include "station/station.h"
#include "traces/trace_area.h"

namespace le {

namespace {

constexpr const char* Version = "1.86";
constexpr int StartWidth = 13150;
constexpr int StartHeight = 10920;
constexpr int SelectionStartHeight = 9105;

// One step that reads what comes from outside (a file, a folder, a window
// that loads and reads its settings): a run-time error ends the step, is
// written to the error log, and the start-up goes on with the next one.
// Anything else is a fault of the program: reported as an error that escaped
// the start-up's handler, and the start-up still goes on.
template <class F>
void step(Station& st, const char* what, F&& f) {
    try {
        f();
    } catch (const RuntimeError& e) {
        LogError(st, {"Log", "StartupInitialiser", std::string(what) + " passed over: " + e.what()},
                 std::string("StartupInitialiser: ") + what);
    } catch (const std::exception& e) {
        EventLoop::current().reportHandlerError({"Log", "StartupInitialiser", std::string(what) + ": " + e.what()});
    }
}

// The error list is cleared on the way: the lines of errors met meanwhile
// are added when the start-up ends, however it ends.
class ErrorListHeld {
public:
    explicit ErrorListHeld(Station& st) : st_(st) { HoldErrorList(st_); }
    ~ErrorListHeld() { ReleaseErrorList(st_); }
    ErrorListHeld(const ErrorListHeld&) = delete;
    ErrorListHeld& operator=(const ErrorListHeld&) = delete;

private:
    Station& st_;
};

bool holdsEntry(const std::string& folder, const std::string& name) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(hostPath(folder + "\\"), ec), end; !ec && it != end;
         it.increment(ec))
        if (it->path().filename().string() == name) return true;
    return false;
}

// What the start-up's reading of Param4LogStart.ini found, said once: a file
// that gives no start-up password option is said in one line with the login
// it leaves the station without.
void sayParamLogStartReading(Station& st, const ParamLogStartReading& read) {
    if (read.passwordOption || st.SoftwareSettings().Check18.value() == 1) {
        SayParamLogStartFault(st, read.fault);
        return;
    }
    const std::string fault = read.fault.empty() ? "its line 23 is not 0 or 1" : read.fault;
    ReportOnce(st, paramLogStartFaultPlace(st),
               {"Log", "StartupInitialiser",
                "Param4LogStart.ini: " + fault +
                    "; the station runs without the login (its start-up password option is off)"});
}

}  // namespace

void makeImageFolders(Station& st) {
    const std::string& folder = st.s.ProgramFolder;
    for (const char* name : {"Img", "Images_Traces"}) {
        const std::string path = folder + "\\" + name;
        if (holdsEntry(folder, name)) {
            // A file, or a link to nothing, where the folder belongs: left as
            // it is, and said now rather than at the first picture saved.
            if (dirExists(path)) continue;
            std::string standing = strangeEntry(path);
            if (standing.empty()) standing = "a file";
            LogError(st,
                     {"Log", "StartupInitialiser",
                      path + ": " + standing + " stands where the folder belongs; its pictures cannot be saved"},
                     std::string("StartupInitialiser ") + name);
            continue;
        }
        if (makeDir(path)) continue;
        // A program folder the station may not write: the pictures that go
        // there cannot be saved, and the reason is the folder's.
        const std::string why = std::strerror(errno);
        LogError(st,
                 {"Log", "StartupInitialiser",
                  path + ": the folder cannot be made (" + why + "); its pictures cannot be saved"},
                 std::string("StartupInitialiser ") + name);
    }
}

void StartupInitialiser(Station& st) {
    SharedState& s = st.s;
    LogForm& log = st.Log();
    ErrorListHeld held(st);

    // 1-2. Title, size, access mode.
    s.VersionText = Version;
    log.setCaption("  Vorelt Light Engine Control (RS232)        (PC version " + s.VersionText + ")");
    log.setWidth(StartWidth);
    log.setHeight(StartHeight);
    s.AccessMode = ServiceMode;
    // 3-4. Program folder and its image folders.
    step(st, "program folder", [&] { s.ProgramFolder = findProgramFolder(); });
    // The logs' last lines are looked at before anything is appended to
    // them: the first line the start-up writes to Errors.log would end a
    // line a killed station left cut, and the cut would go unsaid. A log
    // that cannot be read is named here too.
    step(st, "logs appended to", [&] { CheckAppendedLogs(st); });
    step(st, "image folders", [&] { makeImageFolders(st); });
    // What an interrupted save left behind goes; an exposed installation
    // settings file is named.
    RemoveInterruptedSaves(st);
    CheckInstallationSettingsAccess(st);
    // 5. The settings window: read its file, or write the defaults and apply
    // them too, so that its first closing saves the defaults and not the
    // window's design state.
    // A file that stands damaged (or a folder, a link to nothing in its
    // place) gives no start-up password option: the station runs without
    // the login, and says so where the operator sees it, in one line with
    // what is wrong with the file.
    ParamLogStartReading settingsRead{true, {}};
    step(st, "settings window file", [&] {
        const std::string path = paramLogStartPath(st);
        if (fileExists(path)) {
            settingsRead = ReadParamLogStart(st);
            return;
        }
        if (const std::string standing = standingInPlace(path); !standing.empty())
            settingsRead = {false, standing + " stands in its place, left as it is"};
        else
            noteCreated(st, "Param4LogStart.ini", EcritureParamLogStart(st));
        LineItemReader defaults(defaultParamLogStartBytes());
        applyParamLogStart(st, defaults);
    });
    sayParamLogStartReading(st, settingsRead);
    step(st, "parameter titles", [&] { TitreListeParam(st); });  // 6: loads the parameter window
    s.SelectedLE = 1;                                            // 7
    log.Label66.setCaption("Selected LE = 1");
    clearServiceSlots(s);                                                      // 8
    step(st, "thermometer choice", [&] { ShowTempIndicatorChoice(st); });      // 9
    step(st, "parameter window", [&] { st.DravoParameters().Label64.setCaption(""); });  // 10
    step(st, "trace grid", [&] { DrawTraceGrid(st); });                        // 11
    log.mnuScroll.setChecked(true);                                            // 12
    log.mnuFunctions.setVisible(true);
    s.StopAlarmCountdown = 20;  // 13
    s.QthLEChosen = 0;
    s.ShtLEChosen = 0;
    s.ShtSourceChosen = 0;
    s.IoPanelShown = 0;
    // 14. Loads the start-selection window, whose scheduler tick then runs
    // for the whole run.
    step(st, "start-selection window", [&] { st.SelectionStart().setHeight(SelectionStartHeight); });
    for (int i = 0; i < 8; ++i) s.PlanRestartCount[i] = 0;  // 15
    log.List4.clear();                                      // 16
    step(st, "COM event texts", [&] { fillCommEventTexts(s); });                   // 17
    step(st, "ConsignePW2.ini", [&] { startupPowerSetpoints(st); });               // 18
    step(st, "AdressesFenetresStart.ini", [&] { startupWindowPosition(st); });     // 19
    step(st, "error messages", [&] { fillErrorMessages(s); });                     // 20
    step(st, "today's day bars", [&] { startupDayBars(st); });                     // 21
    step(st, "Level.LFC2b.ini", [&] { startupLfc2References(st); });               // 22
    step(st, "Level.LFC3b.ini", [&] { startupLfc3References(st); });               // 23
    step(st, "StatusHalogen.ini", [&] { startupQthAlarmState(st); });              // 24
    step(st, "ParamComx2.ini", [&] { startupPortFile(st); });                      // 25
    step(st, "I/O slot titles", [&] { ListeIO(s); });                              // 26
    step(st, "Consigne.ini", [&] { startupQthThreshold(st); });                    // 27
    step(st, "ConsSliderLCF.ini", [&] { startupLfcAlarmLimits(st); });             // 28
    step(st, "NS.ini", [&] { startupNsFile(st); });                                // 29
    step(st, "TypeFile.ini", [&] { startupTypeFile(st); });                        // 30
    step(st, "CocheSelect.ini", [&] { startupCocheSelect(st); });                  // 31
    step(st, "Coefficients2.ini", [&] { startupCoefficients(st); });               // 32
    step(st, "StartHalogen.ini", [&] { startupQthSwitch(st); });                   // 33
    step(st, "Histo.txt", [&] { startupHistory(st); });                            // 34
    step(st, "ParamSt.ini", [&] { startupRegisters(st); });                        // 35
    step(st, "password file", [&] { startupPasswordFile(st); });                   // 36
    step(st, "SHTConsigne.ini", [&] { startupShtReference(st); });                 // 37
    step(st, "SHTPCStatusHal.ini", [&] { startupShtAlarmState(st); });            // 38
    step(st, "trace lines", [&] { ActivDesacLgGraphique(st); });                   // 39
    // 40. With the start-up password option the menus stay locked until the
    // login sets them up for the chosen mode.
    step(st, "menu lock", [&] {
        if (st.SoftwareSettings().Check18.value() != 1) return;
        SetStationLocked(st, true);  // no start before a login
        for (MenuItem* m : {&log.mnuSoftwareSettings, &log.mnuParameters, &log.mnuCodeError, &log.mnuHalogen,
                            &log.mnuTestMateriel, &log.mnuVdesParam, &log.mnuCoeff, &log.mnuhisto})
            m->setEnabled(false);
        log.Picture6[0].setVisible(false);
        log.Picture6[1].setVisible(false);
        log.CopiePWSlider.setVisible(false);
    });
    s.TraceScrollOn = 0;  // 41
    for (int k = 0; k <= 9; ++k) log.Label79[k].setBackColor(ColorPanel);
    // 42. The window names the engine the "selected engine" commands act on
    // from the start.
    SelectEngine(st, 1);
    step(st, "PWR in cells", [&] { startupPowerCells(st); });   // 43
    step(st, "parameter ranges", [&] { fillParamRanges(s); });  // 44
    log.Picture1.cls();                                         // 45
    s.FrameMode = 0;
    log.Timer62.setEnabled(true);
    log.Timer1.setEnabled(false);
}

}  // namespace le
