// The exit: "Quit" asks, saves the day bars under today's date and closes the
// windows so that each saves its files; "No" changes nothing; "Quitt" ends
// at once without writing anything.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/appended_lines.h"
#include "common/error_log.h"
#include "common/history.h"
#include "platform/dialogs.h"
#include "platform/line_item_file.h"
#include "scheduler/selection_start_form.h"
#include "shell/boite_dialogue_form.h"
#include "shell/exit.h"
#include "state/colors.h"
#include "station/full_disk.h"
#include "shell/log_form.h"
#include "shell/software_settings_form.h"
#include "station/station_fixture.h"

namespace le {
namespace {

struct ExitTest : StationFixture {
    LogForm& start(long long ms = 1500) {
        LogForm& log = station().Log();
        log.show();
        advance(ms);
        return log;
    }
    // Every file under drive C: with its bytes.
    std::map<std::string, std::string> driveFiles() const {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(driveCRoot()))
            if (e.is_regular_file()) out[e.path().string()] = readFileBytes(e.path()).value_or("?");
        return out;
    }
    fs::path dayBar(const std::string& name) const { return programPath("Images_Traces\\" + name); }
    // The scripted answers come as the user's: from the event loop, once the
    // click that raised the box has returned.
    void answered() { advance(0); }
};

const char* const Suffixes[] = {"_02.bmp", "_03.bmp", "_04.bmp", "_05.bmp", "_06.bmp", "_07.bmp", "_08.bmp", "_09.bmp"};

// "Quit" of the File menu, and the main window's close box, which takes the
// same road: the same question, and Yes writes what "Quit" writes.
struct QuitWayTest : ExitTest, ::testing::WithParamInterface<bool> {
    void quit(LogForm& log) {
        if (GetParam()) log.userClose();
        else log.mnuQuit.userClick();
    }
};

TEST_P(QuitWayTest, YesSavesTheDayBarsUnderTheDateAndTheSettingsFiles) {
    LogForm& log = start();
    ASSERT_EQ(st->s.CurrentDateText, "14/12/2026");
    for (const char* f : {"Param4LogStart.ini", "CocheSelect.ini"}) fs::remove(programPath(f));
    Dialogs::instance().scriptAnswer(AnswerYes);
    quit(log);
    // The question holds the user, not the code: nothing is saved before
    // the answer comes.
    ASSERT_EQ(Dialogs::instance().askingBoxes().size(), 1u);
    for (const char* f : {"Param4LogStart.ini", "CocheSelect.ini"}) EXPECT_FALSE(fs::exists(programPath(f))) << f;
    EXPECT_FALSE(st->ended);
    answered();

    ASSERT_EQ(Dialogs::instance().shown().size(), 1u);
    EXPECT_EQ(Dialogs::instance().shown()[0].text, "Are you sure you want to exit the program!");
    EXPECT_EQ(Dialogs::instance().shown()[0].title, " Warning!");
    EXPECT_EQ(Dialogs::instance().shown()[0].flags, BoxYesNo);
    for (const char* suffix : Suffixes) EXPECT_TRUE(fs::exists(dayBar(std::string("14.12.2026") + suffix))) << suffix;
    EXPECT_EQ(st->s.CurrentDateText, "14.12.2026");
    for (const char* f : {"Param4LogStart.ini", "CocheSelect.ini"}) EXPECT_TRUE(fs::exists(programPath(f))) << f;
    EXPECT_TRUE(st->ended);
    EXPECT_FALSE(st->Log.loaded());
    EXPECT_FALSE(st->SoftwareSettings.loaded());
    EXPECT_TRUE(handlerErrors.empty());
}

TEST_P(QuitWayTest, NoChangesNothing) {
    LogForm& log = start();
    const auto before = driveFiles();
    Dialogs::instance().scriptAnswer(AnswerNo);
    quit(log);
    answered();
    ASSERT_EQ(Dialogs::instance().shown().size(), 1u);
    EXPECT_EQ(Dialogs::instance().shown()[0].answer, AnswerNo);
    EXPECT_EQ(driveFiles(), before);
    EXPECT_EQ(st->s.CurrentDateText, "14/12/2026");
    EXPECT_FALSE(st->ended);
    EXPECT_TRUE(st->Log.loaded());
    EXPECT_TRUE(log.Timer3.enabled());
}

INSTANTIATE_TEST_SUITE_P(MenuAndCloseBox, QuitWayTest, ::testing::Values(false, true));

TEST_F(ExitTest, QuitBeforeTheFirstClockRefreshWritesUndatedBars) {
    LogForm& log = start(300);
    ASSERT_EQ(st->s.CurrentDateText, "");
    Dialogs::instance().scriptAnswer(AnswerYes);
    log.mnuQuit.userClick();
    answered();
    for (const char* suffix : Suffixes) EXPECT_TRUE(fs::exists(dayBar(suffix))) << suffix;
}

// "Quitt" ends at once and saves nothing, but the lines the logs still hold
// are not dropped without a word: each file is named on standard error and,
// when it can be written, in the error log. Those of the error log itself
// were on standard error as they came: only their number is said.
struct QuittDropTest : ExitTest, ::testing::WithParamInterface<bool> {};

TEST_P(QuittDropTest, QuittSaysTheLinesItDrops) {
    errorsExpected = true;
    const bool fullDisk = GetParam();  // else a folder stands in place of Histo.txt
    LogForm& log = start();
    FullDisk disk;
    if (fullDisk) {
        disk.fill(0);
    } else {
        fs::remove(programPath("Histo.txt"));
        fs::create_directories(programPath("Histo.txt"));
    }
    for (const char* line : {"LE1  Starting LE ", "LE2  Starting LE "}) {
        st->s.HistoLine = line;
        WriteHisto(*st);
    }
    const std::string reason = fullDisk ? "No space left on device" : "Is a directory";
    const std::string dropped = "C:\\Station\\Histo.txt not saved at the exit (2 lines not written, " + reason +
                                "): the station ended without it";
    ::testing::internal::CaptureStderr();
    log.QuitteProg.userClick();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(st->ended);
    EXPECT_FALSE(st->Log.loaded());
    EXPECT_NE(said.find("le-station: " + dropped + "\n"), std::string::npos) << said;
    if (fullDisk) {
        EXPECT_EQ(file(ErrorLogName), "");
        EXPECT_NE(said.find("le-station: C:\\Station\\Errors.log not saved at the exit (2 lines not written, No "
                            "space left on device): each was on standard error as it came\n"),
                  std::string::npos)
            << said;
    } else {
        const std::vector<std::string> logged = splitLines(file(ErrorLogName));
        ASSERT_EQ(logged.size(), 2u) << file(ErrorLogName);
        EXPECT_EQ(logged[1], "14/12/2026 08:00:01 | Log | QuitteProg.Click | " + dropped);
        EXPECT_EQ(said.find(ErrorLogName), std::string::npos) << said;
    }
}

INSTANTIATE_TEST_SUITE_P(FullDiskAndFolder, QuittDropTest, ::testing::Values(true, false));

TEST_F(ExitTest, QuittOnTheLoginPaneWritesNothing) {
    LogForm& log = start();
    const auto before = driveFiles();
    log.QuitteProg.userClick();
    EXPECT_TRUE(st->ended);
    EXPECT_FALSE(st->Log.loaded());
    EXPECT_EQ(driveFiles(), before);
}

// With the start-up password option ticked by the user during the run, the
// exit shows the settings window's message once it has saved, and the
// program ends when the message is closed: every window is closed then.
TEST_F(ExitTest, PasswordOptionTickedDuringTheRunShowsItsMessageAndTheExitGoesOn) {
    LogForm& log = start();
    station().SoftwareSettings().Check18.userClick();
    Dialogs::instance().scriptAnswer(AnswerYes);
    log.mnuQuit.userClick();
    answered();
    ASSERT_EQ(Dialogs::instance().shown().size(), 2u);
    EXPECT_EQ(Dialogs::instance().shown()[1].text, "The 'Password' must reactivate the program! ");
    EXPECT_EQ(Dialogs::instance().shown()[1].title, "  Warning");
    EXPECT_EQ(Dialogs::instance().shown()[1].flags, BoxExclamation);
    EXPECT_TRUE(st->ended);
    EXPECT_TRUE(fs::exists(dayBar(std::string("14.12.2026") + Suffixes[0])));
    // The windows after the settings window were closed too.
    EXPECT_FALSE(st->SHTPC.loaded());
    EXPECT_FALSE(st->Log.loaded());
}

// The settings window's last word at the exit stands until it is read, and
// so does the question before it: the exit goes on only after each, and the
// station runs on while they stand (its clock and its scheduler tick), with
// the files saved once Yes came. Closed without a word by the station
// (taken down), the message ends the program as its OK does.
TEST_F(ExitTest, TheRestartMessageAtQuitStandsUntilItIsReadAndHoldsNothing) {
    LogForm& log = start();
    station().SoftwareSettings().Check18.userClick();
    Dialogs& d = Dialogs::instance();
    d.setAskingBoxesStand(true);
    d.setTellingBoxesStand(true);
    log.mnuQuit.userClick();
    ASSERT_EQ(d.askingBoxes().size(), 1u);
    const std::uint64_t question = d.askingBoxes()[0];
    EXPECT_EQ(d.box(question)->text, "Are you sure you want to exit the program!");
    const std::string before = st->s.CurrentTimeText;
    advance(5000);
    EXPECT_NE(st->s.CurrentTimeText, before) << "the clock stood still under the question";
    log.mnuQuit.userClick();  // refused while its question stands
    EXPECT_EQ(d.shown().size(), 1u);
    EXPECT_FALSE(fs::exists(dayBar(std::string("14.12.2026") + Suffixes[0])));

    d.answer(question, AnswerYes);
    ASSERT_EQ(d.askingBoxes().size(), 1u);
    const std::uint64_t message = d.askingBoxes()[0];
    ASSERT_NE(message, question);
    EXPECT_EQ(d.box(message)->text, "The 'Password' must reactivate the program! ");
    EXPECT_TRUE(d.box(message)->asks) << "the last word went by as a notice, unread";
    EXPECT_TRUE(fs::exists(dayBar(std::string("14.12.2026") + Suffixes[0])));
    // Line 23 of the settings file, after sixteen numbers and the six option
    // lines: the option holds from the next start.
    EXPECT_EQ(file("Param4LogStart.ini").substr(16 * 5 + 6 * 3, 5), " 1 \r\n");
    EXPECT_FALSE(st->ended);
    const std::string atTheMessage = st->s.CurrentTimeText;
    advance(60000);
    EXPECT_FALSE(st->ended);
    EXPECT_TRUE(station().SelectionStart().Timer25.enabled());
    EXPECT_NE(st->s.CurrentTimeText, atTheMessage) << "the clock stood still under the message";
    QuitProgram(*st);  // the settings window's own road meanwhile: one exit
    EXPECT_EQ(d.askingBoxes(), std::vector<std::uint64_t>{message});

    d.closeBox(message);
    EXPECT_TRUE(st->ended);
    EXPECT_FALSE(st->Log.loaded());
}

// The exit's last try of the lines that wait: each waiting file (the
// history, two day files, the error log) is tried once on the full disk,
// however many lines the exit writes after that try (each dropped file is
// said in the error log, which still waits: its line joins the others
// untried).
TEST_F(ExitTest, TheExitTriesEachWaitingFileOnce) {
    errorsExpected = true;
    LogForm& log = start();
    FullDisk disk;
    disk.fill(0);
    st->s.HistoLine = "LE1  Starting LE ";
    WriteHisto(*st);
    fs::create_directories(programPath("Stat"));
    for (const char* day : {"Stat\\LE-1_14.12.2026.cvs", "Stat\\LE-2_14.12.2026.cvs"})
        AppendLine(*st, "C:\\Station\\" + std::string(day), "08:00:01,14/12/2026,1\r\n",
                   {"Datalog2", "ExecuteT1", "datalogger records"});
    const std::vector<WaitingFile> waiting = FilesWithHeldLines(*st);
    ASSERT_EQ(waiting.size(), 4u) << "three files and the error log wait";

    disk.fill(0);  // the tries counted from here
    ::testing::internal::CaptureStderr();
    log.QuitteProg.userClick();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(st->ended);
    EXPECT_EQ(disk.refusedWrites(), waiting.size()) << said;
    for (const WaitingFile& f : waiting)
        EXPECT_NE(said.find(f.path + " not saved at the exit"), std::string::npos) << said;
}

// A day bar that cannot be saved (a folder stands in place of LE1's file):
// the exit names it with the reason and asks; Cancel, the default, keeps the
// station running with its bars as drawn; asked again, OK ends it with the
// failure in the error log. The other bars are saved each time.
TEST_F(ExitTest, ADayBarThatCannotBeSavedIsAskedAboutAndCancelKeepsTheStation) {
    errorsExpected = true;
    LogForm& log = start();
    fs::create_directories(dayBar("14.12.2026_02.bmp"));
    PictureBox& le1 = station().SelectionStart().dayBar(0);
    le1.box(4800, 0, 5760, 360, ColorRunning, true);  // LE1 ran from 10:00 to 12:00

    Dialogs::instance().scriptAnswer(AnswerYes);
    Dialogs::instance().scriptAnswer(AnswerCancel);
    log.mnuQuit.userClick();
    answered();
    ASSERT_EQ(Dialogs::instance().shown().size(), 2u);
    const ShownBox& asked = Dialogs::instance().shown()[1];
    EXPECT_EQ(asked.text, "The station could not save:\nC:\\Station\\Images_Traces\\14.12.2026_02.bmp (Is a "
                          "directory)\n\nQuit anyway? OK: the station ends without them. Cancel: the station runs on; "
                          "Quit saves them again.");
    EXPECT_EQ(asked.title, " Warning!");
    EXPECT_EQ(asked.flags, BoxOkCancel + BoxExclamation + BoxDefaultButton2);
    for (int k = 1; k < 8; ++k) EXPECT_TRUE(fs::is_regular_file(dayBar(std::string("14.12.2026") + Suffixes[k]))) << k;

    // Cancel: the station runs on as it was.
    EXPECT_FALSE(st->ended);
    EXPECT_TRUE(st->Log.loaded());
    EXPECT_TRUE(log.Timer3.enabled());
    EXPECT_TRUE(st->SoftwareSettings.loaded());
    EXPECT_TRUE(station().SelectionStart().Timer25.enabled());
    EXPECT_EQ(le1.point(5000, 100), ColorRunning);
    EXPECT_EQ(st->s.CurrentDateText, "14/12/2026");
    advance(2000);
    EXPECT_EQ(splitLines(file(ErrorLogName)),
              std::vector<std::string>{"14/12/2026 08:00:01 | Log | mnuQuit.Click | "
                                       "C:\\Station\\Images_Traces\\14.12.2026_02.bmp not saved at the exit (Is a "
                                       "directory): the station runs on"});

    // OK: the station ends without it, and says so in the error log.
    Dialogs::instance().reset();
    Dialogs::instance().scriptAnswer(AnswerYes);
    Dialogs::instance().scriptAnswer(AnswerOk);
    log.mnuQuit.userClick();
    answered();
    ASSERT_EQ(Dialogs::instance().shown().size(), 2u);
    EXPECT_TRUE(st->ended);
    EXPECT_FALSE(st->Log.loaded());
    const std::vector<std::string> logged = splitLines(file(ErrorLogName));
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[1], "14/12/2026 08:00:03 | Log | mnuQuit.Click | "
                         "C:\\Station\\Images_Traces\\14.12.2026_02.bmp not saved at the exit (Is a directory): the "
                         "station ended without it");
}

// On a full disk the exit names every file it could not save, the bars, the
// settings window's files and the window position, and the history lines
// still waiting; nothing is closed before the answer.
TEST_F(ExitTest, OnAFullDiskTheQuestionNamesEveryFileNotSaved) {
    errorsExpected = true;
    LogForm& log = start();
    FullDisk disk;
    disk.fill(0);
    st->s.HistoLine = "LE1  Starting LE ";
    WriteHisto(*st);
    st->BoiteDialogue.unload();
    Dialogs::instance().scriptAnswer(AnswerYes);
    Dialogs::instance().scriptAnswer(AnswerCancel);
    log.mnuQuit.userClick();
    answered();
    ASSERT_EQ(Dialogs::instance().shown().size(), 2u);
    const std::string& text = Dialogs::instance().shown()[1].text;
    for (const char* suffix : Suffixes)
        EXPECT_NE(text.find(std::string("C:\\Station\\Images_Traces\\14.12.2026") + suffix +
                            " (No space left on device)"),
                  std::string::npos)
            << suffix;
    for (const char* name : {"Param4LogStart.ini", "CocheSelect.ini", "AdressesFenetresStart.ini"})
        EXPECT_NE(text.find(std::string("C:\\Station\\") + name + " (No space left on device)"), std::string::npos)
            << name;
    EXPECT_NE(text.find("C:\\Station\\Histo.txt (1 line not written, No space left on device)"), std::string::npos)
        << text;
    // The error log's own waiting lines (the failures just said) are not
    // files the user is asked about.
    ASSERT_EQ(FilesWithHeldLines(*st).size(), 2u) << "Histo.txt and Errors.log wait";
    EXPECT_EQ(text.find(ErrorLogName), std::string::npos) << text;
    EXPECT_FALSE(st->ended);

    // Space back: the next Quit saves everything and asks nothing more.
    disk.spaceBack();
    Dialogs::instance().reset();
    Dialogs::instance().scriptAnswer(AnswerYes);
    log.mnuQuit.userClick();
    answered();
    EXPECT_EQ(Dialogs::instance().shown().size(), 1u);
    EXPECT_TRUE(st->ended);
    EXPECT_NE(file("Histo.txt").find("LE1  Starting LE "), std::string::npos);
    for (const char* suffix : Suffixes) EXPECT_TRUE(fs::is_regular_file(dayBar(std::string("14.12.2026") + suffix)));
}

// On a full disk, Quit answered OK ends without its files and says, as
// "Quitt" does, how many lines of the error log itself it drops (each was
// on standard error as it came); the history, named in the question, is
// not said again.
TEST_F(ExitTest, QuitOnAFullDiskSaysTheErrorLogLinesItDrops) {
    errorsExpected = true;
    LogForm& log = start();
    FullDisk disk;
    disk.fill(0);
    ::testing::internal::CaptureStderr();
    st->s.HistoLine = "LE1  Starting LE ";
    WriteHisto(*st);
    st->BoiteDialogue.unload();
    Dialogs::instance().scriptAnswer(AnswerYes);
    Dialogs::instance().scriptAnswer(AnswerOk);
    log.mnuQuit.userClick();
    answered();
    const std::string said = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(Dialogs::instance().shown().size(), 2u);
    EXPECT_TRUE(st->ended);
    EXPECT_FALSE(st->Log.loaded());

    auto count = [&said](const std::string& text) {
        std::size_t n = 0;
        for (std::size_t at = said.find(text); at != std::string::npos; at = said.find(text, at + 1)) ++n;
        return n;
    };
    const std::size_t errorLines = count("le-station: 14/12/2026 ");
    ASSERT_GT(errorLines, 1u) << said;
    EXPECT_EQ(file(ErrorLogName), "");
    EXPECT_NE(said.find("le-station: C:\\Station\\Errors.log not saved at the exit (" + std::to_string(errorLines) +
                        " lines not written, No space left on device): each was on standard error as it came\n"),
              std::string::npos)
        << said;
    EXPECT_EQ(count("C:\\Station\\Histo.txt not saved at the exit (1 line not written, No space left on device): "
                    "the station ended without it"),
              1u)
        << said;
}

}  // namespace
}  // namespace le
