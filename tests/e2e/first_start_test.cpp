// The program as a new user starts it: an empty station home, no display.
// The main window opens, the start-up leaves its folders and settings files
// on drive C:, and the program ends by itself.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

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

}  // namespace
