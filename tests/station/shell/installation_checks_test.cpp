// The start-up's checks of the installation: the leftovers of interrupted
// saves go, and a station.conf that others may read is named.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/error_log.h"
#include "platform/line_item_file.h"
#include "platform/paths.h"
#include "service/counter_codes.h"
#include "shell/log_form.h"
#include "shell/login.h"
#include "shell/password_defaults.h"
#include "station/station_fixture.h"

namespace le {
namespace {

// Each test plants files under the fixture's host folders, calls start() so that the start-up
// meets them, then compares what is left on disk, the bytes of the error log and the lines of
// List4. The files must be in place before start(), since nothing is planted afterwards. The tests
// that loop over cases drop the station and delete the error log at the head of each round, so the
// log they compare is that round's alone.
struct InstallationChecksTest : StationFixture {
    // The checks report through the error log by design, so logged errors are expected here; each
    // test still ends by requiring handlerErrors to be empty.
    InstallationChecksTest() { errorsExpected = true; }
    // Showing the log window sets the start-up going, and the 200 ms let its work run before the
    // caller looks at files, log or list.
    LogForm& start() {
        LogForm& log = station().Log();
        log.show();
        advance(200);
        return log;
    }
    // A failed ASSERT_TRUE leaves only this helper, not the calling test, which then goes on with
    // the file missing.
    static void put(const fs::path& p, const std::string& bytes = "x") {
        fs::create_directories(p.parent_path());
        ASSERT_TRUE(writeFileAtomic(p, bytes));
    }
    // Returns the matches whole and in list order, so comparing the result with a one-element
    // vector proves both the exact text and that the line came once.
    std::vector<std::string> listLinesWith(const std::string& text) {
        std::vector<std::string> out;
        ListBox& list = station().Log().List4;
        for (int k = 0; k < list.listCount(); ++k)
            if (list.list(k).find(text) != std::string::npos) out.push_back(list.list(k));
        return out;
    }
};

TEST_F(InstallationChecksTest, LeftoversOfInterruptedSavesAreRemovedAtTheNextStart) {
    // One leftover in each of six folders, two of them outside C:\Station. The names share one
    // form: a dot, the target's name, ".tmp-" and six letters or digits.
    const std::vector<std::string> leftovers = {"C:\\Station\\.Histo.txt.tmp-Ab12Cd",
                                                "C:\\Station\\Img\\.LE1-0000.bmp.tmp-000000",
                                                "C:\\Station\\Images_Traces\\.14.12.2026_02.bmp.tmp-zzzzzz",
                                                "C:\\Station\\Stat\\.LE-1_14.12.2026.cvs.tmp-q1w2e3",
                                                "C:\\WINDOWS\\.Dialogue.txt.tmp-AAAAAA",
                                                "C:\\WINDOWS\\system32\\.Name.inc.tmp-9z9z9z"};
    for (const std::string& f : leftovers) put(hostPath(f), "half a save");
    // An ordinary file beside a leftover, to show that the removal goes by name and does not empty
    // the folder.
    put(hostPath("C:\\Station\\Notes.txt"));
    put(hostPath("C:\\Station\\Stat\\.notes"));                    // hidden, not a leftover
    put(hostPath("C:\\Station\\Other\\.x.ini.tmp-Ab12Cd"));        // a folder the station never writes

    start();
    for (const std::string& f : leftovers) EXPECT_FALSE(fs::exists(hostPath(f))) << f;
    EXPECT_TRUE(fs::exists(hostPath("C:\\Station\\Stat\\.notes")));
    EXPECT_TRUE(fs::exists(hostPath("C:\\Station\\Other\\.x.ini.tmp-Ab12Cd")));
    EXPECT_TRUE(fs::exists(programPath("Notes.txt")));

    // Each is named in the error log, none in the error list.
    const std::vector<std::string> lines = splitLines(file(ErrorLogName));
    // The equal count and the search for each distinct line together prove that the log holds
    // these six lines and no other, in whatever order the folders were visited.
    ASSERT_EQ(lines.size(), leftovers.size()) << file(ErrorLogName);
    for (const std::string& f : leftovers) {
        const std::string line = "14/12/2026 08:00:00 | Log | StartupInitialiser | " + f +
                                 ": removed, the temporary file of a save that was interrupted";
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
    EXPECT_TRUE(listLinesWith("temporary").empty());
    EXPECT_TRUE(handlerErrors.empty());
}

TEST_F(InstallationChecksTest, AnInstallationSettingsFileOthersMayReadIsNamed) {
    struct Case {
        fs::perms perms;
        bool named;
    };
    using P = fs::perms;
    // In octal these are 0600, 0400, 0640, 0604 and 0644: one read bit, for group or for others,
    // is enough to be named.
    const Case cases[] = {
        {P::owner_read | P::owner_write, false},
        {P::owner_read, false},
        {P::owner_read | P::owner_write | P::group_read, true},
        {P::owner_read | P::owner_write | P::others_read, true},
        {P::owner_read | P::owner_write | P::group_read | P::others_read, true},
    };
    for (const Case& c : cases) {
        st.reset();
        fs::remove(programPath(ErrorLogName));
        // Both passwords are set and non-empty, so the permission bits are the only thing left to
        // report.
        ASSERT_TRUE(writeFileAtomic(stationConfigPath(), "operator_password=a\nservice_password=b\n", c.perms));
        start();
        const std::string log = file(ErrorLogName);
        const std::vector<std::string> listed = listLinesWith("station.conf");
        if (!c.named) {
            // The mode is printed in decimal on a failure: 0600 shows as 384.
            EXPECT_EQ(log, "") << static_cast<int>(c.perms);
            EXPECT_TRUE(listed.empty()) << static_cast<int>(c.perms);
            continue;
        }
        const std::string text = stationConfigPath().string() +
                                 " holds the default passwords and can be read by group or others: make it "
                                 "owner-only (chmod 600)";
        EXPECT_EQ(log, "14/12/2026 08:00:00 | Log | StartupInitialiser | " + text + "\r\n")
            << static_cast<int>(c.perms);
        // The list joins window and procedure with a dot and begins with a blank, where the log
        // separates them with bars and adds a time stamp.
        EXPECT_EQ(listed, std::vector<std::string>{" Error in Log.StartupInitialiser: " + text})
            << static_cast<int>(c.perms);
    }
    EXPECT_TRUE(handlerErrors.empty());
}

// The password file and the counter reset codes' file are checked the same
// way, each named on its own line.
TEST_F(InstallationChecksTest, FilesOfSecretsOthersMayReadAreNamed) {
    using P = fs::perms;
    struct Case {
        const char* file;
        const char* holds;
    };
    for (const Case& c : {Case{PasswordFilePath, "the passwords"}, Case{CounterCodesFilePath, "the counter reset codes"}}) {
        const fs::path path = hostPath(c.file);
        // The modes are 0600, 0440 and 0404, so group and others are each tried alone.
        for (const P perms : {P::owner_read | P::owner_write, P::owner_read | P::group_read, P::owner_read | P::others_read}) {
            st.reset();
            fs::remove(programPath(ErrorLogName));
            fs::create_directories(path.parent_path());
            ASSERT_TRUE(writeFileAtomic(path, "\"a\"\r\n\"b\"\r\n\"c\"\r\n", perms));
            start();
            const std::string text = path.string() + " holds " + c.holds +
                                     " and can be read by group or others: make it owner-only (chmod 600)";
            // For 0440 the mask leaves 0040, so the file must be named; for 0600 it leaves nothing
            // and the log must stay empty.
            if ((perms & (P::group_read | P::others_read)) == P::none) {
                EXPECT_EQ(file(ErrorLogName), "") << c.file;
                continue;
            }
            const std::string log = file(ErrorLogName);
            // The stamp "14/12/2026 08:00:00 " is 20 characters and is cut off. The min keeps an
            // empty log from making substr throw, so the comparison fails with a readable message
            // instead.
            EXPECT_EQ(log.substr(std::min<std::size_t>(log.size(), 20)), "| Log | StartupInitialiser | " + text + "\r\n");
            EXPECT_EQ(listLinesWith(path.filename().string()),
                      std::vector<std::string>{" Error in Log.StartupInitialiser: " + text});
        }
        // Left in place with its last mode, 0404, the password file would be named again in the
        // next file's rounds and add a second line to their logs.
        fs::remove(path);
    }
    EXPECT_TRUE(handlerErrors.empty());
}

// Group or others may write a file of secrets (0622: anyone could put a
// password of their own there), or a folder stands in its place: each is
// named on its own line, as such.
TEST_F(InstallationChecksTest, FilesOfSecretsOthersMayWriteOrAFolderInTheirPlaceAreNamed) {
    using P = fs::perms;
    struct Case {
        fs::path path;
        const char* holds;
    };
    for (const Case& c : {Case{stationConfigPath(), "the default passwords"},
                          Case{hostPath(PasswordFilePath), "the passwords"},
                          Case{hostPath(CounterCodesFilePath), "the counter reset codes"}}) {
        SCOPED_TRACE(c.path.string());
        for (const bool folder : {false, true}) {
            st.reset();
            fs::remove(programPath(ErrorLogName));
            // The folder round follows the file round, and a folder cannot be made where that file
            // still stands.
            fs::remove_all(c.path);
            fs::create_directories(c.path.parent_path());
            if (folder)
                fs::create_directories(c.path);
            else
                ASSERT_TRUE(writeFileAtomic(c.path, "x=y\n", P::owner_read | P::owner_write | P::group_write |
                                                                  P::others_write));
            start();
            const std::string text =
                c.path.string() + (folder ? std::string(" is a folder, where the file that holds ") + c.holds +
                                                " belongs: remove it"
                                          : std::string(" holds ") + c.holds +
                                                " and can be written by group or others: make it owner-only (chmod 600)");
            const std::string log = file(ErrorLogName);
            // The text "x=y" sets no password, yet the whole log must be this one line: the
            // start-up speaks of the file's permissions or kind, not of its contents.
            EXPECT_EQ(log.substr(std::min<std::size_t>(log.size(), 20)), "| Log | StartupInitialiser | " + text + "\r\n");
            EXPECT_EQ(listLinesWith(c.path.filename().string()),
                      std::vector<std::string>{" Error in Log.StartupInitialiser: " + text});
        }
        // The last round leaves a folder, which would otherwise be named in the next case's logs
        // too.
        fs::remove_all(c.path);
    }
    EXPECT_TRUE(handlerErrors.empty());
}

}  // namespace
}  // namespace le
