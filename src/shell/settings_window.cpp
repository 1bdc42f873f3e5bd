#include "shell/settings_window.h"

#include <string>
#include <vector>

#include "common/save_failure.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/line_item_file.h"
#include "platform/paths.h"
#include "scheduler/ref_capteur_lfc2_form.h"
#include "scheduler/ref_level_trig_lfc3_form.h"
#include "scheduler/selection_start_form.h"
#include "shell/exit.h"
#include "shell/log_form.h"
#include "shell/settings_files.h"
#include "shell/software_settings_form.h"
#include "shell/status_refresh.h"
#include "station/station.h"
#include "traces/datalog2_form.h"

namespace le {

namespace {

constexpr int NarrowStrip = 9780;    // engine row strip without the probe cells
constexpr int WideStrip = 11775;     // engine row strip with the probe cells
constexpr Color SulphurColor = 33023;

std::string engineName(int i) { return "LE" + std::to_string(i + 1); }

constexpr char RestartMessage[] = "The 'Password' must reactivate the program! ";
constexpr char RestartConsequence[] =
    "\nThe station closes now. Running engines go on without supervision (no alarms, no schedules) until it "
    "is started again, and every datalogger is off then, as at every start.\nOK: close the station now. Cancel: "
    "keep it running, the option as it was.";

// The start-up password option as the settings file holds it now (line 23;
// unticked when the file or the line is missing).
int savedPasswordOption(const Station& st) {
    int value = 0;
    if (auto r = LineItemReader::open(paramLogStartPath(st)))
        resumeNext([&] {
            for (int line = 1; line < 23; ++line) r->readText();
            value = r->readNumber() == 1 ? 1 : 0;
        });
    return value;
}

// The program must restart only when this save switches the option on: a
// box ticked and unticked again, or unticked, needs no restart.
bool restartDue(Station& st, SoftwareSettingsForm& w) {
    return st.s.RestartRequired == 1 && w.Check18.value() == 1 && savedPasswordOption(st) == 0;
}

}  // namespace

void SettingsWindowLoad(SoftwareSettingsForm& w) {
    Station& st = w.station();
    // Loaded by the status refresh before the start-up has found the program
    // folder: the file under the empty folder name is the drive root's, the
    // station's own only when it runs at the root. Elsewhere the start-up
    // reads its own file once it knows the folder.
    if (st.s.ProgramFolder.empty() && !findProgramFolder().empty()) return;
    // Loaded before the start-up (a station at the root): the start-up reads
    // the file again and says what is wrong with it, with what follows for
    // the login.
    const LogForm* log = st.Log.peek();
    if (log && log->Timer1.enabled()) {
        if (fileExists(paramLogStartPath(st))) ReadParamLogStart(st);
        return;
    }
    LectureParamLogStart(st);
}

void SettingsWindowExitSave(Station& st, std::vector<FileNotSaved>& failed) {
    SoftwareSettingsForm* w = st.SoftwareSettings.peek();
    if (!w || w->savedOnClose) return;
    // The station is closing anyway: the option holds from its next start.
    if (restartDue(st, *w)) MsgBoxAndWait(RestartMessage, BoxExclamation, "  Warning");
    if (!SaveParamLogStart(st)) failed.push_back({paramLogStartPath(st), lastFileError()});
    if (!SaveCocheSelect(st)) failed.push_back({cocheSelectPath(st), lastFileError()});
}

bool SettingsWindowQueryUnload(SoftwareSettingsForm& w) {
    Station& st = w.station();
    // Closed again by the exit path started below: already saved.
    if (w.savedOnClose) return false;
    if (ExitUnderWay(st)) {
        // The exit saved the two files before it closed anything, and asked
        // when they could not be written (SettingsWindowExitSave).
        w.savedOnClose = true;
        return false;
    }
    bool restart = restartDue(st, w);
    if (restart && MsgBox(std::string(RestartMessage) + RestartConsequence,
                          BoxOkCancel + BoxExclamation + BoxDefaultButton2, "  Warning") != AnswerOk) {
        // The station stays as it runs: the option as the file holds it.
        w.Check18.setValue(0);
        restart = false;
    }

    std::vector<std::string> failed;
    if (!SaveParamLogStart(st)) failed.push_back(paramLogStartPath(st));
    if (!SaveCocheSelect(st)) failed.push_back(cocheSelectPath(st));
    ActivDesacLgGraphique(st);
    if (!failed.empty()) {
        // The window is the settings' only copy: it stays, with what the
        // user chose, unless the program is ending.
        ReportFilesNotWritten(st, "SoftwareSettings", "Form_QueryUnload", failed,
                              "The settings stay in the window; closing it saves them again.");
        return true;
    }
    w.savedOnClose = true;
    // The program ends through its normal exit, so that the other windows
    // save their files too. The exit unloads this window on its way without
    // running this save again.
    if (restart) QuitProgram(st);
    return false;
}

void SettingsEngineInUseClick(SoftwareSettingsForm& w, int i) {
    Station& st = w.station();
    w.Check1[i].setCaption(engineName(i) + (w.Check1[i].value() == 1 ? ", Activated  " : ", Deactivated"));
    ActivDesacLgGraphique(st);
}

void SettingsSulphurClick(SoftwareSettingsForm& w, int i) {
    Station& st = w.station();
    CheckBox& c = w.Check7[i];
    const bool on = c.value() == 1;
    c.setCaption(engineName(i) + (on ? ", Soufre" : ", Normal"));
    c.setBackColor(on ? SulphurColor : ColorPanel);
    st.Log().Label28[i].setVisible(on);
}

void SettingsProbeClick(SoftwareSettingsForm& w, int i) {
    Station& st = w.station();
    const bool on = w.Check4[i].value() == 1;
    w.Check4[i].setCaption(engineName(i) + (on ? ", Activated  " : ", Deactivated"));
    LogForm& log = st.Log();
    log.Label37[i].setVisible(on);
    log.Label42[i].setVisible(on);
    log.Label44[i].setVisible(on);

    int any = 0;
    for (int k = 0; k < 8; ++k)
        if (w.Check4[k].value() == 1) any = 1;
    st.s.AnyLfc2Sensor = any;
    for (Label* header : {&log.Label36, &log.Label38, &log.Label43, &log.Label46, &log.Label47, &log.Label48})
        header->setVisible(any == 1);
    for (int k = 0; k < 8; ++k) log.Picture5[k].setWidth(any == 1 ? WideStrip : NarrowStrip);
}

void SettingsShtOptionClick(SoftwareSettingsForm& w, int k) {
    Station& st = w.station();
    st.s.ShtAlarmLE = k;
    for (int j = 0; j < 6; ++j) w.Option1[j].setCaption(engineName(j) + " Deactivated ");
    if (k < 6) w.Option1[k].setCaption(engineName(k) + " Activated  ");
    w.Option1[6].setCaption("Deactivated  ");
}

void SettingsPasswordClick(SoftwareSettingsForm& w) {
    Station& st = w.station();
    if (w.Check18.value() == 1) {
        w.Check18.setCaption("Activated   ");
        if (!w.applyingFile) st.s.RestartRequired = 1;
    } else {
        w.Check18.setCaption("Deactivated");
        LogForm& log = st.Log();
        log.mnuStartServMode.setVisible(false);
        log.mnuStartperatorMode.setVisible(false);
    }
}

void SettingsHideProgram(SoftwareSettingsForm& w) {
    Station& st = w.station();
    st.Datalog2().hide();
    st.RefCapteurLFC2().hide();
    st.RefLevelTrigLFC3().hide();
    st.SelectionStart().hide();
    w.hide();
    st.Log().setWindowState(1);
}

}  // namespace le
