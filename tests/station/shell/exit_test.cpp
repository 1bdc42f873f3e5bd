// The exit: "Quit" asks, saves the day bars under today's date and closes the
// windows so that each saves its files; "No" changes nothing; "Quitt" ends
// at once without writing anything.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/dialogs.h"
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
    ASSERT_EQ(Dialogs::instance().shown().size(), 1u);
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
    for (const char* suffix : Suffixes) EXPECT_TRUE(fs::exists(dayBar(suffix))) << suffix;
}

TEST_F(ExitTest, QuittOnTheLoginPaneWritesNothing) {
    LogForm& log = start();
    const auto before = driveFiles();
    log.QuitteProg.userClick();
    EXPECT_TRUE(st->ended);
    EXPECT_FALSE(st->Log.loaded());
    EXPECT_EQ(driveFiles(), before);
}

// With the start-up password option ticked by the user during the run, the
// settings window shows its message while it closes and the program ends
// there: the windows after it are not closed.
TEST_F(ExitTest, PasswordOptionTickedDuringTheRunShowsItsMessageAndTheExitGoesOn) {
    LogForm& log = start();
    station().SoftwareSettings().Check18.userClick();
    Dialogs::instance().scriptAnswer(AnswerYes);
    log.mnuQuit.userClick();
    ASSERT_EQ(Dialogs::instance().shown().size(), 2u);
    EXPECT_EQ(Dialogs::instance().shown()[1].text, "The 'Password' must reactivate the program! ");
    EXPECT_TRUE(st->ended);
    EXPECT_TRUE(fs::exists(dayBar(std::string("14.12.2026") + Suffixes[0])));
    // The windows after the settings window were closed too.
    EXPECT_FALSE(st->SHTPC.loaded());
    EXPECT_FALSE(st->Log.loaded());
}

}  // namespace
}  // namespace le
