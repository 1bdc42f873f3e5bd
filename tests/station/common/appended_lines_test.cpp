// Appended lines, at the edges of their waiting: the writer is told of each
// line that went in late, and of no other (the line being appended when the
// waiting ones go in is its caller's to count); a line that finds every
// place taken is lost, said so and never reported as written, and a disk
// that takes lines again makes room before a new line is given up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/appended_lines.h"
#include "common/error_log.h"
#include "platform/line_item_file.h"
#include "shell/log_form.h"
#include "station/full_disk.h"
#include "station/station_fixture.h"

namespace le {
namespace {

struct AppendedLinesTest : StationFixture {
    AppendedLinesTest() { errorsExpected = true; }
    static constexpr const char* Path = "C:\\Station\\A.txt";
    static std::string line(int n) { return "line " + std::to_string(n) + "\r\n"; }
    LineWriter writer() {
        LineWriter w{"Test", "Append", "A.txt lines"};
        w.writtenLate = [this](const std::string& l) { late.push_back(l); };
        return w;
    }
    std::size_t listed(const std::string& part) {
        std::size_t n = 0;
        for (const std::string& l : st->Log().List4.items()) n += l.find(part) != std::string::npos;
        return n;
    }
    std::vector<std::string> late;
    FullDisk disk;
};

TEST_F(AppendedLinesTest, TheLineAppendedWhenTheWaitingOnesGoInIsNotToldAsLate) {
    station().Log().show();
    advance(1500);
    disk.fill(0);
    EXPECT_FALSE(AppendLine(*st, Path, line(1), writer()));
    EXPECT_FALSE(AppendLine(*st, Path, line(2), writer()));
    disk.spaceBack();
    // No clock tick between: this append writes the two that wait, then
    // its own line, which it reports as written itself.
    EXPECT_TRUE(AppendLine(*st, Path, line(3), writer()));
    EXPECT_EQ(file("A.txt"), line(1) + line(2) + line(3));
    EXPECT_EQ(late, (std::vector<std::string>{line(1), line(2)}));
    EXPECT_TRUE(handlerErrors.empty());
}

TEST_F(AppendedLinesTest, ALineThatFindsNoRoomToWaitIsLostAndSaidNeverWritten) {
    station().Log().show();
    advance(1500);
    disk.fill(0);
    int n = 0;
    for (; n < static_cast<int>(MaxHeldLines); ++n) ASSERT_FALSE(AppendLine(*st, Path, line(n), writer()));
    // Every place taken: the next two are lost, the first of them said.
    EXPECT_FALSE(AppendLine(*st, Path, line(n++), writer()));
    EXPECT_FALSE(AppendLine(*st, Path, line(n++), writer()));
    EXPECT_EQ(listed("A.txt lines for C:\\Station\\A.txt: 4096 wait already, the next ones are lost"), 1u);
    // Space back: the waiting lines go in first, and the new line finds its
    // place behind them instead of being lost.
    disk.spaceBack();
    EXPECT_TRUE(AppendLine(*st, Path, line(n), writer()));
    const std::vector<std::string> lines = splitLines(file("A.txt"));
    ASSERT_EQ(lines.size(), MaxHeldLines + 1);
    EXPECT_EQ(lines.front() + "\r\n", line(0));
    EXPECT_EQ(lines.back() + "\r\n", line(n)) << "the line appended now, not one of those lost";
    EXPECT_EQ(late.size(), MaxHeldLines);
    EXPECT_NE(file(ErrorLogName).find("A.txt lines: 4096 kept since 08:00:01 while C:\\Station\\A.txt could not be "
                                      "written, written now; 2 more could not be kept"),
              std::string::npos)
        << file(ErrorLogName);
    EXPECT_TRUE(FilesWithHeldLines(*st).empty());
}

}  // namespace
}  // namespace le
