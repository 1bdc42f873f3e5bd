#include "shell/exit.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/appended_lines.h"
#include "common/error_log.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "scheduler/day_bar_images.h"
#include "scheduler/selection_start_form.h"
#include "scheduler/selection_window.h"
#include "service/coefficients.h"
#include "shell/log_form.h"
#include "shell/settings_window.h"
#include "station/station.h"

namespace le {

namespace {

void stopTimers(Form& form) {
    for (Control* c : form.controls())
        if (auto* t = dynamic_cast<Timer*>(c)) t->setEnabled(false);
}

// dd/mm/yyyy becomes dd.mm.yyyy (characters 1-2, 4-5 and 7-10).
std::string dottedDate(const std::string& d) {
    auto mid = [&d](std::size_t start, std::size_t len) {
        return start < d.size() ? d.substr(start, len) : std::string();
    };
    return mid(0, 2) + "." + mid(3, 2) + "." + mid(6, 4);
}

// "3 lines not written, No space left on device".
std::string linesNotWritten(const WaitingFile& f) {
    return (f.lines == 1 ? std::string("1 line") : std::to_string(f.lines) + " lines") + " not written, " + f.reason;
}

// The station whose exit is under way (its windows are being closed).
Station* exiting = nullptr;

// The end of the logs' waiting lines as the station ends: the lines are
// tried once more, one try for each file; those that still wait are
// dropped, and said first (on standard error, and in the error log when it
// takes them, under the routine given), but for the files the user was
// asked about at the exit, whose answer the error log holds already. Those
// of the error log itself were on standard error as they came: only their
// number is said.
void dropWaitingLines(Station& st, const std::string& routine, const std::vector<FileNotSaved>& asked) {
    LastTryOfHeldLines(st);
    FlushRepeatedErrors(st, true);
    auto named = [](const std::string& path, const auto& files) {
        return std::any_of(files.begin(), files.end(), [&path](const auto& f) { return f.path == path; });
    };
    const std::vector<WaitingFile> logs = FilesWithHeldLines(st, false);  // all but the error log
    auto dropped = [&](const std::string& path, const std::string& why) {
        if (named(path, asked)) return;
        const std::string text = path + " not saved at the exit (" + why + "): the station ended without it";
        std::fprintf(stderr, "le-station: %s\n", text.c_str());
        LogErrorToFile(st, {"Log", routine, text});
    };
    for (const WaitingFile& f : logs) dropped(f.path, linesNotWritten(f));
    // The day bars of earlier days the disk did not take: one more try.
    for (const FileNotSaved& f : WriteHeldDayBarFiles(st)) dropped(f.path, f.reason);
    for (const WaitingFile& f : FilesWithHeldLines(st, true))
        if (!named(f.path, logs))
            std::fprintf(stderr, "le-station: %s not saved at the exit (%s): each was on standard error as it came\n",
                         f.path.c_str(), linesNotWritten(f).c_str());
}

}  // namespace

bool ExitUnderWay(const Station& st) { return st.ended || exiting == &st; }

std::vector<FileNotSaved> SaveFilesOfTheExit(Station& st) {
    // The day bars of earlier days that the disk did not take, then today's.
    std::vector<FileNotSaved> failed = WriteHeldDayBarFiles(st);
    for (const FileNotSaved& f : SaveDayBarFiles(st, DayBarDate(st.s.CurrentDateText))) failed.push_back(f);
    auto keep = [&failed](bool saved, const std::string& path) {
        if (!saved) failed.push_back({path, lastFileError()});
    };
    if (st.Coefficients.loaded())
        if (auto f = CoefficientsSave(st, false)) failed.push_back(*f);
    SettingsWindowExitSave(st, failed);
    if (st.SelectionStart.loaded()) {
        TakeStartWindowPosition(st);
        keep(WriteStartWindowPosition(st), StartWindowPositionPath(st.s));
    }
    // The lines the logs did not take yet, but those of the error log.
    RetryHeldLines(st);
    for (const WaitingFile& f : FilesWithHeldLines(st, false)) failed.push_back({f.path, linesNotWritten(f)});
    return failed;
}

bool QuitWithoutFiles(Station& st, const std::vector<FileNotSaved>& failed) {
    std::string text = "The station could not save:";
    for (const FileNotSaved& f : failed) text += "\n" + outsideText(f.path) + " (" + f.reason + ")";
    text += "\n\nQuit anyway? OK: the station ends without them. Cancel: the station runs on; Quit saves them "
            "again.";
    const bool quit = MsgBox(text, BoxOkCancel + BoxExclamation + BoxDefaultButton2, " Warning!") == AnswerOk;
    for (const FileNotSaved& f : failed)
        LogErrorToFile(st, {"Log", "mnuQuit.Click",
                            f.path + " not saved at the exit (" + f.reason + "): " +
                                (quit ? "the station ended without it" : "the station runs on")});
    return quit;
}

void QuitStation(Station& st) {
    if (MsgBox("Are you sure you want to exit the program!", BoxYesNo, " Warning!") != AnswerYes) return;
    QuitProgram(st);
}

void QuitProgram(Station& st) {
    // The exit's own closing of the settings window may call back here.
    if (ExitUnderWay(st)) return;
    struct Guard {
        Station*& slot;
        ~Guard() { slot = nullptr; }
    } guard{exiting};
    exiting = &st;

    std::string& date = st.s.CurrentDateText;
    const std::string dateBefore = date;
    if (date.find('/') != std::string::npos) date = dottedDate(date);

    // Every file the exit saves is saved first, while the station still
    // runs whole: when one cannot be written the user chooses between
    // ending without it and going on (the windows' closing below then
    // saves nothing again).
    const std::vector<FileNotSaved> failed = SaveFilesOfTheExit(st);
    if (!failed.empty() && !QuitWithoutFiles(st, failed)) {
        date = dateBefore;
        return;
    }
    st.s.HeldDayBars.clear();  // those not written: the user chose to end without them

    // Each window runs its own closing steps (those that have any save their
    // files).
    st.BoiteDialogue.unload();
    st.Coefficients.unload();
    st.ConfigurationRS232.unload();
    st.ControlLfcAlarm.unload();
    st.Datalog2.unload();
    st.EspionStart.unload();
    st.DravoParameters.unload();
    st.Halogen.unload();
    st.Histo.unload();
    st.LectureDatalogger2.unload();
    if (LogForm* log = st.Log.peek()) stopTimers(*log);  // the main window stays open
    st.RefCapteurLFC2.unload();
    st.RefLevelTrigLFC3.unload();
    st.MessagesError.unload();
    st.OKTransfert.unload();
    // With the start-up password option ticked during this run, the settings
    // window shows its message here; the exit goes on, so that the windows
    // after it still save what they save.
    st.SoftwareSettings.unload();
    st.Saisie.unload();
    // The start-selection window hides instead of closing; its timers stop
    // all the same.
    st.SelectionStart.unload();
    if (SelectionStartForm* start = st.SelectionStart.peek()) stopTimers(*start);
    st.SHTPC.unload();
    st.TestsMateriel.unload();
    st.Usures.unload();
    st.ValeurDesParam.unload();
    st.VisualiserImagesHMS.unload();
    st.Log.unload();
    dropWaitingLines(st, "mnuQuit.Click", failed);
    st.ended = true;
}

void QuitAtOnce(Station& st, const std::string& routine) {
    st.Log.unload();
    // Nothing is saved, but the lines the logs have not taken yet are tried
    // once more; what still waits is said before it is dropped.
    dropWaitingLines(st, routine, {});
    st.ended = true;
}

}  // namespace le
