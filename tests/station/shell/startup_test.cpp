// The start-up initialiser: the files of a first start with their exact
// default contents, a second start on those files (alarm and reference
// windows loaded hidden with their values, files untouched), the program
// folder rule as the running start-up applies it, today's day bars, the
// password file, and settings files that are short or damaged.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <functional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "common/error_log.h"
#include "operation/control_lfc_alarm_form.h"
#include "operation/halogen_form.h"
#include "operation/shtpc_form.h"
#include "platform/bitmap_file.h"
#include "platform/line_item_file.h"
#include "scheduler/ref_level_trig_lfc3_form.h"
#include "scheduler/selection_start_form.h"
#include "service/dravo_parameters_form.h"
#include "shell/log_form.h"
#include "shell/software_settings_form.h"
#include "state/colors.h"
#include "station/bad_numbers.h"
#include "station/station_fixture.h"

namespace le {
namespace {

// The installation settings file as the README asks to keep it.
constexpr fs::perms OwnerOnly = fs::perms::owner_read | fs::perms::owner_write;

std::string lines(const std::string& text, int times) {
    std::string out;
    for (int k = 0; k < times; ++k) out += text + "\r\n";
    return out;
}

// Every file of a first start in an empty program folder, with its bytes.
const std::vector<std::pair<std::string, std::string>>& firstStartFiles() {
    static const std::vector<std::pair<std::string, std::string>> files = {
        {"Param4LogStart.ini", lines("0", 33) + "Quenterak\r\n" + lines("255", 3) + lines("0", 15)},
        {"ConsignePW2.ini", lines(" 50 ", 8)},
        {"AdressesFenetresStart.ini", lines(" 0 ", 2) + lines("", 4)},
        {"Level.LFC2b.ini", lines("0", 17)},
        {"Level.LFC3b.ini", lines("0", 18) + "08\r\n00\r\n21\r\n30\r\n0\r\n"},
        {"StatusHalogen.ini", lines("0", 18)},
        {"ParamComx2.ini", lines("\"0\"", 16)},
        {"Consigne.ini", " 220 \r\n"},
        {"ConsSliderLCF.ini", " 130 \r\n 30 \r\n" + lines("0", 7)},
        {"NS.ini", "1.01\r\n0\r\n0\r\n1\r\n"},
        {"TypeFile.ini", lines("0", 17) + " \r\n" + lines("0", 11)},
        {"CocheSelect.ini", "1\r\n"},
        {"Coefficients2.ini",
         [] {
             std::string engine = lines("1", 5) + lines("0", 5) + "4\r\n2\r\n" + lines("0", 3);
             std::string all;
             for (int i = 0; i < 8; ++i) all += engine;
             return all;
         }()},
        {"StartHalogen.ini", "0\r\n"},
        {"Histo.txt", ""},
        {"ParamSt.ini", lines("0", 8) + "16\r\n" + lines("0", 9) +
                            "50\r\n20\r\n15\r\n3\r\n0\r\n50\r\n35\r\n70\r\n115\r\n25\r\n60\r\n0\r\n50\r\n15\r\n"},
        {"SHTConsigne.ini", "40\r\n"},
        {"SHTPCStatusHal.ini", "1\r\n" + lines("0", 10) + "1\r\n" + lines("0", 8)},
    };
    return files;
}

struct StartupTest : StationFixture {
    // Opens the main window; the start-up runs 100 ms later.
    LogForm& start(long long ms = 200) {
        LogForm& log = station().Log();
        log.show();
        advance(ms);
        return log;
    }
    void put(const std::string& name, const std::string& bytes) {
        fs::create_directories(programPath(name).parent_path());
        ASSERT_TRUE(writeFileAtomic(programPath(name), bytes));
    }
    void putFirstStartFiles() {
        for (const auto& [name, bytes] : firstStartFiles()) put(name, bytes);
    }
    // The start-up ran to its last step.
    void expectStartupEnded() {
        LogForm& log = st->Log();
        EXPECT_FALSE(log.Timer1.enabled());
        EXPECT_TRUE(log.Timer62.enabled());
        EXPECT_EQ(log.Label66.caption(), "Selected LE = 1");
        EXPECT_EQ(st->s.ParamMaxText[18], "180");
        EXPECT_TRUE(handlerErrors.empty()) << (handlerErrors.empty() ? "" : handlerErrors.front());
    }
    bool alarmWindowLoaded() const {
        return st->Halogen.loaded() || st->ControlLfcAlarm.loaded() || st->SHTPC.loaded() ||
               st->RefLevelTrigLFC3.loaded();
    }
};

// A folder, or a link to nothing, in the place of today's day bar of LE1
// or of LE1's tick file: both are said within the first second, each on its
// own line, and the start-up reaches its end.
struct StandingEntryTest : StartupTest, ::testing::WithParamInterface<bool> {};  // a link, else a folder

TEST_P(StandingEntryTest, WhatStandsInPlaceOfADayBarOrATickFileIsSaidAtTheStart) {
    errorsExpected = true;
    const bool link = GetParam();
    const fs::path nowhere = home / "gone";
    auto put = [&](const fs::path& p) {
        if (link)
            fs::create_symlink(nowhere, p);
        else
            fs::create_directories(p);
    };
    const std::string standing = link ? "a link to " + nowhere.string() + ", which does not exist" : "a folder";
    putFirstStartFiles();
    fs::create_directories(programPath("Images_Traces"));
    put(programPath("Images_Traces\\14.12.2026_02.bmp"));
    put(programPath("LE1CochesDatalog2.ini"));
    start(1500);
    expectStartupEnded();
    std::vector<std::string> logged;
    for (const std::string& line : splitLines(file(ErrorLogName))) logged.push_back(line.substr(20));
    EXPECT_EQ(logged, (std::vector<std::string>{
                          "| Log | StartupInitialiser | C:\\Station\\Images_Traces\\14.12.2026_02.bmp: " + standing +
                              " stands in place of the day bar's picture, " +
                              (link ? "none is loaded" : "the bar cannot be saved"),
                          "| Datalog2 | Timer4.Timer | LE1  Datalogger: C:\\Station\\LE1CochesDatalog2.ini: " +
                              standing + " stands in its place, its channels count as unticked"}));
    int listed = 0;
    for (const std::string& line : st->Log().List4.items())
        listed += line.find("14.12.2026_02.bmp") != std::string::npos ||
                  line.find("LE1CochesDatalog2.ini") != std::string::npos;
    EXPECT_EQ(listed, 2);
}

INSTANTIATE_TEST_SUITE_P(FolderAndLinkToNothing, StandingEntryTest, ::testing::Values(false, true));

TEST_F(StartupTest, FirstStartCreatesFoldersAndEveryFileWithItsDefaults) {
    LogForm& log = start();
    const SharedState& s = st->s;

    EXPECT_EQ(s.ProgramFolder, "C:\\Station");
    EXPECT_TRUE(fs::is_directory(programPath("Img")));
    EXPECT_TRUE(fs::is_directory(programPath("Images_Traces")));
    for (const auto& [name, bytes] : firstStartFiles()) {
        ASSERT_TRUE(fs::exists(programPath(name))) << name;
        EXPECT_EQ(file(name), bytes) << name;
    }
    EXPECT_FALSE(fs::exists(hostPath("C:\\WINDOWS\\system32\\Name.inc")));  // no defaults configured

    EXPECT_FALSE(alarmWindowLoaded());
    EXPECT_FALSE(log.Timer15.enabled());
    EXPECT_TRUE(st->DravoParameters.loaded());
    EXPECT_TRUE(st->SelectionStart.loaded());
    EXPECT_FALSE(st->SelectionStart().visible());
    EXPECT_EQ(st->SelectionStart().height(), 9105);

    EXPECT_EQ(log.caption(), "  Vorelt Light Engine Control (RS232)        (PC version 1.86)");
    EXPECT_EQ(log.width(), 13150);
    EXPECT_EQ(s.AccessMode, ServiceMode);
    EXPECT_EQ(s.SelectedLE, 1);
    EXPECT_EQ(s.StopAlarmCountdown, 20);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(s.PowerSetpoint[i], 50);
        EXPECT_EQ(log.Label15[i].caption(), "500");
    }
    EXPECT_TRUE(log.mnuScroll.checked());
    EXPECT_TRUE(log.mnuFunctions.visible());
    EXPECT_EQ(st->DravoParameters().Label59[40].caption(), "16");
    EXPECT_EQ(st->DravoParameters().Label61[18].caption(), "z1 Generator Start Delay                ");
    EXPECT_EQ(s.ErrorMessages[19], "LFC level too low");
    EXPECT_EQ(s.IoSlotTitles[27], "Frequency Tachy M   ");

    // The defaults of the new settings file are in the settings window too.
    SoftwareSettingsForm& settings = st->SoftwareSettings();
    EXPECT_EQ(settings.Text2.text(), "Quenterak");
    EXPECT_EQ(settings.VScroll1.value(), 255);
    EXPECT_TRUE(settings.Option1[6].value());
    EXPECT_EQ(s.ShtAlarmLE, 6);
    expectStartupEnded();
}

TEST_F(StartupTest, SecondStartLoadsTheAlarmWindowsAndLeavesTheFiles) {
    putFirstStartFiles();
    LogForm& log = start(120);  // just after the start-up

    // The LFC-3 dialog has the time texts as numbers until its own first tick.
    RefLevelTrigLFC3Form& lfc3 = st->RefLevelTrigLFC3();
    EXPECT_EQ(lfc3.Text3.text(), "8");
    EXPECT_EQ(lfc3.Text4.text(), "0");
    EXPECT_EQ(lfc3.Text5.text(), "21");
    EXPECT_EQ(lfc3.Text6.text(), "30");
    advance(100);
    EXPECT_EQ(lfc3.Text1.text(), "0");
    EXPECT_EQ(lfc3.Text3.text(), "08");
    EXPECT_EQ(lfc3.Text4.text(), "00");
    EXPECT_EQ(st->s.TestStartHour, "08");
    EXPECT_EQ(st->s.TestStopMinute, "30");

    ASSERT_TRUE(st->Halogen.loaded() && st->ControlLfcAlarm.loaded() && st->SHTPC.loaded() &&
                st->RefLevelTrigLFC3.loaded());
    for (Form* w : {static_cast<Form*>(st->Halogen.peek()), static_cast<Form*>(st->ControlLfcAlarm.peek()),
                    static_cast<Form*>(st->SHTPC.peek()), static_cast<Form*>(st->RefLevelTrigLFC3.peek())})
        EXPECT_FALSE(w->visible()) << w->name();
    EXPECT_TRUE(st->Halogen().alwaysOnTop());
    EXPECT_EQ(st->Halogen().VScroll1.value(), 220);
    EXPECT_EQ(st->ControlLfcAlarm().VScroll1[0].value(), 130);
    EXPECT_EQ(st->ControlLfcAlarm().VScroll1[1].value(), 30);
    SHTPCForm& sht = st->SHTPC();
    EXPECT_EQ(sht.VScroll1[0].value(), 40);
    for (int k = 0; k < 12; ++k) EXPECT_EQ(sht.stateItem(k).checked(), k == 0 || k == 11) << k;
    EXPECT_EQ(st->s.AlarmActiveLE, 0);
    EXPECT_TRUE(log.Timer15.enabled());

    for (const auto& [name, bytes] : firstStartFiles()) EXPECT_EQ(file(name), bytes) << name;
    expectStartupEnded();
}

// Each line read differs from the lines beside it, so that two lines taken
// in each other's place show.
TEST_F(StartupTest, AlarmStateFilesChooseTheWatchedEngine) {
    putFirstStartFiles();
    put("StatusHalogen.ini", lines("0\r\n1", 3) + lines("1\r\n0", 2) + lines("0", 8));
    put("SHTPCStatusHal.ini", lines("1\r\n0", 6) + lines("0", 8));
    start(120);  // before the QTH window's first tick watches its own highest ticked item
    HalogenForm& qth = st->Halogen();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(qth.engineItem(i).checked(), i % 2 == 1) << i;
    for (int k = 0; k < 4; ++k) EXPECT_EQ(qth.Check1[k].value(), 1 - k % 2) << k;
    SHTPCForm& sht = st->SHTPC();
    for (int k = 0; k < 12; ++k) EXPECT_EQ(sht.stateItem(k).checked(), k % 2 == 0) << k;
    // The QTH file chose LE6, the SHT file then LE5.
    EXPECT_EQ(st->s.AlarmActiveLE, 4);
    EXPECT_TRUE(sht.mnuSHTLE5.checked());
    expectStartupEnded();
}

// A later block replaces an earlier one; 0 and 255, the ends of a
// register's range, are taken like any value, with nothing said.
TEST_F(StartupTest, RegisterFileBlocksAndDefaults) {
    putFirstStartFiles();
    put("ParamSt.ini", lines("1", 32) + "255\r\n0\r\n" + lines("2", 29) + "9\r\n");
    start();
    DravoParametersForm& p = st->DravoParameters();
    EXPECT_EQ(p.Label59[32].caption(), "255");
    EXPECT_EQ(p.Label59[33].caption(), "0");
    EXPECT_EQ(p.Label59[34].caption(), "2");
    EXPECT_EQ(p.Label59[62].caption(), "2");
    EXPECT_EQ(p.Label59[63].caption(), "9");
    EXPECT_EQ(p.Label64.caption(), "");
    EXPECT_EQ(file(ErrorLogName).find("ParamSt.ini"), std::string::npos) << file(ErrorLogName);
    expectStartupEnded();
}

// The program folder as the start-up finds it: top-level entries of drive C:
// to create, the current directory, and the folder expected.
struct FolderCase {
    const char* name;
    std::vector<std::string> entries;
    std::string currentDir;
    std::string folder;
};

struct ProgramFolderTest : StartupTest, ::testing::WithParamInterface<FolderCase> {};

TEST_P(ProgramFolderTest, SettingsFilesGoToTheFolderTheRuleFinds) {
    const FolderCase& c = GetParam();
    fs::remove_all(driveCRoot() / "Station");
    for (const auto& e : c.entries) fs::create_directories(driveCRoot() / e);
    setCurrentDirectory(c.currentDir);
    start();

    EXPECT_EQ(st->s.ProgramFolder, c.folder);
    EXPECT_TRUE(fs::exists(hostPath(c.folder + "\\ConsignePW2.ini")));
    EXPECT_TRUE(fs::is_directory(hostPath(c.folder + "\\Images_Traces")));
    // Nothing is written into the deeper current directory.
    if (c.currentDir != c.folder && c.currentDir != "C:\\") {
        EXPECT_FALSE(fs::exists(hostPath(c.currentDir + "\\ConsignePW2.ini")));
    }
    expectStartupEnded();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramFolderTest,
    ::testing::Values(FolderCase{"DeeperCurrentDirectory", {"Bench/Station"}, "C:\\Bench\\Station", "C:\\Bench"},
                      FolderCase{"TwoCandidatesLaterListedWins", {"Stat", "Station/Bin"}, "C:\\Station\\Bin",
                                 "C:\\Station"},
                      FolderCase{"LetterCaseMustMatch", {"bench/x"}, "C:\\BENCH\\x", ""},
                      FolderCase{"RootOfTheDrive", {"Other"}, "C:\\", ""}),
    [](const auto& info) { return info.param.name; });

TEST_F(StartupTest, TodaysDayBarsAreLoadedUnderTodaysDate) {
    // LE2's bar of today: a run from pixel 100 to 200 in green, and a
    // schedule's line in red across the bar.
    QImage red(769, 25, QImage::Format_RGB32);
    red.fill(qRgb(0xE0, 0xE0, 0xE0));
    for (int y = 0; y < 25; ++y)
        for (int x = 100; x <= 200; ++x) red.setPixel(x, y, qRgb(0, 255, 0));
    for (int x = 0; x < 769; ++x) red.setPixel(x, 20, qRgb(255, 0, 0));
    QImage blue(769, 25, QImage::Format_RGB32);
    blue.fill(qRgb(0, 0, 255));
    fs::create_directories(programPath("Images_Traces"));
    ASSERT_TRUE(writeBmpFile(programPath("Images_Traces\\14.12.2026_03.bmp"), red));  // today, LE2
    ASSERT_TRUE(writeBmpFile(programPath("Images_Traces\\13.12.2026_02.bmp"), blue));  // yesterday, LE1
    ASSERT_TRUE(writeBmpFile(programPath("Images_Traces\\_04.bmp"), blue));            // no date
    put("Images_Traces\\14.12.2026_05.bmp", "BM damaged");                              // today, LE4
    errorsExpected = true;
    start();
    SelectionStartForm& sel = st->SelectionStart();
    // No row is Normal at start-up: LE2's bar keeps the day's run, not the
    // schedule it was saved with.
    EXPECT_EQ(sel.dayBar(1).point(150 * 15, 100), ColorRunning);
    EXPECT_EQ(sel.dayBar(1).point(300 * 15, 100), ColorBarIdle);
    EXPECT_EQ(sel.dayBar(1).point(300 * 15, 20 * 15), ColorBarIdle);
    EXPECT_EQ(sel.dayBar(0).point(100, 100), ColorBarIdle);
    EXPECT_EQ(sel.dayBar(2).point(100, 100), ColorBarIdle);
    EXPECT_EQ(sel.dayBar(3).point(100, 100), ColorBarIdle);
    expectStartupEnded();
    // The damaged bar is named in the error log; nothing else went wrong.
    EXPECT_EQ(file(ErrorLogName),
              "14/12/2026 08:00:00 | Log | StartupInitialiser | C:\\Station\\Images_Traces\\14.12.2026_05.bmp: "
              "not a picture the day bar can show\r\n");
    EXPECT_TRUE(handlerErrors.empty());
}

TEST_F(StartupTest, PasswordFileFromTheInstallationsConfiguration) {
    ASSERT_TRUE(writeFileAtomic(home / "station.conf", "# passwords\noperator_password=op, one\nservice_password=Serv1\n",
                                OwnerOnly));
    start();
    const fs::path p = hostPath("C:\\WINDOWS\\system32\\Name.inc");
    ASSERT_TRUE(fs::exists(p));
    EXPECT_EQ(readFileBytes(p).value_or(""), "\"op, one\"\r\n\"Serv1\"\r\n");
    struct stat info {};
    ASSERT_EQ(::stat(p.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    expectStartupEnded();
}

TEST_F(StartupTest, PasswordFileIsLeftAsItIsOrNotCreatedWithoutUsableDefaults) {
    // A quote cannot stand in the file's quoted lines: no defaults.
    ASSERT_TRUE(writeFileAtomic(home / "station.conf", "operator_password=a\"b\nservice_password=c\n", OwnerOnly));
    start();
    EXPECT_FALSE(fs::exists(hostPath("C:\\WINDOWS\\system32\\Name.inc")));
    st.reset();

    ASSERT_TRUE(writeFileAtomic(home / "station.conf", "operator_password=a\nservice_password=b\n", OwnerOnly));
    fs::create_directories(hostPath("C:\\WINDOWS\\system32"));
    ASSERT_TRUE(writeFileAtomic(hostPath("C:\\WINDOWS\\system32\\Name.inc"), "\"mine\"\r\n\"theirs\"\r\n", OwnerOnly));
    start();
    EXPECT_EQ(readFileBytes(hostPath("C:\\WINDOWS\\system32\\Name.inc")).value_or(""), "\"mine\"\r\n\"theirs\"\r\n");
}

// A damaged installation: what stands in place of a file is said once at the
// start and left as it is (a link is not replaced, a folder is not called
// missing), and a configuration that cannot be used gives no password file.
TEST_F(StartupTest, DamagedInstallationFilesAreSaidOnceAndLeftAsTheyAre) {
    errorsExpected = true;
    const std::string conf = (home / "station.conf").string();
    const std::string goodConf = "operator_password=op\nservice_password=svc\n";
    const fs::path nameInc = hostPath("C:\\WINDOWS\\system32\\Name.inc");
    const fs::path nowhere = home / "nowhere" / "gone.ini";
    enum class Put { Bytes, Link, Folder };
    struct Case {
        const char* name;
        fs::path where;      // what stands there
        Put put;
        std::string bytes;   // the configuration's, or the file's
        std::string logged;  // the one error-log line, after its date and time
    };
    const Case cases[] = {
        {"empty configuration", home / "station.conf", Put::Bytes, "",
         "| Log | StartupInitialiser | " + conf +
             " cannot be used: it is empty; no default password or access code is taken from it"},
        {"binary configuration", home / "station.conf", Put::Bytes, std::string("\x01\x02o\0p\0", 6) + goodConf,
         "| Log | StartupInitialiser | " + conf +
             " cannot be used: it holds bytes that are not text; no default password or access code is taken from it"},
        {"configuration in UTF-16", home / "station.conf", Put::Bytes, std::string("\xff\xfeo\0p\0", 6) + goodConf,
         "| Log | StartupInitialiser | " + conf +
             " cannot be used: it is written in UTF-16 (it begins with the bytes FF FE), which the station does not "
             "read: save it as plain text, in UTF-8; no default password or access code is taken from it"},
        {"configuration linked to nothing", home / "station.conf", Put::Link, "",
         "| Log | StartupInitialiser | " + conf + " cannot be used: it is a link to " + nowhere.string() +
             ", which does not exist; no default password or access code is taken from it"},
        {"password file linked to nothing", nameInc, Put::Link, goodConf,
         "| Log | StartupInitialiser | C:\\WINDOWS\\system32\\Name.inc: a link to " + nowhere.string() +
             ", which does not exist stands in its place, left as it is; no password file is made"},
        {"folder for the password file", nameInc, Put::Folder, goodConf,
         "| Log | StartupInitialiser | " + nameInc.string() +
             " is a folder, where the file that holds the passwords belongs: remove it"},
        {"settings file linked to nothing", programPath("ConsignePW2.ini"), Put::Link, goodConf,
         "| Log | StartupInitialiser | ConsignePW2.ini: a link to " + nowhere.string() +
             ", which does not exist stands in its place, left as it is; its defaults are kept"},
        {"folder for a settings file", programPath("Consigne.ini"), Put::Folder, goodConf,
         "| Log | StartupInitialiser | Consigne.ini: a folder stands in its place, left as it is; its defaults are "
         "kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        st.reset();
        fs::remove_all(programPath(""));
        fs::remove_all(hostPath("C:\\WINDOWS"));
        fs::remove(home / "station.conf");
        putFirstStartFiles();
        fs::remove(programPath("ConsignePW2.ini"));
        fs::remove(programPath("Consigne.ini"));
        fs::create_directories(nameInc.parent_path());
        if (c.where != home / "station.conf") {
            ASSERT_TRUE(writeFileAtomic(home / "station.conf", c.bytes, OwnerOnly));
        }
        if (c.put == Put::Link)
            fs::create_symlink(nowhere, c.where);
        else if (c.put == Put::Folder)
            fs::create_directories(c.where);
        else
            ASSERT_TRUE(writeFileAtomic(c.where, c.bytes, OwnerOnly));

        start();
        expectStartupEnded();
        std::vector<std::string> logged;
        for (const std::string& line : splitLines(file(ErrorLogName))) logged.push_back(line.substr(20));
        EXPECT_EQ(logged, std::vector<std::string>{c.logged});
        // Left as it was; no password file made from a configuration that
        // cannot be used.
        if (c.put == Put::Link) {
            EXPECT_TRUE(fs::is_symlink(fs::symlink_status(c.where)));
            EXPECT_FALSE(fs::exists(nowhere));
        }
        if (c.put == Put::Folder) {
            EXPECT_TRUE(fs::is_directory(c.where));
        }
        if (c.where == home / "station.conf") {
            EXPECT_FALSE(fs::exists(fs::symlink_status(nameInc)));
        }
        if (c.where == programPath("ConsignePW2.ini")) {
            EXPECT_EQ(st->s.PowerSetpoint[3], 50);
        }
    }
}

TEST_F(StartupTest, PasswordOptionLocksTheMenus) {
    putFirstStartFiles();
    std::string settings = firstStartFiles()[0].second;
    settings.replace(22 * 3, 1, "1");  // line 23
    put("Param4LogStart.ini", settings);
    LogForm& log = start(120);
    for (MenuItem* m : {&log.mnuSoftwareSettings, &log.mnuParameters, &log.mnuCodeError, &log.mnuHalogen,
                        &log.mnuTestMateriel, &log.mnuVdesParam, &log.mnuCoeff, &log.mnuhisto})
        EXPECT_FALSE(m->enabled()) << m->name();
    EXPECT_FALSE(log.CopiePWSlider.visible());
    EXPECT_FALSE(log.Picture6[0].visible());
    EXPECT_EQ(st->SoftwareSettings().Check18.value(), 1);
    EXPECT_EQ(st->s.RestartRequired, 0);  // ticked by the file, not by the user
}

// A settings window file that gives no start-up password option (damaged,
// or something else in its place) leaves the station without the login: one
// line says what is wrong with the file and that the station runs without
// the login, in the error list and once in the error log. A file that gives
// the option but is damaged further on has its one line of what is wrong; a
// file that gives the option, off, or none at all (a first start) says
// nothing. What the file holds is quoted byte for byte: garbage that reads
// as UTF-8 shows as \xHH.
TEST_F(StartupTest, ASettingsFileWithoutThePasswordOptionSaysOnceTheStationRunsWithoutTheLogin) {
    errorsExpected = true;
    using namespace std::string_literals;
    const std::string whole = firstStartFiles()[0].second;  // the option off
    enum class Put { Bytes, Folder, Link, LinkToFolder, Missing, Unreadable };
    struct Case {
        const char* name;
        Put put;
        std::string bytes;
        bool withoutLogin;
        std::string why;  // what the one line says of the file ("": no line)
    };
    std::vector<Case> cases = {
        {"empty", Put::Bytes, "", true, "50 items passed over (the first: Input past end of file)"},
        {"binary", Put::Bytes, "\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\x01"s, true,
         "50 items passed over (the first: Type mismatch: \"\\x89PNG\" is not a number)"},
        {"garbage that reads as UTF-8", Put::Bytes,
         "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC\xF0\x9F\x98\x80\r\n\xC2\x85\r\n", true,
         "50 items passed over (the first: Type mismatch: "
         "\"\\xC3\\xA9t\\xC3\\xA9 \\xE2\\x82\\xAC\\xF0\\x9F\\x98\\x80\" is not a number)"},
        {"cut short before the option", Put::Bytes, whole.substr(0, 20 * 3), true,
         "30 items passed over (the first: Input past end of file)"},
        {"the option's line damaged", Put::Bytes, whole.substr(0, 22 * 3) + "\xFF\xFE" + whole.substr(22 * 3 + 1), true,
         "an item passed over (Type mismatch: \"\\xFF\\xFE\" is not a number)"},
        {"the option's line neither 0 nor 1", Put::Bytes,
         whole.substr(0, 22 * 3) + "2" + whole.substr(22 * 3 + 1), true, "its line 23 is not 0 or 1"},
        {"a folder in its place", Put::Folder, "", true, "a folder stands in its place, left as it is"},
        {"a link to a folder in its place", Put::LinkToFolder, "", true, "a folder stands in its place, left as it is"},
        {"a link to nothing in its place", Put::Link, "", true,
         "a link to " + (home / "nowhere.ini").string() + ", which does not exist stands in its place, left as it is"},
        {"cut short after the option", Put::Bytes, whole.substr(0, 24 * 3), false, "items passed over"},
        {"whole, the option off", Put::Bytes, whole, false, ""},
        {"missing: a first start", Put::Missing, "", false, ""},
    };
    // Root reads every file.
    if (::geteuid() != 0) cases.push_back({"unreadable", Put::Unreadable, whole, true, "can't be read"});
    const std::string withoutLogin = "; the station runs without the login (its start-up password option is off)";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        st.reset();
        fs::remove_all(programPath(""));
        putFirstStartFiles();
        const fs::path path = programPath("Param4LogStart.ini");
        fs::remove(path);
        if (c.put == Put::Bytes || c.put == Put::Unreadable) put("Param4LogStart.ini", c.bytes);
        if (c.put == Put::Unreadable) fs::permissions(path, fs::perms::none);
        if (c.put == Put::Folder) fs::create_directories(path);
        if (c.put == Put::Link) fs::create_symlink(home / "nowhere.ini", path);
        if (c.put == Put::LinkToFolder) {
            fs::create_directories(home / "elsewhere");
            fs::create_symlink(home / "elsewhere", path);
        }

        LogForm& log = start(400);
        expectStartupEnded();
        EXPECT_EQ(st->s.AccessMode, ServiceMode);
        EXPECT_FALSE(log.Picture12.visible());
        std::vector<std::string> logged;
        for (const std::string& l : splitLines(file(ErrorLogName)))
            if (l.find("Param4LogStart.ini") != std::string::npos) logged.push_back(l);
        std::vector<std::string> listed;
        for (const std::string& l : log.List4.items())
            if (l.find("Param4LogStart.ini") != std::string::npos) listed.push_back(l);
        if (c.why.empty()) {
            EXPECT_TRUE(logged.empty()) << logged[0];
            EXPECT_TRUE(listed.empty());
        } else {
            ASSERT_EQ(logged.size(), 1u) << file(ErrorLogName);
            ASSERT_EQ(listed.size(), 1u);
            EXPECT_NE(logged[0].find(c.why), std::string::npos) << logged[0];
            const bool saysLogin = logged[0].size() > withoutLogin.size() &&
                                   logged[0].compare(logged[0].size() - withoutLogin.size(), std::string::npos,
                                                     withoutLogin) == 0;
            EXPECT_EQ(saysLogin, c.withoutLogin) << logged[0];
            if (c.withoutLogin) {
                const std::string said = "Param4LogStart.ini: " + c.why;
                EXPECT_NE(logged[0].find("| Log | StartupInitialiser | " + said), std::string::npos) << logged[0];
                EXPECT_EQ(listed[0].rfind(" Error in Log.StartupInitialiser: " + said, 0), 0u) << listed[0];
            }
            // Nothing from the file reaches the log but as printable ASCII.
            for (const char ch : logged[0]) EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << logged[0];
        }
        if (c.put == Put::Unreadable) fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    }
}

TEST_F(StartupTest, WithoutThePasswordOptionTheMenusStayAsDesigned) {
    LogForm& log = start(120);
    EXPECT_TRUE(log.mnuSoftwareSettings.enabled());
    EXPECT_TRUE(log.mnuhisto.enabled());
    EXPECT_TRUE(log.CopiePWSlider.visible());
}

// A damaged settings file: its name, its bytes, and what the start-up must
// have made of it (the bad items keep their defaults, the others are taken;
// unless the file is merely short where that is allowed, or holds what its
// own writer writes, what was passed over is written to the error log).
struct DamagedCase {
    std::string name;
    const char* file;
    std::string bytes;
    std::function<void(Station&)> check;
    bool logged = true;
    std::size_t logLines = 1;   // one line per reading of the file
    std::size_t listLines = 1;  // lines of the error list that name it
};
struct DamagedFileTest : StartupTest, ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFileTest, StartupReachesItsEndAndKeepsTheDefaultsOfBadItems) {
    const DamagedCase& c = GetParam();
    errorsExpected = true;
    putFirstStartFiles();
    put(c.file, c.bytes);
    start();
    expectStartupEnded();
    c.check(*st);
    EXPECT_EQ(file(c.file), c.bytes);  // never rewritten
    EXPECT_TRUE(handlerErrors.empty());

    // Every error-log line names the file, with the window and the routine
    // that read it; the error list has one line for it (the start-up clears
    // the list on its way, but not of its own reports); the history says
    // nothing of it: the error log is the one report.
    const std::vector<std::string> logLines = splitLines(file(ErrorLogName));
    std::size_t listed = 0;
    for (int k = 0; k < st->Log().List4.listCount(); ++k)
        if (st->Log().List4.list(k).find(c.file) != std::string::npos) ++listed;
    EXPECT_EQ(file("Histo.txt").find(c.file), std::string::npos) << file("Histo.txt");
    if (!c.logged) {
        EXPECT_EQ(logLines, std::vector<std::string>{});
        EXPECT_EQ(listed, 0);
        return;
    }
    EXPECT_EQ(logLines.size(), c.logLines) << file(ErrorLogName);
    const std::regex named("14/12/2026 08:00:00 \\| [A-Za-z0-9]+ \\| [A-Za-z0-9.]+ \\| " +
                           std::regex_replace(std::string(c.file), std::regex("\\."), "\\.") + ": .+");
    for (const std::string& line : logLines) EXPECT_TRUE(std::regex_match(line, named)) << line;
    EXPECT_EQ(listed, c.listLines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFileTest,
    ::testing::Values(
        DamagedCase{"Lfc2DashesAsTyped", "Level.LFC2b.ini", lines("---", 8) + lines("12", 8),
                    [](Station& st) {
                        EXPECT_EQ(st.s.CalText[0], "0");
                        EXPECT_EQ(st.s.CalReference[7], 12);
                    },
                    false},
        DamagedCase{"Lfc2ReferenceAbove255", "Level.LFC2b.ini", lines("5", 8) + "300\r\n" + lines("7", 7),
                    [](Station& st) {
                        EXPECT_EQ(st.s.CalText[3], "5");
                        EXPECT_EQ(st.s.CalReference[0], 0);
                        EXPECT_EQ(st.s.CalReference[1], 7);
                    }},
        DamagedCase{"Lfc2Short", "Level.LFC2b.ini", lines("5", 6),
                    [](Station& st) {
                        EXPECT_EQ(st.s.CalText[5], "5");
                        EXPECT_EQ(st.s.CalText[6], "0");
                        EXPECT_EQ(st.s.CalReference[0], 0);
                    }},
        DamagedCase{"SetpointsShort", "ConsignePW2.ini", " 60 \r\n 70 \r\n 80 \r\n",
                    [](Station& st) {
                        EXPECT_EQ(st.s.PowerSetpoint[2], 80);
                        EXPECT_EQ(st.s.PowerSetpoint[3], 50);
                        EXPECT_EQ(st.Log().VScroll1.value(), 60);
                        EXPECT_EQ(st.Log().Label15[1].caption(), "700");
                        EXPECT_EQ(st.Log().Label15[7].caption(), "500");
                    },
                    true, 1},
        DamagedCase{"SetpointNoNumber", "ConsignePW2.ini", "---\r\n" + lines(" 90 ", 7),
                    [](Station& st) {
                        EXPECT_EQ(st.s.PowerSetpoint[0], 50);
                        EXPECT_EQ(st.Log().Label15[0].caption(), "500");
                        EXPECT_EQ(st.s.PowerSetpoint[1], 90);
                    }},
        DamagedCase{"QthThresholdOutOfRange", "Consigne.ini", "300\r\n",
                    [](Station& st) {
                        ASSERT_TRUE(st.Halogen.loaded());
                        EXPECT_EQ(st.Halogen().VScroll1.value(), 1);
                    }},
        DamagedCase{"LfcLimitsDamaged", "ConsSliderLCF.ini", "abc\r\n 40 \r\n1\r\n2\r\nx\r\n",
                    [](Station& st) {
                        ControlLfcAlarmForm& w = st.ControlLfcAlarm();
                        EXPECT_EQ(w.VScroll1[0].value(), 130);
                        EXPECT_EQ(w.VScroll1[1].value(), 40);
                        EXPECT_EQ(w.Check1[0].value(), 1);
                        EXPECT_EQ(w.Check1[1].value(), 0);
                    },
                    true, 1},  // read by the window's load, then by the start-up: the same error, written once
        DamagedCase{"Lfc3Empty", "Level.LFC3b.ini", "",
                    [](Station& st) {
                        EXPECT_TRUE(st.RefLevelTrigLFC3.loaded());
                        EXPECT_EQ(st.s.Lfc3PairA[0], "0");
                    }},
        DamagedCase{"QthStateDamaged", "StatusHalogen.ini", "1\r\nx\r\n0\r\n0\r\n1\r\n0\r\n7\r\n",
                    [](Station& st) {
                        EXPECT_TRUE(st.Halogen().mnuLP1Active.checked());
                        EXPECT_FALSE(st.Halogen().mnuLP2Active.checked());
                        EXPECT_EQ(st.Halogen().Check1[0].value(), 0);
                        // The start-up took the SHT file's LE1 last; the QTH window's
                        // ticks since then watch its highest ticked item, LE5.
                        EXPECT_EQ(st.s.AlarmActiveLE, 4);
                    }},
        // Cut short before its line 23: no start-up password option, which
        // is said in the same line.
        DamagedCase{"SettingsShortAndOutOfRange", "Param4LogStart.ini", "1\r\n7\r\n1\r\n",
                    [](Station& st) {
                        SoftwareSettingsForm& w = st.SoftwareSettings();
                        EXPECT_EQ(w.Check1[0].value(), 1);
                        EXPECT_EQ(w.Check1[1].value(), 0);
                        EXPECT_EQ(w.Check1[2].value(), 1);
                        EXPECT_TRUE(w.Option1[6].value());
                        EXPECT_EQ(w.VScroll1.value(), 0);
                    }},
        DamagedCase{"RegistersShort", "ParamSt.ini", lines("9", 10),
                    [](Station& st) {
                        EXPECT_EQ(st.DravoParameters().Label59[41].caption(), "9");
                        EXPECT_EQ(st.DravoParameters().Label59[50].caption(), "50");
                        EXPECT_NE(readFileBytes(hostPath(st.s.ProgramFolder + "\\" + ErrorLogName))
                                      .value_or("")
                                      .find("ParamSt.ini: cut short, 10 of the 32 registers given (the others keep "
                                            "their defaults)\r\n"),
                                  std::string::npos);
                    }},
        // Many bad items: counted, said once with the first; the good block
        // after them is taken.
        DamagedCase{"RegistersManyBadItems", "ParamSt.ini", lines("x", 100000) + lines("7", 32),
                    [](Station& st) {
                        EXPECT_EQ(st.DravoParameters().Label59[32].caption(), "7");
                        EXPECT_EQ(st.DravoParameters().Label59[63].caption(), "7");
                        EXPECT_NE(readFileBytes(hostPath(st.s.ProgramFolder + "\\" + ErrorLogName))
                                      .value_or("")
                                      .find("ParamSt.ini: 100000 items passed over (the first: \"x\" is not a whole "
                                            "number from 0 to 255)\r\n"),
                                  std::string::npos);
                    }},
        DamagedCase{"RegistersEmpty", "ParamSt.ini", "\r\n",
                    [](Station& st) { EXPECT_EQ(st.DravoParameters().Label59[40].caption(), "16"); }},
        DamagedCase{"ShtReferenceNoNumber", "SHTConsigne.ini", "---\r\n",
                    [](Station& st) { EXPECT_EQ(st.SHTPC().VScroll1[0].value(), 130); }},
        DamagedCase{"CoefficientsShort", "Coefficients2.ini", "3\r\n",
                    [](Station& st) {
                        EXPECT_EQ(st.s.CoefficientTable(0, 0), "3");
                        EXPECT_EQ(st.s.CoefficientTable(10, 0), "4");
                    }},
        // Files the start-up only creates are read to say their damage.
        DamagedCase{"NsDamaged", "NS.ini", "1.01\r\nabc\r\n", [](Station&) {}},
        DamagedCase{"TypeFileBinary", "TypeFile.ini", std::string("\x00\x01\xff\xfe\r\n\x7f", 7), [](Station&) {}},
        DamagedCase{"PortFileDamaged", "ParamComx2.ini",
                    "\"3\"\r\n\"1\"\r\n\"15\"\r\n\"2\"\r\n\"1E+309\"\r\n" + lines("\"0\"", 11), [](Station&) {}},
        DamagedCase{"RegistersGarbage", "ParamSt.ini",
                    "abc\r\n300\r\n-1\r\n1E+309\r\n9\r\n" + lines("0", 3) + "&HFFFFFFFFF\r\n",
                    [](Station& st) {
                        DravoParametersForm& w = st.DravoParameters();
                        EXPECT_EQ(w.Label59[32].caption(), "0");
                        EXPECT_EQ(w.Label59[33].caption(), "0");
                        EXPECT_EQ(w.Label59[36].caption(), "9");
                        EXPECT_EQ(w.Label59[40].caption(), "16") << "a bad item leaves the register's default";
                    }}),
    [](const auto& info) { return info.param.name; });

// The bad numbers a damaged file brings, as the one item of the QTH
// threshold's file and as LE1's power setpoint: the item is said once and its
// target keeps its default.
std::vector<DamagedCase> badNumberCases() {
    std::vector<DamagedCase> cases;
    for (const BadNumber& bad : badNumbers()) {
        const std::string& item = bad.text;
        const std::string name = bad.name;
        // The report quotes the item as it read.
        auto quoted = [q = bad.quoted](Station& st) {
            const std::string log = readFileBytes(hostPath(st.s.ProgramFolder + "\\" + ErrorLogName)).value_or("");
            EXPECT_NE(log.find(q), std::string::npos) << log;
        };
        cases.push_back({std::string("QthThreshold") + name, "Consigne.ini", item + "\r\n", [quoted](Station& st) {
                             ASSERT_TRUE(st.Halogen.loaded());
                             EXPECT_EQ(st.Halogen().VScroll1.value(), 1);
                             quoted(st);
                         }});
        cases.push_back({std::string("PowerSetpoint") + name, "ConsignePW2.ini", item + "\r\n" + lines(" 90 ", 7),
                         [quoted](Station& st) {
                             EXPECT_EQ(st.s.PowerSetpoint[0], 50);
                             EXPECT_EQ(st.Log().Label15[0].caption(), "500");
                             EXPECT_EQ(st.s.PowerSetpoint[1], 90);
                             quoted(st);
                         }});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(BadNumbers, DamagedFileTest, ::testing::ValuesIn(badNumberCases()),
                         [](const auto& info) { return info.param.name; });

// A folder where a settings file should be: the start-up cannot create the
// file, says so once, and goes on with the file's defaults.
struct FolderInPlaceTest : StartupTest, ::testing::WithParamInterface<std::string> {};

TEST_P(FolderInPlaceTest, IsSaidOnceAndTheStartupGoesOn) {
    const std::string& name = GetParam();
    errorsExpected = true;
    putFirstStartFiles();
    fs::remove(programPath(name));
    fs::create_directories(programPath(name));
    start();
    expectStartupEnded();
    const std::vector<std::string> logLines = splitLines(file(ErrorLogName));
    ASSERT_FALSE(logLines.empty()) << name << " was never named";
    for (const std::string& line : logLines) EXPECT_NE(line.find(name), std::string::npos) << line;
    int listed = 0;
    for (int k = 0; k < st->Log().List4.listCount(); ++k)
        if (st->Log().List4.list(k).find(name) != std::string::npos) ++listed;
    // The settings window's file says in the same line that the station
    // runs without the login.
    EXPECT_EQ(listed, 1);
}

INSTANTIATE_TEST_SUITE_P(SettingsFiles, FolderInPlaceTest,
                         ::testing::ValuesIn([] {
                             std::vector<std::string> names;
                             for (const auto& [name, bytes] : firstStartFiles()) names.push_back(name);
                             return names;
                         }()),
                         [](const auto& info) {
                             std::string n = info.param;
                             for (char& c : n)
                                 if (c == '.') c = '_';
                             return n;
                         });

}  // namespace
}  // namespace le
