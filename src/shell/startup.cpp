#include "shell/startup.h"

#include <exception>
#include <filesystem>
#include <string>

#include "platform/errors.h"
#include "platform/event_loop.h"
#include "platform/line_item_file.h"
#include "platform/paths.h"
#include "scheduler/selection_start_form.h"
#include "service/dravo_parameters_form.h"
#include "service/register_routines.h"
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

// One step: a run-time error ends the step, and the start-up goes on with
// the next one. Anything else is a fault of the program: reported, and the
// start-up still goes on.
template <class F>
void step(F&& f) {
    try {
        f();
    } catch (const RuntimeError&) {
    } catch (const std::exception& e) {
        EventLoop::current().reportHandlerError(std::string("start-up: ") + e.what());
    }
}

bool holdsEntry(const std::string& folder, const std::string& name) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(hostPath(folder + "\\"), ec), end; !ec && it != end;
         it.increment(ec))
        if (it->path().filename().string() == name) return true;
    return false;
}

}  // namespace

void makeImageFolders(Station& st) {
    const std::string& folder = st.s.ProgramFolder;
    for (const char* name : {"Img", "Images_Traces"})
        if (!holdsEntry(folder, name)) makeDir(folder + "\\" + name);
}

void StartupInitialiser(Station& st) {
    SharedState& s = st.s;
    LogForm& log = st.Log();

    // 1-2. Title, size, access mode.
    step([&] {
        s.VersionText = Version;
        log.setCaption("  Vorelt Light Engine Control (RS232)        (PC version " + s.VersionText + ")");
    });
    step([&] {
        log.setWidth(StartWidth);
        log.setHeight(StartHeight);
        s.AccessMode = ServiceMode;
    });
    // 3-4. Program folder and its image folders.
    step([&] { s.ProgramFolder = findProgramFolder(); });
    step([&] { makeImageFolders(st); });
    // 5. The settings window: read its file, or write the defaults and apply
    // them too, so that its first closing saves the defaults and not the
    // window's design state.
    step([&] {
        if (fileExists(paramLogStartPath(st))) {
            LectureParamLogStart(st);
        } else {
            EcritureParamLogStart(st);
            LineItemReader defaults(defaultParamLogStartBytes());
            applyParamLogStart(st, defaults);
        }
    });
    step([&] { TitreListeParam(st); });  // 6: loads the parameter window
    step([&] {                           // 7
        s.SelectedLE = 1;
        log.Label66.setCaption("Selected LE = 1");
    });
    step([&] { for (int i = 0; i < 8; ++i) s.SpecialCommand[i] = 0; });  // 8
    step([&] { ShowTempIndicatorChoice(st); });                          // 9
    step([&] { st.DravoParameters().Label64.setCaption(""); });          // 10
    step([&] { DrawTraceGrid(st); });                                    // 11
    step([&] {                                                           // 12
        log.mnuScroll.setChecked(true);
        log.mnuFunctions.setVisible(true);
    });
    step([&] {  // 13
        s.StopAlarmCountdown = 20;
        s.QthLEChosen = 0;
        s.ShtLEChosen = 0;
        s.ShtSourceChosen = 0;
        s.IoPanelShown = 0;
    });
    // 14. Loads the start-selection window, whose scheduler tick then runs
    // for the whole run.
    step([&] { st.SelectionStart().setHeight(SelectionStartHeight); });
    step([&] { for (int i = 0; i < 8; ++i) s.PlanRestartCount[i] = 0; });  // 15
    step([&] { log.List4.clear(); });                                      // 16
    step([&] { fillCommEventTexts(s); });                                  // 17
    step([&] { startupPowerSetpoints(st); });                              // 18
    step([&] { startupWindowPosition(st); });                              // 19
    step([&] { fillErrorMessages(s); });                                   // 20
    step([&] { startupDayBars(st); });                                     // 21
    step([&] { startupLfc2References(st); });                              // 22
    step([&] { startupLfc3References(st); });                              // 23
    step([&] { startupQthAlarmState(st); });                               // 24
    step([&] { startupPortFile(st); });                                    // 25
    step([&] { ListeIO(s); });                                             // 26
    step([&] { startupQthThreshold(st); });                                // 27
    step([&] { startupLfcAlarmLimits(st); });                              // 28
    step([&] { startupNsFile(st); });                                      // 29
    step([&] { startupTypeFile(st); });                                    // 30
    step([&] { startupCocheSelect(st); });                                 // 31
    step([&] { startupCoefficients(st); });                                // 32
    step([&] { startupQthSwitch(st); });                                   // 33
    step([&] { startupHistory(st); });                                     // 34
    step([&] { startupRegisters(st); });                                   // 35
    step([&] { startupPasswordFile(st); });                                // 36
    step([&] { startupShtReference(st); });                                // 37
    step([&] { startupShtAlarmState(st); });                               // 38
    step([&] { ActivDesacLgGraphique(st); });                              // 39
    // 40. With the start-up password option the menus stay locked until the
    // login sets them up for the chosen mode.
    step([&] {
        if (st.SoftwareSettings().Check18.value() != 1) return;
        for (MenuItem* m : {&log.mnuSoftwareSettings, &log.mnuParameters, &log.mnuCodeError, &log.mnuHalogen,
                            &log.mnuTestMateriel, &log.mnuVdesParam, &log.mnuCoeff, &log.mnuhisto})
            m->setEnabled(false);
        log.Picture6[0].setVisible(false);
        log.Picture6[1].setVisible(false);
        log.CopiePWSlider.setVisible(false);
    });
    step([&] {  // 41
        s.TraceScrollOn = 0;
        for (int k = 0; k <= 9; ++k) log.Label79[k].setBackColor(ColorPanel);
    });
    step([&] {  // 42
        log.Label66.setCaption(std::string(15, ' '));
        s.SelectedLE = 1;
    });
    step([&] { startupPowerCells(st); });   // 43
    step([&] { fillParamRanges(s); });      // 44
    step([&] { log.Picture1.cls(); });      // 45
    s.FrameMode = 0;
    step([&] { log.Timer62.setEnabled(true); });
    log.Timer1.setEnabled(false);
}

}  // namespace le
