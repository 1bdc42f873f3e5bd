// The lock that keeps one station to a program folder: the number file it
// notes the holder's process in holds that number alone, whatever an
// earlier station left there (a longer number of a station killed with
// kill -9 included), so a second station names the right process.
#include "platform/program_folder_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/temp_drive_fixture.h"

namespace le {
namespace {

using ProgramFolderLockTest = TempDriveTest;

TEST_F(ProgramFolderLockTest, TheNumberFileHoldsTheHoldersNumberAloneWhateverWasThere) {
    struct Case {
        const char* folder;
        std::optional<std::string> before;  // nothing: no file
    };
    const Case cases[] = {
        {"Longer", "98765432109876543\n"},
        {"Shorter", "7\n"},
        {"Empty", ""},
        {"NotANumber", "le-station was here, and a long line after it\n"},
        {"None", std::nullopt},
    };
    const std::string own = std::to_string(::getpid());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const fs::path folder = mkdirs(c.folder);
        const fs::path file = folder / ".le-station.lock";
        if (c.before) std::ofstream(file, std::ios::binary) << *c.before;

        const FolderLock first = lockProgramFolder(std::string("C:\\") + c.folder);
        EXPECT_FALSE(first.heldByAnother) << first.message;
        std::ifstream in(file, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), own + "\n");

        // A second station on the folder (here another open of it) is told
        // the holder's number, not a number glued to the tail of an old one.
        const FolderLock second = lockProgramFolder(std::string("C:\\") + c.folder);
        EXPECT_TRUE(second.heldByAnother);
        EXPECT_NE(second.message.find("another le-station (process " + own + ") runs"), std::string::npos)
            << second.message;
    }
}

}  // namespace
}  // namespace le
