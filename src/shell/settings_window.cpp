#include "shell/settings_window.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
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

bool SettingsWindowExitSave(Station& st, std::vector<FileNotSaved>& failed) {
    SoftwareSettingsForm* w = st.SoftwareSettings.peek();
    if (!w || w->savedOnClose) return false;
    // The station is closing anyway: the option holds from its next start.
    const bool restart = restartDue(st, *w);
    if (!SaveParamLogStart(st)) failed.push_back({paramLogStartPath(st), lastFileError()});
    if (!SaveCocheSelect(st)) failed.push_back({cocheSelectPath(st), lastFileError()});
    return restart;
}

std::uint64_t ShowRestartMessage(std::function<void()> closed) {
    return Ask(RestartMessage, BoxExclamation, "  Warning", [closed = std::move(closed)](int) { closed(); });
}

namespace {

// The save of a closing: the two files, the main window's rows. True when
// the window may close; a file that cannot be written is reported and the
// window stays, with what the user chose (it is the settings' only copy).
bool saveOnClose(Station& st, SoftwareSettingsForm& w) {
    std::vector<std::string> failed;
    if (!SaveParamLogStart(st)) failed.push_back(paramLogStartPath(st));
    if (!SaveCocheSelect(st)) failed.push_back(cocheSelectPath(st));
    ActivDesacLgGraphique(st);
    if (!failed.empty()) {
        ReportFilesNotWritten(st, "SoftwareSettings", "Form_QueryUnload", failed,
                              "The settings stay in the window; closing it saves them again.");
        return false;
    }
    w.savedOnClose = true;
    return true;
}

// The answer to the question of a closing that must restart the program:
// OK closes the window and ends the program through its normal exit, so
// that the other windows save their files too; Cancel closes it with the
// option as the file holds it. The window may have gone meanwhile (the
// exit saved it then), or the program ended.
void closeWithTheAnswer(Station& st, bool ok) {
    SoftwareSettingsForm* w = st.SoftwareSettings.peek();
    if (!w || w->savedOnClose || ExitUnderWay(st)) return;
    if (!ok) w->Check18.setValue(0);  // the station stays as it runs
    const bool restart = ok && restartDue(st, *w);
    if (!saveOnClose(st, *w)) return;
    // Saved: its query-unload lets it go now.
    st.SoftwareSettings.unload();
    if (restart) QuitProgram(st);
}

}  // namespace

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
    // Its question stands: the window stays until it is answered.
    if (Dialogs::instance().standing(w.closeQuestion)) return true;
    if (restartDue(st, w)) {
        // The close waits for the answer; the station runs on meanwhile.
        w.closeQuestion = Ask(std::string(RestartMessage) + RestartConsequence,
                              BoxOkCancel + BoxExclamation + BoxDefaultButton2, "  Warning",
                              [&st](int answer) { closeWithTheAnswer(st, answer == AnswerOk); });
        return true;
    }
    return !saveOnClose(st, w);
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
