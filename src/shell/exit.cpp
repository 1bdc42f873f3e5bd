#include "shell/exit.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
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
// The station whose exit waits for an answer: its question ("Are you sure"),
// or, after Yes, the settings window's restart message or the question
// about the files it could not save. The station runs on meanwhile.
const Station* asking = nullptr;
std::uint64_t askingBox = 0;

bool exitAsks(const Station& st) { return asking == &st && Dialogs::instance().standing(askingBox); }

void askForTheExit(Station& st, const std::string& text, int flags, std::function<void(int)> then) {
    asking = &st;
    askingBox = Ask(text, flags, " Warning!", std::move(then));
}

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

std::vector<FileNotSaved> SaveFilesOfTheExit(Station& st, bool& restart) {
    // The day bars of earlier days that the disk did not take, then today's.
    std::vector<FileNotSaved> failed = WriteHeldDayBarFiles(st);
    for (const FileNotSaved& f : SaveDayBarFiles(st, DayBarDate(st.s.CurrentDateText))) failed.push_back(f);
    auto keep = [&failed](bool saved, const std::string& path) {
        if (!saved) failed.push_back({path, lastFileError()});
    };
    if (st.Coefficients.loaded())
        if (auto f = CoefficientsSave(st, false)) failed.push_back(*f);
    restart = SettingsWindowExitSave(st, failed);
    if (st.SelectionStart.loaded()) {
        TakeStartWindowPosition(st);
        keep(WriteStartWindowPosition(st), StartWindowPositionPath(st.s));
    }
    // The lines the logs did not take yet, but those of the error log.
    RetryHeldLines(st);
    for (const WaitingFile& f : FilesWithHeldLines(st, false)) failed.push_back({f.path, linesNotWritten(f)});
    return failed;
}

void QuitWithoutFiles(Station& st, const std::vector<FileNotSaved>& failed, std::function<void(bool)> then) {
    std::string text = "The station could not save:";
    for (const FileNotSaved& f : failed) text += "\n" + outsideText(f.path) + " (" + f.reason + ")";
    text += "\n\nQuit anyway? OK: the station ends without them. Cancel: the station runs on; Quit saves them "
            "again.";
    askForTheExit(st, text, BoxOkCancel + BoxExclamation + BoxDefaultButton2,
                  [&st, failed, then = std::move(then)](int answer) {
                      const bool quit = answer == AnswerOk;
                      for (const FileNotSaved& f : failed)
                          LogErrorToFile(st, {"Log", "mnuQuit.Click",
                                              f.path + " not saved at the exit (" + f.reason + "): " +
                                                  (quit ? "the station ended without it" : "the station runs on")});
                      then(quit);
                  });
}

void QuitStation(Station& st) {
    // Asked again while its question stands (the window's close box as the
    // menu was chosen): the question that stands is the one to answer.
    if (ExitUnderWay(st) || exitAsks(st)) return;
    askForTheExit(st, "Are you sure you want to exit the program!", BoxYesNo, [&st](int answer) {
        if (answer == AnswerYes) QuitProgram(st);
    });
}

namespace {

// The end of the exit, once every file it saves was saved or the user chose
// to end without those that were not: each window runs its own closing steps
// (those that have any save their files), and the program ends.
void closeTheStation(Station& st, const std::vector<FileNotSaved>& failed) {
    struct Guard {
        Station*& slot;
        ~Guard() { slot = nullptr; }
    } guard{exiting};
    exiting = &st;
    st.s.HeldDayBars.clear();  // those not written: the user chose to end without them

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
    // Saved already, its restart message read: it closes as the others do.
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

}  // namespace

void QuitProgram(Station& st) {
    // The exit's own closing of the settings window may call back here; an
    // exit that waits for an answer is the one under way.
    if (ExitUnderWay(st) || exitAsks(st)) return;

    std::string& date = st.s.CurrentDateText;
    const std::string dateBefore = date;
    if (date.find('/') != std::string::npos) date = dottedDate(date);
    const std::string dateOfTheExit = date;

    // Every file the exit saves is saved first, while the station still
    // runs whole: when one cannot be written the user chooses between
    // ending without it and going on (the windows' closing then saves
    // nothing again). The station runs on while a box of the exit stands:
    // each step looks again at what came meanwhile.
    bool restart = false;
    const std::vector<FileNotSaved> failed = SaveFilesOfTheExit(st, restart);
    // The program may have ended meanwhile ("Quitt", the end of a run given
    // a set time): then nothing more.
    auto afterTheFiles = [&st, failed, dateBefore, dateOfTheExit](bool quit) {
        if (ExitUnderWay(st)) return;
        if (quit) {
            closeTheStation(st, failed);
            return;
        }
        // The station runs on; the date as the clock had it, unless the
        // clock has written it again meanwhile.
        if (st.s.CurrentDateText == dateOfTheExit) st.s.CurrentDateText = dateBefore;
    };
    auto afterTheMessage = [&st, failed, afterTheFiles] {
        if (ExitUnderWay(st)) return;
        if (failed.empty())
            afterTheFiles(true);
        else
            QuitWithoutFiles(st, failed, afterTheFiles);
    };
    // The start-up password option ticked during this run: the station
    // closes anyway, the option holds from its next start, and the user is
    // told so before it ends (the program ends when the message is closed).
    if (restart) {
        asking = &st;
        askingBox = ShowRestartMessage([afterTheMessage] { afterTheMessage(); });
        return;
    }
    afterTheMessage();
}

void QuitAtOnce(Station& st, const std::string& routine) {
    st.Log.unload();
    // Nothing is saved, but the lines the logs have not taken yet are tried
    // once more; what still waits is said before it is dropped.
    dropWaitingLines(st, routine, {});
    st.ended = true;
}

}  // namespace le
