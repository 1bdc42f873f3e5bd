// The settings window: every control saved on closing and read back when the
// window comes back, the captions and main-window effects of each control's
// click, the option group behind ShtAlarmLE, the colour preview, the "hidden
// program " button, the start-up password box that ends the program through
// the normal exit at the next closing once the user agrees, and a closing
// whose file cannot be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "common/error_log.h"
#include "platform/dialogs.h"
#include "platform/line_item_file.h"
#include "scheduler/ref_capteur_lfc2_form.h"
#include "scheduler/ref_level_trig_lfc3_form.h"
#include "scheduler/selection_start_form.h"
#include "shell/log_form.h"
#include "shell/login.h"
#include "shell/software_settings_form.h"
#include "station/station_fixture.h"
#include "traces/datalog2_form.h"

namespace le {
namespace {

std::string lines(const std::string& text, int times) {
    std::string out;
    for (int k = 0; k < times; ++k) out += text + "\r\n";
    return out;
}

struct SettingsWindowTest : StationFixture {
    LogForm& start(long long ms = 1200) {
        LogForm& log = station().Log();
        log.show();
        advance(ms);
        return log;
    }
    SoftwareSettingsForm& settings() { return st->SoftwareSettings(); }
    // The default settings file with some lines (1-based) replaced.
    static std::string defaultsWith(const std::vector<std::pair<int, std::string>>& changes) {
        std::string out;
        for (int k = 1; k <= 52; ++k) {
            std::string line = k == 34 ? "Quenterak" : (k >= 35 && k <= 37 ? "255" : "0");
            for (const auto& [n, text] : changes)
                if (n == k) line = text;
            out += line + "\r\n";
        }
        return out;
    }
    void putSettings(const std::string& bytes) { ASSERT_TRUE(writeFileAtomic(programPath("Param4LogStart.ini"), bytes)); }
    // With the start-up password option the station opens locked behind
    // its login pane, where no window but the main one takes the user's
    // input: the settings window is reached after a service login.
    void loginAsService() {
        fs::create_directories(hostPath("C:\\WINDOWS\\system32"));
        ASSERT_TRUE(writeFileAtomic(hostPath(PasswordFilePath), "\"Op1\"\r\n\"Serv2\"\r\n",
                                    fs::perms::owner_read | fs::perms::owner_write));
        LogForm& log = st->Log();
        ASSERT_TRUE(log.Picture12.visible());
        log.Text1.setText("Serv2");
        log.OkStart.userClick();
        ASSERT_EQ(st->s.AccessMode, ServiceMode);
    }
};

// A settings file whose fault was said, then mended: its fault is said
// again, in Errors.log and in the error list, when the file is damaged once
// more. The window reads the file as it
// stands each time it loads: here the status refresh brings it back a
// second after the user closed it, and an edit of the file from outside
// falls between the close's save and that load.
TEST_F(SettingsWindowTest, AFaultSaidIsSaidAgainAfterTheFileWasMended) {
    errorsExpected = true;
    const std::string damaged = defaultsWith({{5, "x"}});
    // Its lines in Errors.log and in the main window's error list, which
    // must agree.
    auto said = [this] {
        int logged = 0, listed = 0;
        for (const std::string& line : splitLines(file(ErrorLogName)))
            logged += line.find("Param4LogStart.ini: ") != std::string::npos;
        for (const std::string& line : st->Log().List4.items())
            listed += line.find("Param4LogStart.ini: ") != std::string::npos;
        EXPECT_EQ(listed, logged);
        return logged;
    };
    putSettings(damaged);
    start();
    ASSERT_EQ(said(), 1) << file(ErrorLogName);

    // Closed: its save mends the file, which the next load reads whole.
    settings().userClose();
    advance(1500);
    ASSERT_TRUE(st->SoftwareSettings.loaded());
    EXPECT_EQ(said(), 1);
    // Closed again, the file damaged from outside before the window comes back.
    settings().userClose();
    putSettings(damaged);
    advance(1500);
    ASSERT_TRUE(st->SoftwareSettings.loaded());
    EXPECT_EQ(said(), 2) << file(ErrorLogName);
    // Read again as it stands, the same fault is not said twice in a row.
    settings().userClose();
    putSettings(damaged);
    advance(1500);
    EXPECT_EQ(said(), 2) << file(ErrorLogName);
}

// Every line of the file differs from the lines beside it (but for the
// option group's unselected engines and the repeats of line 50), so that a
// save or a read that takes two neighbouring lines in each other's place
// fails.
TEST_F(SettingsWindowTest, EveryControlIsSavedOnClosingAndReadBackWhole) {
    start();
    SoftwareSettingsForm& w = settings();
    const std::vector<CheckBox*> ticked = {
        &w.Check1[1], &w.Check1[3], &w.Check1[5], &w.Check1[7],  // lines 2, 4, 6, 8
        &w.Check7[1], &w.Check7[3], &w.Check7[5],                 // lines 10, 12, 14
        &w.Check3,                                                // line 16
        &w.Check5, &w.Check8, &w.Check10, &w.Check12, &w.Check14,  // lines 24, 26, 28, 30, 32
        &w.Check4[0], &w.Check4[2], &w.Check4[4], &w.Check4[6],  // lines 41, 43, 45, 47
        &w.Check15};                                              // line 49
    for (CheckBox* c : ticked) c->userClick();
    w.Option1[5].userClick();  // line 22
    w.Text2.setText("Acme, Inc. Lab");
    for (int k = 0; k < 6; ++k) w.colourBar(k).setValue(10 * (k + 1));
    w.userClose();
    EXPECT_FALSE(st->SoftwareSettings.loaded());

    const std::string expected = lines(" 0 \r\n 1 ", 4) +                 // Check1
                                 lines(" 0 \r\n 1 ", 3) +                 // Check7(0..5)
                                 " 0 \r\n 1 \r\n" +                        // Check2, Check3
                                 lines("0", 5) + "1\r\n" +                 // Option1(0..5)
                                 lines(" 0 \r\n 1 ", 5) + " 0 \r\n" +       // lines 23-33
                                 "Acme, Inc. Lab\r\n" +
                                 " 10 \r\n 20 \r\n 30 \r\n 40 \r\n 50 \r\n 60 \r\n" +
                                 lines(" 1 \r\n 0 ", 4) +                 // Check4
                                 " 1 \r\n" + lines(" 0 ", 3);              // Check15, Check17 x3
    EXPECT_EQ(file("Param4LogStart.ini"), expected);
    EXPECT_EQ(file("CocheSelect.ini"), " 0 \r\n");

    // Back, hidden, from the file just written.
    SoftwareSettingsForm& back = settings();
    EXPECT_FALSE(back.visible());
    EXPECT_EQ(back.Text2.text(), "Acme, Inc. Lab");
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(back.Check1[i].value(), i % 2) << i;
        EXPECT_EQ(back.Check7[i].value(), i < 6 ? i % 2 : 0) << i;  // LE7 and LE8 have no line: unticked
        EXPECT_EQ(back.Check4[i].value(), 1 - i % 2) << i;
    }
    EXPECT_EQ(back.Check2.value(), 0);
    EXPECT_EQ(back.Check3.value(), 1);
    for (int k = 0; k < 11; ++k) EXPECT_EQ(back.line23to33(k).value(), k % 2) << back.line23to33(k).name();
    EXPECT_EQ(back.Check15.value(), 1);
    EXPECT_EQ(back.Check17.value(), 0);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(back.colourBar(k).value(), 10 * (k + 1));
    for (int k = 0; k < 7; ++k) EXPECT_EQ(back.Option1[k].value(), k == 5) << k;
    EXPECT_EQ(st->s.ShtAlarmLE, 5);
    EXPECT_EQ(back.Check1[1].caption(), "LE2, Activated  ");
    EXPECT_EQ(back.Check12.caption(), "RH Invisible");
    EXPECT_TRUE(handlerErrors.empty());
}

// The option group's six engine lines hold one "1" between "0"s: each
// engine chosen in turn, its own line carries the 1, on the save and on the
// read, so that no two of those lines can be taken for each other.
TEST_F(SettingsWindowTest, EachEngineOfTheOptionGroupHasItsOwnLine) {
    start();
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        settings().Option1[k].userClick();
        settings().userClose();
        std::string group;  // lines 17 to 22, after sixteen lines " 0 "
        for (int j = 0; j < 6; ++j) group += j == k ? "1\r\n" : "0\r\n";
        EXPECT_EQ(file("Param4LogStart.ini").substr(16 * 5, group.size()), group);
        for (int j = 0; j < 7; ++j) EXPECT_EQ(settings().Option1[j].value(), j == k) << j;
        EXPECT_EQ(st->s.ShtAlarmLE, k);
    }
}

TEST_F(SettingsWindowTest, FirstClosingSavesTheDefaultsNotTheDesignState) {
    start();
    settings().userClose();
    const std::string f = file("Param4LogStart.ini");
    EXPECT_NE(f.find("\r\nQuenterak\r\n 255 \r\n 255 \r\n 255 \r\n 0 \r\n"), std::string::npos) << f;
    EXPECT_EQ(f.substr(0, 5), " 0 \r\n");
}

struct CaptionCase {
    const char* name;
    CheckBox& (*box)(SoftwareSettingsForm&);
    const char* ticked;
    const char* unticked;
};

TEST_F(SettingsWindowTest, EachClickSetsItsCaptions) {
    start();
    const CaptionCase cases[] = {
        {"Check1(2)", [](SoftwareSettingsForm& w) -> CheckBox& { return w.Check1[2]; }, "LE3, Activated  ", "LE3, Deactivated"},
        {"Check7(7)", [](SoftwareSettingsForm& w) -> CheckBox& { return w.Check7[7]; }, "LE8, Soufre", "LE8, Normal"},
        {"Check4(0)", [](SoftwareSettingsForm& w) -> CheckBox& { return w.Check4[0]; }, "LE1, Activated  ", "LE1, Deactivated"},
        {"Check2", [](SoftwareSettingsForm& w) -> CheckBox& { return w.Check2; }, "Display with coefficients", "Normal view"},
        {"Check3", [](SoftwareSettingsForm& w) -> CheckBox& { return w.Check3; }, "Activated   ", "Deactivated"},
        {"Check5", [](SoftwareSettingsForm& w) -> CheckBox& { return w.Check5; }, "ON     ", "OFF    "},
        {"Check6", [](SoftwareSettingsForm& w) -> CheckBox& { return w.Check6; }, "Activated   ", "Deactivated"},
        {"Check8", [](SoftwareSettingsForm& w) -> CheckBox& { return w.Check8; }, " 70°C Water Cooling", "120°C Air Cooling   "},
        {"Check9", [](SoftwareSettingsForm& w) -> CheckBox& { return w.Check9; }, "LFC Invisible", "LFC Visible  "},
        {"Check10", [](SoftwareSettingsForm& w) -> CheckBox& { return w.Check10; }, "VIS Invisible", "VIS Visible  "},
        {"Check11", [](SoftwareSettingsForm& w) -> CheckBox& { return w.Check11; }, "IR Invisible", "IR Visible  "},
        {"Check12", [](SoftwareSettingsForm& w) -> CheckBox& { return w.Check12; }, "RH Invisible", "RH Visible  "},
        {"Check13", [](SoftwareSettingsForm& w) -> CheckBox& { return w.Check13; }, "Li Invisible", "Li Visible  "},
        {"Check14", [](SoftwareSettingsForm& w) -> CheckBox& { return w.Check14; }, "VCC Invisible", "VCC Visible  "},
        {"Check16", [](SoftwareSettingsForm& w) -> CheckBox& { return w.Check16; }, "SHT Invisible", "SHT Visible  "},
        {"Check15", [](SoftwareSettingsForm& w) -> CheckBox& { return w.Check15; }, "Activated", "Deactivated"},
        {"Check17", [](SoftwareSettingsForm& w) -> CheckBox& { return w.Check17; }, "Select USA   ", "Select Europe"},
    };
    for (const CaptionCase& c : cases) {
        CheckBox& b = c.box(settings());
        b.userClick();
        EXPECT_EQ(b.caption(), c.ticked) << c.name;
        b.userClick();
        EXPECT_EQ(b.caption(), c.unticked) << c.name;
    }
}

TEST_F(SettingsWindowTest, EngineBoxesActOnTheMainWindow) {
    LogForm& log = start();
    SoftwareSettingsForm& w = settings();

    w.Check1[3].userClick();
    EXPECT_TRUE(log.Label26[3].visible());
    EXPECT_TRUE(log.Picture5[3].visible());
    w.Check1[3].userClick();
    EXPECT_FALSE(log.Label26[3].visible());

    w.Check7[1].userClick();
    EXPECT_EQ(w.Check7[1].backColor(), 33023);
    EXPECT_TRUE(log.Label28[1].visible());
    w.Check7[1].userClick();
    EXPECT_EQ(w.Check7[1].backColor(), ColorPanel);
    EXPECT_FALSE(log.Label28[1].visible());

    w.Check4[5].userClick();
    EXPECT_EQ(st->s.AnyLfc2Sensor, 1);
    for (Label* cell : {&log.Label37[5], &log.Label42[5], &log.Label44[5], &log.Label36, &log.Label38, &log.Label43})
        EXPECT_TRUE(cell->visible()) << cell->fullName();
    EXPECT_FALSE(log.Label37[4].visible());
    EXPECT_EQ(log.Picture5[0].width(), 11775);
    w.Check4[5].userClick();
    EXPECT_EQ(st->s.AnyLfc2Sensor, 0);
    EXPECT_FALSE(log.Label36.visible());
    EXPECT_FALSE(log.Label42[5].visible());
    EXPECT_EQ(log.Picture5[0].width(), 9780);
}

TEST_F(SettingsWindowTest, OptionGroupGivesTheShtSupervisedEngine) {
    start();
    SoftwareSettingsForm& w = settings();
    EXPECT_EQ(st->s.ShtAlarmLE, 6);  // the defaults of the first start
    w.Option1[2].userClick();
    EXPECT_EQ(st->s.ShtAlarmLE, 2);
    EXPECT_EQ(w.Option1[2].caption(), "LE3 Activated  ");
    EXPECT_EQ(w.Option1[0].caption(), "LE1 Deactivated ");
    EXPECT_EQ(w.Option1[6].caption(), "Deactivated  ");
    w.Option1[6].userClick();
    EXPECT_EQ(st->s.ShtAlarmLE, 6);
    EXPECT_EQ(w.Option1[2].caption(), "LE3 Deactivated ");

    // Two engine lines holding 1: the later engine is chosen.
    const std::string f = defaultsWith({{18, "1"}, {21, "1"}});
    putSettings(f);
    w.userClose();
    putSettings(f);  // the closing saved the window; put the test file back
    settings();
    EXPECT_TRUE(settings().Option1[4].value());
    EXPECT_EQ(st->s.ShtAlarmLE, 4);
}

TEST_F(SettingsWindowTest, CocheSelectOverridesTheSettingsFile) {
    putSettings(defaultsWith({{15, "0"}}));
    ASSERT_TRUE(writeFileAtomic(programPath("CocheSelect.ini"), "1\r\n"));
    start(300);
    EXPECT_EQ(settings().Check2.value(), 1);
    EXPECT_EQ(settings().Check2.caption(), "Display with coefficients");
}

// CocheSelect.ini holds whether the box is ticked: any other number leaves
// the box as the settings file set it, and is named once in the error log.
TEST_F(SettingsWindowTest, CocheSelectOtherThanZeroOrOneIsNamed) {
    struct Case {
        const char* item;
        std::string said;
    };
    const Case cases[] = {
        {"2", "CocheSelect.ini: an item passed over (\"2\" is not 0 or 1)"},
        {"-1", "CocheSelect.ini: an item passed over (\"-1\" is not 0 or 1)"},
        {"0.5", "CocheSelect.ini: an item passed over (\"0.5\" is not 0 or 1)"},
        {"1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        st.reset();
        fs::remove(programPath("Errors.log"));
        putSettings(defaultsWith({{15, "0"}}));
        ASSERT_TRUE(writeFileAtomic(programPath("CocheSelect.ini"), std::string(c.item) + "\r\n"));
        start(300);
        const std::string errors = fs::exists(programPath("Errors.log")) ? file("Errors.log") : "";
        if (c.said.empty()) {
            EXPECT_EQ(settings().Check2.value(), 1);
            EXPECT_EQ(errors.find("CocheSelect"), std::string::npos) << errors;
        } else {
            EXPECT_EQ(settings().Check2.value(), 0);
            const std::size_t at = errors.find(c.said);
            EXPECT_NE(at, std::string::npos) << errors;
            EXPECT_EQ(errors.find("CocheSelect", at + c.said.size()), std::string::npos) << errors;
        }
    }
}

TEST_F(SettingsWindowTest, PreviewFollowsTheColourBars) {
    start();
    SoftwareSettingsForm& w = settings();
    for (int k = 0; k < 6; ++k) w.colourBar(k).setValue(k * 40);
    advance(60);
    EXPECT_EQ(w.Picture1.backColor(), rgb(0, 40, 80));
    EXPECT_EQ(w.Text2.foreColor(), rgb(0, 40, 80));
    EXPECT_EQ(w.Picture2.backColor(), rgb(120, 160, 200));
    EXPECT_EQ(w.Text2.backColor(), rgb(120, 160, 200));
}

TEST_F(SettingsWindowTest, HiddenProgramHidesTheWindowsAndMinimisesTheMain) {
    LogForm& log = start();
    SoftwareSettingsForm& w = settings();
    w.show();
    st->SelectionStart().show();
    w.HidenProgram.userClick();
    for (FormSlotBase* slot : std::vector<FormSlotBase*>{&st->Datalog2, &st->RefCapteurLFC2, &st->RefLevelTrigLFC3,
                                                         &st->SelectionStart, &st->SoftwareSettings}) {
        ASSERT_TRUE(slot->loaded()) << slot->name();
        EXPECT_FALSE(slot->peekForm()->visible()) << slot->name();
    }
    EXPECT_EQ(log.windowState(), 1);
}

TEST_F(SettingsWindowTest, PasswordBoxFromTheFileNeedsNoRestart) {
    putSettings(defaultsWith({{23, "1"}}));
    start();
    loginAsService();
    EXPECT_EQ(settings().Check18.value(), 1);
    EXPECT_EQ(settings().Check18.caption(), "Activated   ");
    settings().userClose();
    EXPECT_TRUE(Dialogs::instance().shown().empty());
    EXPECT_FALSE(st->ended);
    advance(1000);  // the status refresh brings the window back
    EXPECT_TRUE(st->SoftwareSettings.loaded());
    EXPECT_EQ(settings().Check18.value(), 1);
}

// Ticking the start-up password box asks, at the next closing, whether the
// station may close now to take it (running engines go on unsupervised until
// it is started again): OK ends the program through the normal exit, Cancel
// keeps it running with the option as it was. Only a closing that switches
// the option on asks (a box ticked and unticked again, or unticked, does
// not).
struct PasswordCase {
    const char* fileValue;  // line 23 before the run
    int clicks;
    bool asks;
    int answer;  // to the question, when it asks
};
struct PasswordTickTest : SettingsWindowTest, ::testing::WithParamInterface<PasswordCase> {};

TEST_P(PasswordTickTest, NextClosingAsksOnlyWhenItSwitchesTheOptionOn) {
    const PasswordCase c = GetParam();
    putSettings(defaultsWith({{23, c.fileValue}}));
    start(1500);
    if (std::string(c.fileValue) == "1") loginAsService();
    SoftwareSettingsForm& w = settings();
    for (int k = 0; k < c.clicks; ++k) w.Check18.userClick();
    if (c.asks) Dialogs::instance().scriptAnswer(c.answer);
    const bool saved = c.asks ? c.answer == AnswerOk : w.Check18.value() == 1;
    const std::string fileBefore = file("Param4LogStart.ini");
    w.userClose();
    if (c.asks) {
        // The window stays while its question stands, nothing saved yet; the
        // answer comes as the user's, from the event loop.
        EXPECT_TRUE(st->SoftwareSettings.loaded());
        EXPECT_EQ(file("Param4LogStart.ini"), fileBefore);
        EXPECT_FALSE(st->ended);
        advance(0);
    }

    const auto& shown = Dialogs::instance().shown();
    // Line 23, after sixteen numbers and the six option lines.
    EXPECT_EQ(file("Param4LogStart.ini").substr(16 * 5 + 6 * 3, 5), saved ? " 1 \r\n" : " 0 \r\n");
    if (c.asks) {
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text,
                  "The 'Password' must reactivate the program! \n"
                  "The station closes now. Running engines go on without supervision (no alarms, no schedules) "
                  "until it is started again, and every datalogger is off then, as at every start.\nOK: close the "
                  "station now. Cancel: keep it running, the option as it was.");
        EXPECT_EQ(shown[0].title, "  Warning");
        EXPECT_EQ(shown[0].flags, BoxOkCancel + BoxExclamation + BoxDefaultButton2);
    } else {
        EXPECT_TRUE(shown.empty());
    }
    if (!c.asks || c.answer != AnswerOk) {
        EXPECT_FALSE(st->ended);
        EXPECT_TRUE(st->Log.loaded());
        advance(1000);  // the status refresh brings the window back, from the file
        EXPECT_EQ(settings().Check18.value(), saved ? 1 : 0);
        EXPECT_EQ(settings().Check18.caption(), saved ? "Activated   " : "Deactivated");
        return;
    }
    EXPECT_TRUE(st->ended);
    // The exit's own saves happened: today's day bars, and it went on past
    // the settings window to the last windows.
    EXPECT_TRUE(fs::exists(programPath("Images_Traces\\14.12.2026_02.bmp")));
    EXPECT_FALSE(st->SHTPC.loaded());
    EXPECT_FALSE(st->Log.loaded());
}

INSTANTIATE_TEST_SUITE_P(Clicks, PasswordTickTest,
                         ::testing::Values(PasswordCase{"0", 1, true, AnswerOk}, PasswordCase{"0", 1, true, AnswerCancel},
                                           PasswordCase{"0", 2, false, 0}, PasswordCase{"1", 2, false, 0},
                                           PasswordCase{"1", 1, false, 0}));

// A settings file that cannot be written is reported (a message naming it,
// one line in the error log), and the window stays with what the user chose:
// it is the settings' only copy. The next closing saves it.
TEST_F(SettingsWindowTest, ClosingThatCannotSaveSaysSoAndKeepsTheChoices) {
    errorsExpected = true;
    LogForm& log = start();
    SoftwareSettingsForm& w = settings();
    w.show();
    w.Check1[2].userClick();
    w.Text2.setText("Lab 4");
    // The file's place taken by a folder: the rename over it fails.
    fs::remove(programPath("Param4LogStart.ini"));
    fs::create_directories(programPath("Param4LogStart.ini") / "x");
    w.userClose();

    const auto& shown = Dialogs::instance().shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text,
              "The file C:\\Station\\Param4LogStart.ini can't be written ! \n"
              "The settings stay in the window; closing it saves them again.");
    EXPECT_EQ(shown[0].title, " Warning!");
    const std::string errors = file("Errors.log");
    EXPECT_NE(errors.find(" | SoftwareSettings | Form_QueryUnload | C:\\Station\\Param4LogStart.ini: can't be "
                          "written\r\n"),
              std::string::npos)
        << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    advance(1500);
    ASSERT_TRUE(st->SoftwareSettings.loaded());
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(w.Check1[2].value(), 1);
    EXPECT_EQ(w.Text2.text(), "Lab 4");
    EXPECT_TRUE(log.Label26[2].visible());

    fs::remove_all(programPath("Param4LogStart.ini"));
    w.userClose();
    EXPECT_FALSE(st->SoftwareSettings.loaded());
    EXPECT_EQ(file("Param4LogStart.ini").substr(2 * 5, 5), " 1 \r\n");
    EXPECT_EQ(settings().Text2.text(), "Lab 4");
    EXPECT_EQ(shown.size(), 1u);
}

}  // namespace
}  // namespace le
