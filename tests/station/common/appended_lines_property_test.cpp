// Appended lines on a disk that fills and empties at random (a fixed seed):
// whatever comes, each file holds at every moment the lines appended to it,
// whole and in order, up to some line (a line never goes before the lines
// that wait); each time a file stops taking lines it is said once (the error
// list, the warning box, Errors.log), also when it happened before; once
// the disk takes them, every line is in, and Errors.log says each time how
// many came late.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "common/appended_lines.h"
#include "common/error_log.h"
#include "platform/line_item_file.h"
#include "shell/boite_dialogue_form.h"
#include "shell/log_form.h"
#include "station/full_disk.h"
#include "station/station_fixture.h"

namespace le {
namespace {

struct AppendedLinesPropertyTest : StationFixture {
    AppendedLinesPropertyTest() { errorsExpected = true; }

    static constexpr std::array<const char*, 2> Names{"A.txt", "B.txt"};
    static std::string winPath(std::size_t k) { return std::string("C:\\Station\\") + Names[k]; }
    bool waiting(std::size_t k) const {
        for (const WaitingFile& f : FilesWithHeldLines(*st, false))
            if (f.path == winPath(k)) return true;
        return false;
    }
    std::size_t count(const std::vector<std::string>& lines, const std::string& part) const {
        std::size_t n = 0;
        for (const std::string& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
    FullDisk disk;
};

TEST_F(AppendedLinesPropertyTest, LinesStayInOrderAndEveryFailureIsSaidEachTime) {
    station().Log().show();
    advance(1500);
    FileWarnings warnings;
    std::mt19937 rng(20261214);
    std::array<std::vector<std::string>, 2> appended;
    std::array<int, 2> episodes{0, 0};
    for (int step = 0; step < 600; ++step) {
        const int op = static_cast<int>(rng() % 10);
        if (op < 6) {
            const std::size_t k = rng() % 2;
            const std::string line = std::string(Names[k]) + " line " + std::to_string(step) + "\r\n";
            const bool before = waiting(k);
            AppendLine(*st, winPath(k), line, {"Test", "Append", std::string(Names[k]) + " lines"});
            appended[k].push_back(line);
            if (!before && waiting(k)) ++episodes[k];
        } else if (op == 6) {
            disk.fill(rng() % 40);  // a line or two may still go in
        } else if (op == 7) {
            disk.fill(0);
        } else if (op == 8) {
            disk.spaceBack();
        } else {
            advance(1000);  // the clock's retry
        }
        // The box names the file of each failure; closed again at once, so
        // that each showing names one file.
        if (BoiteDialogueForm* box = st->BoiteDialogue.peek(); box && box->visible()) box->OkValide.userClick();

        for (std::size_t k = 0; k < 2; ++k) {
            const std::string now = file(Names[k]);
            std::string expected;
            for (const std::string& line : appended[k]) {
                if (expected.size() >= now.size()) break;
                expected += line;
            }
            ASSERT_EQ(now, expected) << Names[k] << " at step " << step;
        }
    }
    disk.spaceBack();
    advance(1000);

    ASSERT_GT(episodes[0] + episodes[1], 10) << "the disk filled often";
    const std::vector<std::string> listed = st->Log().List4.items();
    const std::vector<std::string> logged = splitLines(file(ErrorLogName));
    EXPECT_TRUE(wholeLines(file(ErrorLogName)));
    for (std::size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(Names[k]);
        std::string all;
        for (const std::string& line : appended[k]) all += line;
        EXPECT_EQ(file(Names[k]), all);
        const std::string failed = "cannot be written to " + winPath(k);
        EXPECT_EQ(count(listed, failed), static_cast<std::size_t>(episodes[k]));
        EXPECT_EQ(count(logged, failed), static_cast<std::size_t>(episodes[k]));
        EXPECT_EQ(count(logged, "while " + winPath(k) + " could not be written, written now"),
                  static_cast<std::size_t>(episodes[k]));
        EXPECT_EQ(count(warnings.shown, Names[k]), static_cast<std::size_t>(episodes[k]));
    }
    EXPECT_TRUE(FilesWithHeldLines(*st).empty());
    EXPECT_TRUE(handlerErrors.empty());
}

}  // namespace
}  // namespace le
