// The history on a disk that fills up: the lines of "Start All LE" and of
// "Stop All LE" while the disk is full wait, whole, in order; the failure is
// said once (one list line, the warning box once, the error log when it can
// be written); once space is back every line goes into Histo.txt in order,
// and the file never holds half a line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/appended_lines.h"
#include "common/error_log.h"
#include "common/history.h"
#include "common/warning_box.h"
#include "platform/line_item_file.h"
#include "shell/boite_dialogue_form.h"
#include "station/full_disk.h"
#include "station/operation_fixture.h"

namespace le {
namespace {

struct FullDiskHistoryTest : OperationTest {
    FullDiskHistoryTest() { errorsExpected = true; }
    std::vector<std::string> listLinesWith(const std::string& text) {
        std::vector<std::string> out;
        for (const std::string& l : log().List4.items())
            if (l.find(text) != std::string::npos) out.push_back(l);
        return out;
    }
    FullDisk disk;
};

TEST_F(FullDiskHistoryTest, LinesWrittenWhileTheDiskIsFullGoInWholeAndInOrderOnceSpaceIsBack) {
    startUp();
    for (int i = 0; i < 4; ++i) addEngine(i);
    connect({0, 1, 2, 3});
    const std::string before = history();
    FileWarnings warnings;

    // 20 bytes left: the first start line is cut there by the disk, and
    // taken back.
    disk.fill(20);
    log().MListeStartAllLE.userClick();
    advance(8000);
    ASSERT_EQ(s().StartStopCommand[3], 1) << "the walk started every engine";
    EXPECT_EQ(history(), before) << "nothing of the lines the disk refused";
    EXPECT_EQ(file(ErrorLogName), "") << "the error log is on the full disk too: its line waits";
    const std::string said = " Error in Log.WriteHisto: History lines cannot be written to C:\\Station\\Histo.txt (No "
                             "space left on device): they are kept and written when the disk takes them again";
    EXPECT_EQ(listLinesWith("Histo.txt"), std::vector<std::string>{said});
    EXPECT_EQ(warnings.shown, std::vector<std::string>{"Histo.txt"});
    ASSERT_NE(st->BoiteDialogue.peek(), nullptr);
    EXPECT_TRUE(st->BoiteDialogue.peek()->visible());
    st->BoiteDialogue().OkValide.userClick();

    // More lines, still full: said no more.
    log().StoptAllLE.userClick();
    advance(10000);
    EXPECT_EQ(history(), before);
    EXPECT_EQ(listLinesWith("Histo.txt").size(), 1u);
    EXPECT_EQ(warnings.shown.size(), 1u);
    const std::size_t waiting = FilesWithHeldLines(*st).size();
    EXPECT_EQ(waiting, 2u) << "Histo.txt and Errors.log";

    // Space back: within the clock's second every line is in, in order.
    disk.spaceBack();
    advance(1000);
    const std::string now = history();
    EXPECT_TRUE(wholeLines(now)) << now;
    ASSERT_EQ(now.substr(0, before.size()), before);
    std::vector<std::string> added;
    for (const std::string& line : splitLines(now.substr(before.size()))) added.push_back(line.substr(28));
    ASSERT_GE(added.size(), 5u) << now;
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(added[static_cast<std::size_t>(n - 1)], "000    LE" + std::to_string(n) + "  Starting LE ") << now;
    for (std::size_t k = 4; k < added.size(); ++k) EXPECT_EQ(added[k].find("Starting"), std::string::npos) << added[k];
    EXPECT_TRUE(FilesWithHeldLines(*st).empty());

    // The error log: the failure, the trace pictures "Stop All LE" could not
    // save, then the lines written late.
    const std::vector<std::string> logged = splitLines(file(ErrorLogName));
    ASSERT_EQ(logged.size(), 6u) << file(ErrorLogName);
    for (int n = 1; n <= 4; ++n)
        EXPECT_NE(logged[static_cast<std::size_t>(n)].find("LE" + std::to_string(n) + "  Trace picture not saved (Img\\LE" +
                                                           std::to_string(n) + "-0000.bmp) (No space left on device)"),
                  std::string::npos)
            << logged[static_cast<std::size_t>(n)];
    EXPECT_NE(logged[0].find("| Log | WriteHisto | History lines cannot be written to C:\\Station\\Histo.txt (No space "
                             "left on device)"),
              std::string::npos)
        << logged[0];
    EXPECT_NE(logged[5].find("| Log | WriteHisto | History lines: " + std::to_string(added.size()) +
                             " kept since 08:00:"),
              std::string::npos)
        << logged[5];
    EXPECT_NE(logged[5].find("while C:\\Station\\Histo.txt could not be written, written now"), std::string::npos);

    // A line after that goes after them; a full disk later is said again.
    s().HistoLine = "LE1  after";
    WriteHisto(*st);
    EXPECT_EQ(history().substr(now.size()).substr(28), "000    LE1  after\r\n");
    disk.fill(0);
    WriteHisto(*st);
    EXPECT_EQ(warnings.shown.size(), 2u);
    EXPECT_TRUE(handlerErrors.empty());
}

// Files that stop taking lines together are all named by the warning box,
// one a line, the box growing to hold them; a file named already is not
// named twice. After "OK" a new failure is named alone, and an alarm in the
// box afterwards has the box's own size again.
TEST_F(FullDiskHistoryTest, TheWarningBoxNamesEveryFileNotWritten) {
    startUp();
    FileWarnings warnings;
    disk.fill(0);
    const LineWriter writer{"Datalog2", "ExecuteT1", "records"};
    WriteHisto(*st);
    AppendLine(*st, "C:\\Station\\Stat\\LE-1_14.12.2026.cvs", "1\r\n", writer);
    WriteHisto(*st);
    AppendLine(*st, "C:\\Station\\Stat\\LE-2_14.12.2026.cvs", "2\r\n", writer);
    BoiteDialogueForm& box = st->BoiteDialogue();
    EXPECT_TRUE(box.visible());
    EXPECT_EQ(box.Label1.caption(), "File not written");
    EXPECT_EQ(box.Label2.caption(), "Histo.txt\nLE-1_14.12.2026.cvs\nLE-2_14.12.2026.cvs");
    const int more = 2 * BoiteDialogueForm::DetailLineHeight;
    EXPECT_EQ(box.Label2.height(), 255 + more);
    EXPECT_EQ(box.Label3.top(), 1800 + more);
    EXPECT_EQ(box.OkValide.top(), 2640 + more);
    EXPECT_EQ(box.height(), 3255 + more);
    EXPECT_EQ(box.Line3.y1(), 2280 + more);

    box.OkValide.userClick();
    AppendLine(*st, "C:\\Station\\Stat\\LE-3_14.12.2026.cvs", "3\r\n", writer);
    BoiteDialogueForm& again = st->BoiteDialogue();
    EXPECT_EQ(again.Label2.caption(), "LE-3_14.12.2026.cvs");
    EXPECT_EQ(again.Label3.top(), 1800);

    ShowFileNotWritten(*st, "LE-4_14.12.2026.cvs");
    again.Label2.setCaption("LE1 QTH-Lamp");
    AffAlarm(*st);
    EXPECT_EQ(again.Label1.caption(), "Alarm");
    EXPECT_EQ(again.Label2.height(), 255);
    EXPECT_EQ(again.Label3.top(), 1800);
    EXPECT_EQ(again.height(), 3255);
}

// Past the limit of lines that may wait, the newest are lost and counted;
// the ones kept are written in order when space is back.
TEST_F(FullDiskHistoryTest, AtMostTheLimitWaitsAndTheLossIsCounted) {
    startUp();
    disk.fill(0);
    const std::size_t extra = 10;
    for (std::size_t n = 0; n < MaxHeldLines + extra; ++n) {
        s().HistoLine = "line " + std::to_string(n);
        WriteHisto(*st);
    }
    disk.spaceBack();
    advance(1000);
    const std::vector<std::string> lines = splitLines(history());
    ASSERT_EQ(lines.size(), MaxHeldLines);
    for (std::size_t n = 0; n < MaxHeldLines; ++n) EXPECT_EQ(lines[n].substr(28), "000    line " + std::to_string(n));
    EXPECT_NE(file(ErrorLogName).find("; 10 more could not be kept (at most 4096 wait) and are lost"),
              std::string::npos)
        << file(ErrorLogName);
}

}  // namespace
}  // namespace le
