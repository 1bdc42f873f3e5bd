#include "platform/paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/temp_drive_fixture.h"

namespace le {
namespace {

using PathsTest = TempDriveTest;

TEST_F(PathsTest, DriveCLiesInTheStationHomeAndIsCreated) {
    EXPECT_EQ(root_, home_ / "drive_c");
    EXPECT_TRUE(fs::is_directory(root_));

    setDriveCRoot(home_ / "elsewhere");
    EXPECT_EQ(driveCRoot(), home_ / "elsewhere");
    EXPECT_TRUE(fs::is_directory(home_ / "elsewhere"));
}

TEST_F(PathsTest, WindowsPathsMapIntoDriveC) {
    setCurrentDirectory("C:\\Station\\Bin");
    struct Case {
        const char* win;
        fs::path host;  // relative to drive C:; "-" = no host path
    } cases[] = {
        {"C:\\Station\\Param.ini", "Station/Param.ini"},
        {"c:\\Station\\Param.ini", "Station/Param.ini"},
        {"C:\\STATION\\Param.INI", "STATION/Param.INI"},  // letter case kept
        {"\\WINDOWS\\system32\\Name.inc", "WINDOWS/system32/Name.inc"},
        {"\\Param.ini", "Param.ini"},  // empty program folder: root of the drive
        {"Img\\LE1-0000.bmp", "Station/Bin/Img/LE1-0000.bmp"},
        {"C:name.txt", "Station/Bin/name.txt"},
        {"C:/A//B/./c", "A/B/c"},
        {"C:\\Station\\..\\Other", "Other"},
        {"C:\\..\\..\\etc\\passwd", "etc/passwd"},  // never above the drive
        {"..\\..\\..\\x", "x"},
        {"C:\\", ""},
        {"D:\\Station\\Param.ini", "-"},
        {"\\\\server\\share\\x", "-"},
    };
    for (const auto& c : cases) {
        fs::path want = c.host == "-" ? fs::path() : (c.host.empty() ? root_ : root_ / c.host);
        EXPECT_EQ(hostPath(c.win), want) << c.win;
    }
}

TEST_F(PathsTest, CurrentDirectoryFollowsTheProcessInsideDriveC) {
    fs::current_path(mkdirs("Bench/Station"));
    EXPECT_EQ(currentDirectory(), "C:\\Bench\\Station");
    fs::current_path(root_);
    EXPECT_EQ(currentDirectory(), "C:\\");
    fs::current_path(home_);  // outside drive C:
    EXPECT_EQ(currentDirectory(), "C:\\");

    setCurrentDirectory("C:\\Given");
    EXPECT_EQ(currentDirectory(), "C:\\Given");
    setCurrentDirectory("");
    EXPECT_EQ(currentDirectory(), "C:\\");
}

TEST(ProgramFolderRule, LastListedPrefixWins) {
    using V = std::vector<std::string>;
    struct Case {
        V entries;
        const char* cwd;
        const char* folder;
    } cases[] = {
        {{"Bench", "WINDOWS"}, "C:\\Bench\\Station", "C:\\Bench"},  // never deeper than the first level
        {{"Stat", "Station"}, "C:\\Station\\Bin", "C:\\Station"},
        {{"Station", "Stat"}, "C:\\Station\\Bin", "C:\\Stat"},  // a plain prefix test
        {{"station"}, "C:\\Station", ""},                       // letter case must match
        {{"Station"}, "c:\\Station", ""},
        {{"Station"}, "D:\\Station", ""},
        {{"Station", "WINDOWS"}, "C:\\", ""},
        {{"Station"}, "C:\\Station", "C:\\Station"},
        {{}, "C:\\Station", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(programFolderRule(c.entries, c.cwd), c.folder) << c.cwd;
}

TEST_F(PathsTest, ProgramFolderFromTheListingOfDriveC) {
    mkdirs("Station/Bin");
    mkdirs("Stat");
    mkdirs("beta");
    mkdirs(".hidden");
    std::ofstream(root_ / "Autoexec.bat") << "x";
    // Sorted without letter case (a plain sort would put the capitals first).
    EXPECT_EQ(listDriveCEntries(), (std::vector<std::string>{"Autoexec.bat", "beta", "Stat", "Station"}));

    setCurrentDirectory("C:\\Station\\Bin");
    EXPECT_EQ(findProgramFolder(), "C:\\Station");
    setCurrentDirectory("C:\\");
    EXPECT_EQ(findProgramFolder(), "");
}

TEST_F(PathsTest, FoldersAndFileListings) {
    EXPECT_TRUE(makeDir("C:\\Station"));
    EXPECT_FALSE(makeDir("C:\\Station"));          // already there
    EXPECT_FALSE(makeDir("C:\\No\\Such\\Folder"));  // parent missing
    EXPECT_TRUE(dirExists("C:\\Station"));
    EXPECT_FALSE(fileExists("C:\\Station"));
    EXPECT_FALSE(dirExists("D:\\"));

    for (const char* name : {"le-2_x.CVS", "LE-1_01.02.2024.cvs", "b.txt", "README", ".hidden.cvs"})
        std::ofstream(root_ / "Station" / name) << "x";
    fs::create_directory(root_ / "Station" / "sub.cvs");
    EXPECT_TRUE(fileExists("C:\\Station\\b.txt"));
    EXPECT_FALSE(fileExists("C:\\Station\\B.txt"));  // no letter-case folding on the host

    EXPECT_EQ(listFiles("C:\\Station", "*.cvs"), (std::vector<std::string>{"LE-1_01.02.2024.cvs", "le-2_x.CVS"}));
    EXPECT_EQ(listFiles("C:\\Station", "?.TXT"), (std::vector<std::string>{"b.txt"}));
    EXPECT_EQ(listFiles("C:\\Station", "*.*"),
              (std::vector<std::string>{"b.txt", "LE-1_01.02.2024.cvs", "le-2_x.CVS", "README"}));
    EXPECT_TRUE(listFiles("C:\\Missing", "*.*").empty());
}

TEST_F(PathsTest, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporary) {
    fs::path f = mkdirs("Station") / "Param.ini";
    ASSERT_TRUE(writeFileAtomic(f, "a long first content\r\n"));
    ASSERT_TRUE(writeFileAtomic(f, "short\r\n"));
    EXPECT_EQ(readFileBytes(f), "short\r\n");
    EXPECT_EQ(rawNames(f.parent_path()), (std::vector<std::string>{"Param.ini"}));

    // A write that cannot be completed reports failure and cleans up.
    fs::create_directories(root_ / "Station" / "Busy" / "inner");
    EXPECT_FALSE(writeFileAtomic(root_ / "Station" / "Busy", "x"));
    EXPECT_TRUE(fs::is_directory(root_ / "Station" / "Busy" / "inner"));
    EXPECT_EQ(rawNames(f.parent_path()), (std::vector<std::string>{"Busy", "Param.ini"}));
    EXPECT_FALSE(writeFileAtomic(root_ / "Nowhere" / "x.ini", "x"));
    EXPECT_EQ(readFileBytes(root_ / "Nowhere" / "x.ini"), std::nullopt);
}

TEST_F(PathsTest, LeftoversOfInterruptedWritesAreRemovedAndNothingElse) {
    const fs::path dir = mkdirs("Station");
    const std::vector<std::string> leftovers = {".Param.ini.tmp-a1B2c3", ".Histo.txt.tmp-ZZZZZZ", "..x.tmp-000000"};
    const std::vector<std::string> kept = {"Param.ini",             ".Param.ini.tmp-abc12",  ".Param.ini.tmp-abc12!",
                                           "Param.ini.tmp-abc123",  ".tmp-abc123",           ".Param.ini.tmp-abc1234",
                                           ".Param.ini.TMP-abc123", ".Param.ini.tmp-abc123.bak"};
    for (const auto& n : leftovers) ASSERT_TRUE(writeFileAtomic(dir / n, "x"));
    for (const auto& n : kept) ASSERT_TRUE(writeFileAtomic(dir / n, "x"));
    fs::create_directories(dir / ".Dir.tmp-abc123");                   // a folder
    fs::create_symlink(dir / "Param.ini", dir / ".Link.tmp-abc123");   // a link
    ASSERT_TRUE(writeFileAtomic(mkdirs("Station/Img") / ".a.bmp.tmp-abc123", "x"));  // a sub-folder

    std::vector<fs::path> removed = removeLeftoverTempFiles(dir);
    std::sort(removed.begin(), removed.end());
    std::vector<fs::path> expected;
    for (const auto& n : leftovers) expected.push_back(dir / n);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(removed, expected);
    std::vector<std::string> left = kept;
    for (const char* n : {".Dir.tmp-abc123", ".Link.tmp-abc123", "Img"}) left.push_back(n);
    std::sort(left.begin(), left.end());
    EXPECT_EQ(rawNames(dir), left);
    EXPECT_TRUE(fs::exists(dir / "Img" / ".a.bmp.tmp-abc123"));
    EXPECT_TRUE(removeLeftoverTempFiles(root_ / "Missing").empty());
}

TEST_F(PathsTest, SecretFilesAreOwnerOnlyAndStaySoWhenRewritten) {
    fs::path f = mkdirs("WINDOWS/system32") / "Name.inc";
    ASSERT_TRUE(writeFileAtomic(f, "\"a\"\r\n", fs::perms::owner_read | fs::perms::owner_write));
    auto mode = [&] {
        struct stat st {};
        ::stat(f.c_str(), &st);
        return st.st_mode & 07777;
    };
    EXPECT_EQ(mode(), 0600u);
    ASSERT_TRUE(writeFileAtomic(f, "\"b\"\r\n"));
    EXPECT_EQ(mode(), 0600u);
}

TEST_F(PathsTest, AppendAddsToTheEnd) {
    fs::path f = root_ / "Histo.txt";
    EXPECT_TRUE(appendFileBytes(f, "one\r\n"));
    EXPECT_TRUE(appendFileBytes(f, "two\r\n"));
    EXPECT_EQ(readFileBytes(f), "one\r\ntwo\r\n");
    EXPECT_TRUE(removeFile(f));
    EXPECT_FALSE(removeFile(f));
}

// A disk that fills up (the write-space limit of this layer, which every
// write goes through): an append is whole or absent, whatever byte the disk
// stops at; once space is back appends go on after the last whole line; a
// whole-file save leaves the old file whole. Generated cases with a fixed
// seed; the rule is checked after every write.
TEST_F(PathsTest, OnAFillingDiskAppendsAreWholeOrAbsentAndSavesKeepTheOldFile) {
    struct SpaceBack {
        ~SpaceBack() { setWriteSpaceLimit(std::nullopt); }
    } spaceBack;
    const fs::path log = root_ / "Histo.txt";
    const fs::path ini = root_ / "Param.ini";
    std::uint32_t seed = 47;
    auto next = [&seed](std::uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    for (int run = 0; run < 200; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        ASSERT_TRUE(writeFileAtomic(log, ""));
        ASSERT_TRUE(writeFileAtomic(ini, "old settings\r\n"));
        std::string expected;
        int line = 0;
        auto lineText = [&](int k) { return "  line " + std::to_string(k) + std::string(next(60), 'x') + "\r\n"; };
        setWriteSpaceLimit(next(400));
        bool full = false;
        for (int k = 0; k < 12; ++k) {
            const std::string text = lineText(line++);
            const bool taken = appendFileBytes(log, text);
            if (taken) {
                EXPECT_FALSE(full) << "a line after a refused one";  // nothing gets freed meanwhile
                expected += text;
            } else {
                full = true;
                EXPECT_EQ(lastFileError(), "No space left on device");
            }
            ASSERT_EQ(readFileBytes(log), expected);
        }
        const bool saved = writeFileAtomic(ini, "new settings\r\n");
        EXPECT_EQ(readFileBytes(ini), saved ? "new settings\r\n" : "old settings\r\n");
        EXPECT_EQ(rawNames(root_), (std::vector<std::string>{"Histo.txt", "Param.ini"}));  // no temporary left
        // A log the full disk did not let begin is not left behind empty.
        setWriteSpaceLimit(0);
        EXPECT_FALSE(appendFileBytes(root_ / "Errors.log", "x\r\n"));
        EXPECT_FALSE(fs::exists(root_ / "Errors.log"));
        setWriteSpaceLimit(std::nullopt);
        const std::string after = lineText(line++);
        ASSERT_TRUE(appendFileBytes(log, after));
        EXPECT_EQ(readFileBytes(log), expected + after);
    }
}

// A last line left without its end (a crash in the middle of a write of an
// older program) never runs on into the next line appended; a failure says
// why.
TEST_F(PathsTest, AnAppendNeverContinuesACutLastLine) {
    const fs::path f = root_ / "Histo.txt";
    ASSERT_TRUE(writeFileAtomic(f, "  08:00:00    14/12/2026    000    LE1  Sta"));
    ASSERT_TRUE(appendFileBytes(f, "  08:00:05    14/12/2026    000    LE2  Starting LE \r\n"));
    EXPECT_EQ(readFileBytes(f), "  08:00:00    14/12/2026    000    LE1  Sta\r\n"
                                "  08:00:05    14/12/2026    000    LE2  Starting LE \r\n");
    fs::create_directories(root_ / "Folder");
    EXPECT_FALSE(appendFileBytes(root_ / "Folder", "x\r\n"));
    EXPECT_EQ(lastFileError(), "Is a directory");
    EXPECT_FALSE(writeFileAtomic(root_ / "Folder", "x"));
    EXPECT_EQ(lastFileError(), "Is a directory");
}

// What the start finds at the end of a log: whole (or missing, or empty),
// cut, or unreadable with why, whatever stands in the log's place (a pipe
// is looked at without waiting on it). A cut line is ended with the line
// end it lacks, and only it: the file then reads whole.
TEST_F(PathsTest, TheEndOfALogAndACutLineEnded) {
    using State = LogEnd::State;
    const fs::path f = root_ / "Histo.txt";
    struct Case {
        const char* name;
        std::function<void()> plant;  // nothing: the log missing
        State state;
        std::string why;
        std::string ended;  // the bytes after endCutLastLine
    };
    const auto bytes = [&](std::string b) { return [&f, b] { ASSERT_TRUE(writeFileAtomic(f, b)); }; };
    std::vector<Case> cases = {
        {"missing", [] {}, State::Whole, "", ""},
        {"empty", bytes(""), State::Whole, "", ""},
        {"whole", bytes("a\r\nb\r\n"), State::Whole, "", "a\r\nb\r\n"},
        {"ended by a lone LF", bytes("a\n"), State::Whole, "", "a\n"},
        {"cut", bytes("a\r\nb"), State::Cut, "", "a\r\nb\r\n"},
        {"cut inside its line end", bytes("a\r\nb\r"), State::Cut, "", "a\r\nb\r\n"},
        {"a folder", [&] { fs::create_directories(f); }, State::Unreadable, "a folder stands in its place", ""},
        {"a link to a folder",
         [&] {
             fs::create_directories(root_ / "Elsewhere");
             fs::create_symlink(root_ / "Elsewhere", f);
         },
         State::Unreadable, "a folder stands in its place", ""},
        {"a link to nothing", [&] { fs::create_symlink(root_ / "gone", f); }, State::Unreadable,
         "a link to " + (root_ / "gone").string() + ", which does not exist stands in its place", ""},
        {"a link to itself", [&] { fs::create_symlink(f, f); }, State::Unreadable,
         "Too many levels of symbolic links", ""},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, State::Unreadable,
         "something that is not a file stands in its place", ""},
    };
    // Root reads every file.
    if (::geteuid() != 0)
        cases.push_back({"a file that may not be read",
                         [&] {
                             ASSERT_TRUE(writeFileAtomic(f, "a\r\nb"));
                             fs::permissions(f, fs::perms::owner_write);
                         },
                         State::Unreadable, "Permission denied", ""});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root_);
        fs::create_directories(root_);
        c.plant();
        const LogEnd end = logEnd(f);
        EXPECT_EQ(end.state, c.state);
        EXPECT_EQ(end.why, c.why);
        EXPECT_EQ(end.takesLines, std::string(c.name) == "a file that may not be read");
        if (c.state == State::Unreadable) continue;
        EXPECT_TRUE(endCutLastLine(f));
        EXPECT_EQ(readFileBytes(f).value_or(""), c.ended);
        EXPECT_EQ(logEnd(f).state, State::Whole);
        EXPECT_FALSE(fs::exists(f) && c.name == std::string("missing")) << "nothing made";
    }
    // A disk that does not take the line end leaves the line as it was.
    fs::remove(f);
    ASSERT_TRUE(writeFileAtomic(f, "a\r\nb"));
    setWriteSpaceLimit(1);
    EXPECT_FALSE(endCutLastLine(f));
    setWriteSpaceLimit(std::nullopt);
    EXPECT_EQ(readFileBytes(f), "a\r\nb");
    EXPECT_EQ(logEnd(f).state, State::Cut);
}

TEST_F(PathsTest, ComPortDevices) {
    EXPECT_EQ(comPortDevice(0), "");
    EXPECT_EQ(comPortDevice(15), "");
    EXPECT_EQ(comPortDevice(1), "/dev/ttyS0");
    EXPECT_EQ(comPortDevice(14), "/dev/ttyS13");
    fs::create_directories(home_ / "ports");
    fs::create_symlink("/dev/pts/7", home_ / "ports" / "COM3");  // need not exist yet
    EXPECT_EQ(comPortDevice(3), (home_ / "ports" / "COM3").string());
    EXPECT_EQ(comPortDevice(4), "/dev/ttyS3");
}

}  // namespace
}  // namespace le
