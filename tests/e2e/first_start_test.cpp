// The program as a new user starts it: an empty station home, no display.
// The main window opens, the start-up leaves its folders and settings files
// on drive C:, and the program ends by itself.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What a run of the program gave: how it ended and what it printed.
struct ProgramRun {
    bool exited = false;  // else ended by a signal
    int code = -1;        // the exit status, or the signal
    std::string out, err;
};

// Runs le-station with the arguments, in `home` as LE_STATION_HOME (when
// given, started in `folder` or else there), its display environment as
// given: DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM unset unless
// `platform` or `display` names one; then the variables of `env` set. Waits
// for its end.
ProgramRun runStation(const std::vector<std::string>& args, const fs::path& home = {}, const char* platform = nullptr,
                      const fs::path& folder = {}, const char* display = nullptr,
                      const std::vector<std::pair<std::string, std::string>>& env = {}) {
    const char* buildDir = std::getenv("LE_STATION_BUILD_DIR");
    const std::string program = std::string(buildDir ? buildDir : ".") + "/app/le-station";
    std::string outName = (fs::temp_directory_path() / "le-station-out-XXXXXX").string();
    std::string errName = (fs::temp_directory_path() / "le-station-err-XXXXXX").string();
    const int out = ::mkstemp(outName.data());
    const int err = ::mkstemp(errName.data());
    ProgramRun run;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("QT_QPA_PLATFORM");
        if (platform) ::setenv("QT_QPA_PLATFORM", platform, 1);
        if (display) ::setenv("DISPLAY", display, 1);
        if (!home.empty()) {
            ::setenv("LE_STATION_HOME", home.c_str(), 1);
            if (::chdir((folder.empty() ? home : folder).c_str()) != 0) ::_exit(126);
        }
        for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
        ::dup2(out, 1);
        ::dup2(err, 2);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid) {
        run.exited = WIFEXITED(status);
        run.code = run.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    }
    auto slurp = [](const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    run.out = slurp(outName);
    run.err = slurp(errName);
    ::close(out);
    ::close(err);
    ::unlink(outName.c_str());
    ::unlink(errName.c_str());
    return run;
}

TEST(FirstStartTest, EmptyHomeGetsItsFoldersAndSettingsFiles) {
    const char* buildDir = std::getenv("LE_STATION_BUILD_DIR");
    ASSERT_NE(buildDir, nullptr);
    const std::string program = std::string(buildDir) + "/app/le-station";
    ASSERT_TRUE(fs::exists(program)) << program;

    std::string tmpl = (fs::temp_directory_path() / "le-station-first-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const fs::path home = tmpl;
    const fs::path shot = home / "main.png";

    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::setenv("LE_STATION_HOME", home.c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        if (::chdir(home.c_str()) != 0) ::_exit(126);  // outside drive C:
        ::execl(program.c_str(), program.c_str(), "--quit-after", "2", "--screenshot", shot.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    // Started outside drive C:, the program folder is the root of drive C:.
    const fs::path drive = home / "drive_c";
    EXPECT_TRUE(fs::is_directory(drive / "Img"));
    EXPECT_TRUE(fs::is_directory(drive / "Images_Traces"));
    for (const char* name : {"Param4LogStart.ini", "ConsignePW2.ini", "ParamComx2.ini", "ParamSt.ini", "Histo.txt",
                             "SHTPCStatusHal.ini", "Coefficients2.ini"})
        EXPECT_TRUE(fs::exists(drive / name)) << name;
    // No configured default passwords: no password file.
    EXPECT_FALSE(fs::exists(drive / "WINDOWS" / "system32" / "Name.inc"));
    EXPECT_GT(fs::exists(shot) ? fs::file_size(shot) : 0u, 1000u);

    std::error_code ec;
    fs::remove_all(home, ec);
}

// --help and --version print and end without a display: no X server, no
// platform chosen, as on a server or over a plain ssh session.
TEST(FirstStartTest, HelpAndVersionNeedNoDisplay) {
    const char* buildDir = std::getenv("LE_STATION_BUILD_DIR");
    ASSERT_NE(buildDir, nullptr);
    const std::string program = std::string(buildDir) + "/app/le-station";
    struct Case {
        const char* option;
        std::string printed;  // the start of what it prints
    };
    for (const Case& c : {Case{"--help", "usage: le-station"}, Case{"-h", "usage: le-station"},
                          Case{"--version", "le-station 1."}}) {
        int out[2];
        ASSERT_EQ(::pipe(out), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::unsetenv("DISPLAY");
            ::unsetenv("WAYLAND_DISPLAY");
            ::unsetenv("QT_QPA_PLATFORM");
            ::dup2(out[1], 1);
            ::close(out[0]);
            ::close(out[1]);
            ::execl(program.c_str(), program.c_str(), c.option, static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        std::string printed;
        char buf[512];
        for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) printed.append(buf, static_cast<std::size_t>(n));
        ::close(out[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << c.option;
        EXPECT_EQ(WEXITSTATUS(status), 0) << c.option;
        EXPECT_EQ(printed.rfind(c.printed, 0), 0u) << c.option << ": " << printed;
    }
}

// Without a display, a wrong command line is said as such (exit 2) before
// anything of the toolkit starts, and a run with nothing wrong but no
// display says that it has none (exit 1); neither aborts.
TEST(FirstStartTest, WithoutADisplayOptionsAndTheMissingDisplayAreSaid) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string said;  // the start of what it prints on standard error
    };
    const Case cases[] = {
        {{"--bogus"}, 2, "unknown option --bogus\nusage: le-station"},
        // --help and --version print only on a line that is right.
        {{"--help", "--bogus"}, 2, "unknown option --bogus\nusage: le-station"},
        {{"--bogus", "-h"}, 2, "unknown option --bogus\nusage: le-station"},
        {{"--version", "--quit-after", "1.5"}, 2, "--quit-after needs a whole number of seconds, 0 to 2000000\n"},
        {{"--help", "--screenshot", "x.png"}, 2, "--screenshot needs --quit-after\n"},
        {{"--help", "-h"}, 2, "--help (-h) is given twice\nusage: le-station"},
        {{"--quit-after", "1", "-bogus"}, 2, "unknown option -bogus\n"},
        {{"--quit-after"}, 2, "--quit-after needs a whole number of seconds, 0 to 2000000\n"},
        {{"--screenshot", "x.png"}, 2, "--screenshot needs --quit-after\n"},
        {{}, 1, "le-station: no display to open the station's windows on: DISPLAY is not set"},
        {{"--quit-after", "1"}, 1, "le-station: no display"},
        {{"-platform", "xcb", "--quit-after", "1"}, 1, "le-station: no display"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += " " + a;
        SCOPED_TRACE("le-station" + line);
        const ProgramRun run = runStation(c.args);
        ASSERT_TRUE(run.exited) << "signal " << run.code << ": " << run.err;
        EXPECT_EQ(run.code, c.code) << run.err;
        EXPECT_EQ(run.err.rfind(c.said, 0), 0u) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

// --quit-after takes whole decimal seconds only, once: any other value is
// said with the usage and ends with status 2 (display or not); a value it
// takes goes on to the display's check.
TEST(FirstStartTest, QuitAfterTakesWholeDecimalSecondsOnly) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string said;
    };
    const std::string wrong = "--quit-after needs a whole number of seconds, 0 to 2000000\nusage: le-station";
    const std::string twice = "--quit-after is given twice\nusage: le-station";
    const std::string noDisplay = "le-station: no display";
    const Case cases[] = {
        {{"--quit-after", "1e3"}, 2, wrong},       {{"--quit-after", "0x10"}, 2, wrong},
        {{"--quit-after", "1.5"}, 2, wrong},       {{"--quit-after", "+2"}, 2, wrong},
        {{"--quit-after", "-1"}, 2, wrong},        {{"--quit-after", " 2"}, 2, wrong},
        {{"--quit-after", "2 "}, 2, wrong},        {{"--quit-after", ""}, 2, wrong},
        {{"--quit-after", "inf"}, 2, wrong},       {{"--quit-after", "2000001"}, 2, wrong},
        {{"--quit-after", "99999999999999999999"}, 2, wrong},
        {{"--quit-after", "2", "--quit-after"}, 2, twice},
        {{"--quit-after", "2", "--quit-after", "3"}, 2, twice},
        {{"--quit-after", "1", "--screenshot", "a.png", "--screenshot", "b.png"}, 2,
         "--screenshot is given twice\nusage: le-station"},
        {{"--quit-after", "0"}, 1, noDisplay},     {{"--quit-after", "007"}, 1, noDisplay},
        {{"--quit-after", "2000000"}, 1, noDisplay},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += " [" + a + "]";
        SCOPED_TRACE("le-station" + line);
        const ProgramRun run = runStation(c.args);
        ASSERT_TRUE(run.exited) << "signal " << run.code << ": " << run.err;
        EXPECT_EQ(run.code, c.code) << run.err;
        EXPECT_EQ(run.err.rfind(c.said, 0), 0u) << run.err;
    }
}

// A screenshot that cannot be saved is a failed run: said, and a non-zero
// status.
TEST(FirstStartTest, AScreenshotThatCannotBeSavedEndsWithStatusOne) {
    std::string tmpl = (fs::temp_directory_path() / "le-station-shot-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const fs::path home = tmpl;
    fs::create_directories(home / "pictures");
    struct Case {
        std::string shot;
        std::string why;
    };
    const Case cases[] = {
        {(home / "no" / "such" / "folder" / "x.png").string(), "No such file or directory"},
        // A folder that exists, named with a trailing slash: no file name.
        {(home / "pictures").string() + "/", "Is a directory"},
        {(home / "pictures").string(), "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        const ProgramRun run = runStation({"--quit-after", "1", "--screenshot", c.shot}, home, "offscreen");
        ASSERT_TRUE(run.exited) << "signal " << run.code << ": " << run.err;
        EXPECT_EQ(run.code, 1) << run.err;
        EXPECT_NE(run.err.find("le-station: could not save the screenshot " + c.shot + " (" + c.why + ")\n"),
                  std::string::npos)
            << run.err;
    }
    EXPECT_TRUE(fs::is_directory(home / "pictures"));
    EXPECT_TRUE(fs::is_empty(home / "pictures"));
    std::error_code ec;
    fs::remove_all(home, ec);
}

// The program folder is the top folder of drive C: that holds the folder the
// station is started in: started in drive_c/Station it is C:\Station and
// nothing is said; anywhere else the station says which folder its files go
// to, and the start-up makes them there.
TEST(FirstStartTest, AProgramFolderOtherThanTheUsualOneIsSaid) {
    std::string tmpl = (fs::temp_directory_path() / "le-station-folder-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const fs::path home = tmpl;
    const fs::path drive = home / "drive_c";
    for (const char* f : {"Station/Sub", "Bench2/Sub"}) fs::create_directories(drive / f);
    struct Case {
        const char* name;
        fs::path startedIn;
        std::string said;      // empty: nothing about the program folder
        fs::path folderFiles;  // where the settings files are made
    };
    const Case cases[] = {
        {"drive_c/Station", drive / "Station", "", drive / "Station"},
        {"a folder under it", drive / "Station" / "Sub", "", drive / "Station"},
        {"outside drive C:", home,
         "le-station: the program folder is C:\\ (drive C: itself, " + drive.string() + "), not C:\\Station", drive},
        {"another top folder", drive / "Bench2" / "Sub",
         "le-station: the program folder is C:\\Bench2 (" + (drive / "Bench2").string() + "), not C:\\Station",
         drive / "Bench2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = runStation({"--quit-after", "1"}, home, "offscreen", c.startedIn);
        ASSERT_TRUE(run.exited) << "signal " << run.code << ": " << run.err;
        EXPECT_EQ(run.code, 0) << run.err;
        if (c.said.empty()) {
            EXPECT_EQ(run.err.find("program folder"), std::string::npos) << run.err;
        } else {
            EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
            EXPECT_NE(run.err.find("Start the station in " + (drive / "Station").string() + " to use C:\\Station."),
                      std::string::npos)
                << run.err;
        }
        EXPECT_TRUE(fs::exists(c.folderFiles / "Param4LogStart.ini"));
    }
    std::error_code ec;
    fs::remove_all(home, ec);
}

// A station home the station cannot use (a file, or a file in place of its
// drive C:) is said once, before anything of the toolkit starts, and ends
// the run with status 1, as dravo-sim ends on it.
TEST(FirstStartTest, AHomeThatIsNoFolderIsSaidOnceWithStatusOne) {
    std::string tmpl = (fs::temp_directory_path() / "le-station-home-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const fs::path base = tmpl;
    const fs::path file = base / "home-file";
    std::ofstream(file) << "not a folder";
    const fs::path home = base / "home";
    fs::create_directories(home);
    std::ofstream(home / "drive_c") << "not a folder";
    struct Case {
        const char* name;
        fs::path home;
        std::string said;
    };
    const Case cases[] = {
        {"a file", file, "le-station: the station home " + file.string() + " is not a folder\n"},
        {"a file as drive C:", home, "le-station: the station's drive C: " + (home / "drive_c").string() +
                                         " is not a folder\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = runStation({"--quit-after", "0"}, c.home, "offscreen", base);
        ASSERT_TRUE(run.exited) << "signal " << run.code << ": " << run.err;
        EXPECT_EQ(run.code, 1) << run.err;
        EXPECT_EQ(run.err, c.said);
    }
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_TRUE(fs::is_regular_file(home / "drive_c"));
    std::error_code ec;
    fs::remove_all(base, ec);
}

// LE_STATION_HOME set but empty takes the default home, as when it is not
// set, and says so.
TEST(FirstStartTest, AnEmptyHomeVariableTakesTheDefaultAndSaysSo) {
    std::string tmpl = (fs::temp_directory_path() / "le-station-user-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const fs::path user = tmpl;
    const fs::path home = user / ".local" / "share" / "le-station";
    const ProgramRun run = runStation({"--quit-after", "0"}, {}, "offscreen", {}, nullptr,
                                      {{"HOME", user.string()}, {"LE_STATION_HOME", ""}});
    ASSERT_TRUE(run.exited) << "signal " << run.code << ": " << run.err;
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err.rfind("le-station: LE_STATION_HOME is empty: the station home is the default, " +
                                home.string() + "\n",
                            0),
              0u)
        << run.err;
    EXPECT_TRUE(fs::is_directory(home / "drive_c"));
    std::error_code ec;
    fs::remove_all(user, ec);
}

// A window platform the toolkit does not have, or one that cannot open,
// ends with a sentence and status 1, never in the toolkit's abort.
TEST(FirstStartTest, APlatformThatCannotStartIsSaidWithStatusOne) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* platform;  // QT_QPA_PLATFORM
        const char* display;   // DISPLAY
        std::string said;      // a line of what it prints on standard error
    };
    const std::string unknown = "le-station: no window platform \"bogus\" in this installation (asked for by "
                                "-platform or QT_QPA_PLATFORM); it has ";
    const Case cases[] = {
        {"-platform", {"-platform", "bogus", "--quit-after", "1"}, nullptr, nullptr, unknown},
        {"QT_QPA_PLATFORM", {"--quit-after", "1"}, "bogus", nullptr, unknown},
        {"an X display nobody serves", {"--quit-after", "1"}, "xcb", ":4917",
         "le-station: the window toolkit could not start (see above): check DISPLAY, -platform or QT_QPA_PLATFORM"},
    };
    std::string tmpl = (fs::temp_directory_path() / "le-station-platform-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const fs::path home = tmpl;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = runStation(c.args, home, c.platform, {}, c.display);
        ASSERT_TRUE(run.exited) << "signal " << run.code << ": " << run.err;
        EXPECT_EQ(run.code, 1) << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        // The platforms it has are named.
        if (c.said == unknown) {
            EXPECT_NE(run.err.find("offscreen"), std::string::npos) << run.err;
        }
    }
    std::error_code ec;
    fs::remove_all(home, ec);
}

// --quit-after ends as "Quitt" does: what the logs still hold is not
// dropped without a word. With a folder in place of Errors.log, the start-up's
// lines about a damaged settings file wait for it; the end says so.
TEST(FirstStartTest, QuitAfterSaysTheLinesItDrops) {
    std::string tmpl = (fs::temp_directory_path() / "le-station-drop-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const fs::path home = tmpl;
    const fs::path program = home / "drive_c" / "Station";
    fs::create_directories(program / "Errors.log");
    {
        std::ofstream bad(program / "ConsignePW2.ini", std::ios::binary);
        bad << "x\r\ny\r\n";
    }
    const ProgramRun run = runStation({"--quit-after", "1"}, home, "offscreen", program);
    ASSERT_TRUE(run.exited) << "signal " << run.code << ": " << run.err;
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.err.find("| Log | ReadPowerSetpoints | ConsignePW2.ini: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("le-station: C:\\Station\\Errors.log not saved at the exit ("), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(" not written, Is a directory): each was on standard error as it came\n"), std::string::npos)
        << run.err;
    std::error_code ec;
    fs::remove_all(home, ec);
}

}  // namespace

// A screenshot is saved or not by what its write does, not by the reason a
// write before it left: a station whose Errors.log cannot be written (a
// folder in its place, and a damaged settings file to log) saves a good
// screenshot and ends with status 0.
TEST(FirstStartTest, AGoodScreenshotAfterAFailedWriteIsSaved) {
    std::string tmpl = (fs::temp_directory_path() / "le-station-shot-ok-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const fs::path home = tmpl;
    const fs::path station = home / "drive_c" / "Station";
    fs::create_directories(station / "Errors.log");
    std::ofstream(station / "Consigne.ini") << "x\r\n";
    const fs::path shot = home / "main.png";
    const ProgramRun run = runStation({"--quit-after", "2", "--screenshot", shot.string()}, home, "offscreen", station);
    ASSERT_TRUE(run.exited) << "signal " << run.code << ": " << run.err;
    EXPECT_NE(run.err.find("Errors.log cannot be written (Is a directory)"), std::string::npos)
        << "a write failed before the screenshot: " << run.err;
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err.find("could not save the screenshot"), std::string::npos) << run.err;
    EXPECT_GT(fs::exists(shot) ? fs::file_size(shot) : 0u, 1000u);
    std::error_code ec;
    fs::remove_all(home, ec);
}

// One station to a program folder: a second one started on it while the
// first runs ends at once with status 1, naming the first one's process,
// before it writes anything; the first one's end frees the folder, even by kill -9.
TEST(FirstStartTest, ASecondStationOnTheSameProgramFolderIsRefused) {
    std::string tmpl = (fs::temp_directory_path() / "le-station-twice-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const fs::path home = tmpl;
    const fs::path station = home / "drive_c" / "Station";
    fs::create_directories(station);
    const fs::path lock = station / ".le-station.lock";
    const char* buildDir = std::getenv("LE_STATION_BUILD_DIR");
    ASSERT_NE(buildDir, nullptr);
    const std::string program = std::string(buildDir) + "/app/le-station";

    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        ::setenv("LE_STATION_HOME", home.c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        if (::chdir(station.c_str()) != 0) ::_exit(126);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 2);
        ::execl(program.c_str(), program.c_str(), "--quit-after", "600", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The first one holds the folder once its number is in the lock file
    // (within a generous limit: a busy machine, a sanitizer build).
    const std::string pid = std::to_string(first) + "\n";
    auto lockHolds = [&] {
        std::ifstream in(lock);
        return std::string(std::istreambuf_iterator<char>(in), {}) == pid;
    };
    for (int n = 0; n < 600 && !lockHolds(); ++n) ::usleep(100000);
    ASSERT_TRUE(lockHolds());
    // Its start-up has written Histo.txt: the second one must leave it.
    for (int n = 0; n < 600 && !fs::exists(station / "Histo.txt"); ++n) ::usleep(100000);

    const ProgramRun second = runStation({"--quit-after", "1"}, home, "offscreen", station);
    ASSERT_TRUE(second.exited) << "signal " << second.code << ": " << second.err;
    EXPECT_EQ(second.code, 1) << second.err;
    EXPECT_NE(second.err.find("le-station: another le-station (process " + std::to_string(first) +
                              ") runs on the program folder C:\\Station"),
              std::string::npos)
        << second.err;

    ::kill(first, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    const ProgramRun third = runStation({"--quit-after", "1"}, home, "offscreen", station);
    ASSERT_TRUE(third.exited) << "signal " << third.code << ": " << third.err;
    EXPECT_EQ(third.code, 0) << third.err;
    EXPECT_EQ(third.err.find("another le-station"), std::string::npos) << third.err;
    std::error_code ec;
    fs::remove_all(home, ec);
}

// Whatever stands at the name of the lock file (a folder, a link to nothing,
// a link to a folder, a file the station may not read), a first station
// starts, and a second one on the same program folder is refused while the
// first runs: status 1, said on standard error and in a box it shows before
// it ends (its picture saved by --screenshot), the thing at that name left
// as it was (nothing written through a link). A first one killed with
// kill -9 blocks no next start.
TEST(FirstStartTest, ASecondStationIsRefusedWhateverStandsAtTheLockFilesName) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& lock, const fs::path& home)> plant;
        std::function<bool(const fs::path& lock)> stands;
    };
    const auto isFolder = [](const fs::path& p) { return fs::is_directory(fs::symlink_status(p)); };
    const auto isLink = [](const fs::path& p) { return fs::is_symlink(fs::symlink_status(p)); };
    std::vector<Case> cases = {
        {"a folder", [](const fs::path& lock, const fs::path&) { fs::create_directories(lock / "inside"); },
         isFolder},
        {"a link to nothing",
         [](const fs::path& lock, const fs::path& home) { fs::create_symlink(home / "gone", lock); },
         // nothing made where it points
         [isLink](const fs::path& lock) { return isLink(lock) && !fs::exists(lock); }},
        {"a link to a folder",
         [](const fs::path& lock, const fs::path& home) {
             fs::create_directories(home / "elsewhere");
             fs::create_symlink(home / "elsewhere", lock);
         },
         isLink},
    };
    // Root reads every file.
    if (::geteuid() != 0)
        cases.push_back({"a file the station may not read",
                         [](const fs::path& lock, const fs::path&) {
                             std::ofstream(lock) << "12345\n";
                             fs::permissions(lock, fs::perms::none);
                         },
                         [](const fs::path& lock) { return fs::is_regular_file(fs::symlink_status(lock)); }});
    const char* buildDir = std::getenv("LE_STATION_BUILD_DIR");
    ASSERT_NE(buildDir, nullptr);
    const std::string program = std::string(buildDir) + "/app/le-station";

    // Every first station is started at once, each on its own home.
    struct Run {
        fs::path home, station, lock;
        pid_t first = -1;
    };
    std::vector<Run> runs;
    for (const Case& c : cases) {
        std::string tmpl = (fs::temp_directory_path() / "le-station-lock-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        Run r;
        r.home = tmpl;
        r.station = r.home / "drive_c" / "Station";
        r.lock = r.station / ".le-station.lock";
        fs::create_directories(r.station);
        c.plant(r.lock, r.home);
        r.first = ::fork();
        ASSERT_GE(r.first, 0);
        if (r.first == 0) {
            ::setenv("LE_STATION_HOME", r.home.c_str(), 1);
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            if (::chdir(r.station.c_str()) != 0) ::_exit(126);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 2);
            ::execl(program.c_str(), program.c_str(), "--quit-after", "600", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        runs.push_back(r);
    }
    for (std::size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(cases[k].name);
        const Run& r = runs[k];
        // The first one runs once its start-up has written Histo.txt (within
        // a generous limit: a busy machine, a sanitizer build).
        for (int n = 0; n < 600 && !fs::exists(r.station / "Histo.txt"); ++n) ::usleep(100000);
        ASSERT_TRUE(fs::exists(r.station / "Histo.txt"));
        const fs::path shot = r.home / "refused.png";
        const ProgramRun second = runStation({"--quit-after", "0", "--screenshot", shot.string()}, r.home, "offscreen",
                                             r.station);
        ASSERT_TRUE(second.exited) << "signal " << second.code << ": " << second.err;
        EXPECT_EQ(second.code, 1) << second.err;
        EXPECT_NE(second.err.find("le-station: another le-station"), std::string::npos) << second.err;
        EXPECT_NE(second.err.find("runs on the program folder C:\\Station"), std::string::npos) << second.err;
        EXPECT_TRUE(fs::is_regular_file(shot)) << second.err;  // the box stood
        EXPECT_TRUE(cases[k].stands(r.lock));
    }
    for (const Run& r : runs) {
        ::kill(r.first, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(r.first, &status, 0), r.first);
    }
    for (std::size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(cases[k].name);
        const Run& r = runs[k];
        const ProgramRun next = runStation({"--quit-after", "0"}, r.home, "offscreen", r.station);
        ASSERT_TRUE(next.exited) << "signal " << next.code << ": " << next.err;
        EXPECT_EQ(next.code, 0) << next.err;
        EXPECT_EQ(next.err.find("another le-station"), std::string::npos) << next.err;
        EXPECT_TRUE(cases[k].stands(r.lock));
        std::error_code ec;
        fs::permissions(r.lock, fs::perms::owner_all, fs::perm_options::replace | fs::perm_options::nofollow, ec);
        fs::remove_all(r.home, ec);
    }
}
