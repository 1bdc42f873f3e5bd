// What the start-up finds wrong with the installation is said once, where
// it is found, and not again when a window reads the same file after it:
// a damaged file of the LFC alarm window, a folder in place of the LFC-3
// reference file, a file or a link to nothing where a picture folder
// belongs, a log whose last line a killed station left cut short (said at
// one start only), a log the station appends to that it cannot read. The
// settings window's file is the program folder's own: the drive root's is
// read only by a station that runs at the root.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "common/appended_lines.h"
#include "common/error_log.h"
#include "common/history.h"
#include "platform/line_item_file.h"
#include "scheduler/ref_level_trig_lfc3_form.h"
#include "shell/log_form.h"
#include "shell/settings_files.h"
#include "shell/software_settings_form.h"
#include "station/outside_bytes.h"
#include "station/station_fixture.h"

namespace le {
namespace {

struct StartupSaidOnceTest : StationFixture {
    StartupSaidOnceTest() { errorsExpected = true; }
    void put(const fs::path& p, const std::string& bytes) {
        fs::create_directories(p.parent_path());
        ASSERT_TRUE(writeFileAtomic(p, bytes));
    }
    // The start-up, then three minutes of the run (the windows' own first
    // readings included); the counts of repeated errors are written out.
    void runThreeMinutes() {
        station().Log().show();
        advance(180000);
        FlushRepeatedErrors(*st, true);
    }
    // The lines of Errors.log that name `part`, without their date and time.
    std::vector<std::string> logged(const std::string& part) const {
        std::vector<std::string> out;
        for (const std::string& line : splitLines(file(ErrorLogName)))
            if (line.find(part) != std::string::npos) out.push_back(line.substr(20));
        return out;
    }
    std::size_t listed(const std::string& part) {
        std::size_t n = 0;
        for (const std::string& l : st->Log().List4.items()) n += l.find(part) != std::string::npos;
        return n;
    }
};

TEST_F(StartupSaidOnceTest, EachFaultOfTheInstallationIsSaidOnce) {
    const fs::path nowhere = home / "gone";
    struct Case {
        const char* name;
        std::function<void()> plant;
        std::string part;    // what names it in Errors.log
        std::string logged;  // its one line, after the date and time
        std::function<void(Station&)> alsoRead = nullptr;  // a later reading of the same file
    };
    const Case cases[] = {
        {"a damaged ConsSliderLCF.ini", [&] { put(programPath("ConsSliderLCF.ini"), "x\r\n 30 \r\n"); },
         "ConsSliderLCF.ini",
         "| ControlLfcAlarm | ApplyLfcSettings | ConsSliderLCF.ini: 8 items passed over (the first: Type mismatch: \"x\" is not a number)"},
        {"a folder in place of Level.LFC3b.ini", [&] { fs::create_directories(programPath("Level.LFC3b.ini")); },
         "Level.LFC3b.ini",
         "| Log | StartupInitialiser | Level.LFC3b.ini: a folder stands in its place, left as it is; its defaults "
         "are kept",
         [](Station& st) { st.RefLevelTrigLFC3(); }},
        {"a file in place of Img", [&] { put(programPath("Img"), "x"); }, "Img",
         "| Log | StartupInitialiser | C:\\Station\\Img: a file stands where the folder belongs; its pictures cannot "
         "be saved"},
        {"a link to nothing in place of Images_Traces",
         [&] { fs::create_symlink(nowhere, programPath("Images_Traces")); }, "Images_Traces",
         "| Log | StartupInitialiser | C:\\Station\\Images_Traces: a link to " + nowhere.string() +
             ", which does not exist stands where the folder belongs; its pictures cannot be saved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        st.reset();
        fs::remove_all(programPath(""));
        fs::create_directories(programPath(""));
        c.plant();
        station().Log().show();
        advance(1000);
        if (c.alsoRead) c.alsoRead(*st);
        advance(180000);
        FlushRepeatedErrors(*st, true);
        EXPECT_EQ(logged(c.part), std::vector<std::string>{c.logged});
        EXPECT_EQ(listed(c.part), 1u);
    }
}

// A log killed in the middle of an append: its cut last line is said at the
// next start, for Histo.txt and for the day file each engine wrote last
// (not an older day file, whole since).
TEST_F(StartupSaidOnceTest, ALastLineCutShortIsSaidAtTheStart) {
    put(programPath("Histo.txt"), "14/12/2026 07:00:00 LE1 start\r\n14/12/2026 07:0");
    put(programPath("Stat\\LE-1_13.12.2026.cvs"), "23:00:01,13/12/2026\r\n \r\n23:01:01,13/1");
    put(programPath("Stat\\LE-1_14.12.2026.cvs"), "07:00:01,14/12/2026\r\n \r\n07:01:01,14/1");
    put(programPath("Stat\\LE-2_14.12.2026.cvs"), "07:00:01,14/12/2026\r\n \r\n");
    fs::last_write_time(programPath("Stat\\LE-1_13.12.2026.cvs"),
                        fs::last_write_time(programPath("Stat\\LE-1_14.12.2026.cvs")) - std::chrono::hours(9));
    runThreeMinutes();
    const std::string said = ": its last line is cut short (the station ended while writing it); the next line "
                             "written starts on a line of its own";
    EXPECT_EQ(logged("cut short"), (std::vector<std::string>{
                                       "| Log | StartupInitialiser | C:\\Station\\Histo.txt" + said,
                                       "| Log | StartupInitialiser | C:\\Station\\Stat\\LE-1_14.12.2026.cvs" + said,
                                   }));
    EXPECT_EQ(listed("cut short"), 2u);
    // The file stays of use: the next line appended starts on its own line.
    AppendLine(*st, "C:\\Station\\Stat\\LE-1_14.12.2026.cvs", "08:03:01,14/12/2026\r\n", {"Test", "Append", "lines"});
    EXPECT_EQ(file("Stat\\LE-1_14.12.2026.cvs"),
              "07:00:01,14/12/2026\r\n \r\n07:01:01,14/1\r\n08:03:01,14/12/2026\r\n");
}

// A cut last line is said at one start only, not at every start until a
// line is appended: once said, it is ended with its line end (a lone CR
// with the LF it lacks), so that the file holds whole lines, the cut text a
// line of its own, and nothing of it is lost. The next line appended then
// follows it as any line does.
TEST_F(StartupSaidOnceTest, ACutLastLineIsSaidAtOneStartOnly) {
    const std::string history = "  07:00:00    14/12/2026    000    LE1  Starting LE \r\n"
                                "  07:10:00    14/12/2026    000    LE1  Sto";
    const std::string day = "07:00:01,14/12/2026\r\n \r\n07:01:01,14/12/2026,005\r";
    put(programPath("Histo.txt"), history);
    put(programPath("Stat\\LE-3_14.12.2026.cvs"), day);
    const std::string said = ": its last line is cut short (the station ended while writing it); the next line "
                             "written starts on a line of its own";
    const std::vector<std::string> once = {"| Log | StartupInitialiser | C:\\Station\\Histo.txt" + said,
                                           "| Log | StartupInitialiser | C:\\Station\\Stat\\LE-3_14.12.2026.cvs" + said};
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        st.reset();
        runThreeMinutes();
        EXPECT_EQ(logged("cut short"), once);
        EXPECT_EQ(listed("cut short"), start == 1 ? 2u : 0u);
        EXPECT_EQ(file("Histo.txt"), history + "\r\n");
        EXPECT_EQ(file("Stat\\LE-3_14.12.2026.cvs"), day + "\n");
    }
    st->s.HistoLine = "LE2  Starting LE ";
    WriteHisto(*st);
    const std::vector<std::string> lines = splitLines(file("Histo.txt"));
    ASSERT_EQ(lines.size(), 3u) << file("Histo.txt");
    EXPECT_EQ(lines[1], "  07:10:00    14/12/2026    000    LE1  Sto");
    EXPECT_NE(lines[2].find("000    LE2  Starting LE "), std::string::npos) << lines[2];
}

// A log the station appends to that it cannot read at the start (Histo.txt,
// Errors.log, the newest day file of an engine) is said then, once, naming
// the file and why, as a cut one is: not first when a line fails to go in.
// Root reads every file: a folder or a link in its place fails for it too.
TEST_F(StartupSaidOnceTest, ALogThatCannotBeReadIsSaidAtTheStart) {
    const fs::path nowhere = home / "gone";
    const std::string notWritten = "the lines the station appends to it cannot be written";
    struct Case {
        const char* name;
        std::string path;  // the log, in the program folder
        std::function<void(const fs::path&)> plant;
        std::string why;
        std::string then;
    };
    std::vector<Case> cases = {
        {"a folder in place of Histo.txt", "Histo.txt", [](const fs::path& p) { fs::create_directories(p); },
         "a folder stands in its place", notWritten},
        {"a link to nothing in place of Histo.txt", "Histo.txt",
         [&](const fs::path& p) { fs::create_symlink(nowhere, p); },
         "a link to " + nowhere.string() + ", which does not exist stands in its place", notWritten},
        {"a folder in place of Errors.log", ErrorLogName, [](const fs::path& p) { fs::create_directories(p); },
         "a folder stands in its place", notWritten},
        {"a folder as LE2's newest day file", "Stat\\LE-2_14.12.2026.cvs",
         [](const fs::path& p) { fs::create_directories(p); }, "a folder stands in its place", notWritten},
        {"a link to nothing as LE2's newest day file", "Stat\\LE-2_14.12.2026.cvs",
         [&](const fs::path& p) { fs::create_symlink(nowhere, p); },
         "a link to " + nowhere.string() + ", which does not exist stands in its place", notWritten},
        {"a link to itself in place of Histo.txt", "Histo.txt", [](const fs::path& p) { fs::create_symlink(p, p); },
         "Too many levels of symbolic links", notWritten},
    };
    if (::geteuid() != 0) {
        cases.push_back({"Histo.txt that may be neither read nor written", "Histo.txt",
                         [](const fs::path& p) {
                             ASSERT_TRUE(writeFileAtomic(p, "  07:00:00    14/12/2026    000    LE1  Starting LE \r\n"));
                             fs::permissions(p, fs::perms::none);
                         },
                         "Permission denied", notWritten});
        cases.push_back({"LE2's newest day file that may be written but not read", "Stat\\LE-2_14.12.2026.cvs",
                         [](const fs::path& p) {
                             ASSERT_TRUE(writeFileAtomic(p, "07:00:01,14/12/2026\r\n \r\n"));
                             fs::permissions(p, fs::perms::owner_write);
                         },
                         "Permission denied", "its last line cannot be checked; lines are appended to it all the same"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        st.reset();
        fs::remove_all(programPath(""));
        fs::create_directories(programPath("Stat"));
        // An older day file of LE2, whole: not the one it appends to now.
        put(programPath("Stat\\LE-2_13.12.2026.cvs"), "07:00:01,13/12/2026\r\n \r\n");
        fs::last_write_time(programPath("Stat\\LE-2_13.12.2026.cvs"),
                            fs::file_time_type::clock::now() - std::chrono::hours(24));
        c.plant(programPath(c.path));
        testing::internal::CaptureStderr();
        runThreeMinutes();
        const std::string onStderr = testing::internal::GetCapturedStderr();
        const std::string line =
            "C:\\Station\\" + c.path + " cannot be read (" + c.why + "): " + c.then;
        // In the error list once; in Errors.log once when it takes lines,
        // else on standard error.
        std::vector<std::string> list;
        for (const std::string& l : st->Log().List4.items())
            if (l.find("cannot be read") != std::string::npos) list.push_back(l);
        EXPECT_EQ(list, std::vector<std::string>{" Error in Log.StartupInitialiser: " + line});
        if (c.path == ErrorLogName)
            EXPECT_NE(onStderr.find(line), std::string::npos) << onStderr;
        else
            EXPECT_EQ(logged(c.path), std::vector<std::string>{"| Log | StartupInitialiser | " + line});
        std::error_code ec;  // a file made unreadable can be removed again
        fs::permissions(programPath(c.path), fs::perms::owner_all, fs::perm_options::add, ec);
    }
}

// Errors.log itself cut by a kill: its cut line is said also when the
// start-up has other things to say first (the leftover of a save that was
// interrupted, a file in place of a picture folder), and with a cut
// Histo.txt, whose line comes first. Looked at once more after those lines
// went in, the log would read whole.
TEST_F(StartupSaidOnceTest, ACutErrorLogIsSaidThoughOtherLinesComeFirst) {
    const std::string said = ": its last line is cut short (the station ended while writing it); the next line "
                             "written starts on a line of its own";
    const std::string cutLine = "14/12/2026 07:59:59 | Log | Timer3.Timer | Subscr";
    struct Case {
        const char* name;
        std::function<void()> plant;
        std::vector<std::string> cut;  // the logs said cut, in order
    };
    const Case cases[] = {
        {"a leftover of a save", [&] { put(programPath(".Histo.txt.tmp-Ab12Cd"), "half a save"); },
         {"C:\\Station\\Errors.log"}},
        {"a file in place of Img", [&] { put(programPath("Img"), "x"); }, {"C:\\Station\\Errors.log"}},
        {"a cut history too", [&] { put(programPath("Histo.txt"), "  07:00:00    14/12/2026    000    LE1  Sta"); },
         {"C:\\Station\\Histo.txt", "C:\\Station\\Errors.log"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        st.reset();
        fs::remove_all(programPath(""));
        fs::create_directories(programPath(""));
        put(programPath(ErrorLogName),
            "14/12/2026 07:59:58 | Log | Timer3.Timer | Subscript out of range\r\n" + cutLine);
        c.plant();
        runThreeMinutes();
        std::vector<std::string> expected;
        for (const std::string& path : c.cut) expected.push_back("| Log | StartupInitialiser | " + path + said);
        EXPECT_EQ(logged("cut short"), expected);
        EXPECT_EQ(listed("cut short"), c.cut.size());
        // The cut line stays as it was, and the next one starts on its own.
        const std::vector<std::string> lines = splitLines(file(ErrorLogName));
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[1], cutLine);
        EXPECT_EQ(lines[2].substr(0, 11), "14/12/2026 ");
    }
}

// The newest day file of an engine cut short is named in the log and the
// list with every byte of its name that is not printable ASCII as \xHH.
TEST_F(StartupSaidOnceTest, ACutDayFileIsNamedWithOutsideBytesAsHex) {
    const std::vector<OutsideBytes>& cases = outsideBytes();
    for (std::size_t k = 0; k < cases.size(); ++k)
        put(hostPath("C:\\Station\\Stat\\") / ("LE-" + std::to_string(k + 1) + "_" + cases[k].bytes + ".cvs"),
            "07:00:01,14/12/2026\r\n \r\n07:01:01,14/1");
    runThreeMinutes();
    std::vector<std::string> inLog, inList;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const std::string said = "C:\\Station\\Stat\\LE-" + std::to_string(k + 1) + "_" + cases[k].written +
                                 ".cvs: its last line is cut short (the station ended while writing it); the next "
                                 "line written starts on a line of its own";
        inLog.push_back("| Log | StartupInitialiser | " + said);
        inList.push_back(" Error in Log.StartupInitialiser: " + said);
    }
    EXPECT_EQ(logged("cut short"), inLog);
    std::vector<std::string> list;
    for (const std::string& l : st->Log().List4.items())
        if (l.find("cut short") != std::string::npos) list.push_back(l);
    EXPECT_EQ(list, inList);
}

// Started in C:\Station, the station reads its own Param4LogStart.ini: a
// damaged one at the drive root is not its own and is neither read nor
// said. Started at the root, that file is its own: read, and said once.
TEST_F(StartupSaidOnceTest, TheSettingsWindowReadsTheProgramFoldersOwnFile) {
    std::string own = defaultParamLogStartBytes();
    own[0] = '1';  // line 1: Check1(0) ticked
    put(programPath("Param4LogStart.ini"), own);
    put(hostPath("C:\\Param4LogStart.ini"), "x\r\n");
    runThreeMinutes();
    EXPECT_EQ(st->SoftwareSettings().Check1[0].value(), 1);
    EXPECT_EQ(logged("Param4LogStart.ini"), std::vector<std::string>{});

    st.reset();
    setCurrentDirectory("C:\\");
    // A station at the root has no folder for Errors.log: its errors go to
    // standard error.
    testing::internal::CaptureStderr();
    runThreeMinutes();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(st->s.ProgramFolder, "");
    std::size_t times = 0;
    for (std::size_t at = said.find("Param4LogStart.ini: 50 items passed over"); at != std::string::npos;
         at = said.find("Param4LogStart.ini: 50 items passed over", at + 1))
        ++times;
    EXPECT_EQ(times, 1u) << said;
    EXPECT_EQ(said.find("repeated"), std::string::npos) << said;
}

}  // namespace
}  // namespace le
