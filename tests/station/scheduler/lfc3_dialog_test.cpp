// The LFC-3 reference dialog: opened by a press on an engine's LFC-3 cell,
// its place, the file read into its boxes, the width switch, the blink with
// the engine's reading, and "Valide " storing the thresholds and the test
// window only when every entry is sound.
#include <string>
#include <vector>

#include "common/error_log.h"
#include "platform/line_item_file.h"
#include "platform/paths.h"
#include "shell/software_settings_form.h"
#include "station/scheduler/scheduler_fixture.h"

namespace le {
namespace {

// Drives the LFC-3 dialog through its own controls, as an operator would, and checks what it
// leaves in Level.LFC3b.ini, in the shared station state and on the main window. open() brings the
// dialog up with the file read; the tests then type into its boxes and click Valide to store or
// Command1 to cancel. The dialog keeps its boxes while hidden, so what one opening leaves in them
// is still there if the next cannot read the file. lines() splits the file for comparing it line
// by line.
struct Lfc3DialogTest : SchedulerTest {
    RefLevelTrigLFC3Form& d() { return station().RefLevelTrigLFC3(); }

    // A press on LE i+1's LFC-3 cell, the probe box ticked, and the opening
    // tick run.
    void open(int i, double x = 100, double y = 50) {
        station().SoftwareSettings().Check4[i].setValue(1);
        log().Label42[i].userMouseDown(MouseEvent{1, 0, x, y});
        // The file is read by the dialog's Timer1, not by the press itself, so the clock has to
        // run before the boxes are looked at.
        advance(60);
    }
    // Splits at CR LF. A closing CR LF adds no empty line and a last line without one still
    // counts, so "0\r\n0\r\n" and "0\r\n0" both give two lines; an empty file gives none.
    std::vector<std::string> lines(const std::string& name) {
        std::vector<std::string> out;
        const std::string f = file(name);
        std::size_t pos = 0;
        while (pos < f.size()) {
            std::size_t end = f.find("\r\n", pos);
            if (end == std::string::npos) end = f.size();
            out.push_back(f.substr(pos, end - pos));
            pos = end + 2;
        }
        return out;
    }
};

TEST_F(Lfc3DialogTest, OpensBesideTheMainWindowWithTheFileInItsBoxes) {
    startUp();
    const std::string defaults = file("Level.LFC3b.ini");
    EXPECT_EQ(lines("Level.LFC3b.ini").size(), 23u);
    log().move(600, 300, log().width(), log().height());
    d().Text3.setText("11");  // typed, not validated: replaced
    open(4, 2000, 900);
    EXPECT_TRUE(d().visible());
    // The place is a fixed offset from the main window's corner: the press at 2000, 900 does not
    // enter into it.
    EXPECT_EQ(d().left(), 600 + 12090);
    EXPECT_EQ(d().top(), 300 + 1215);
    EXPECT_EQ(d().width(), RefLevelTrigLFC3Form::NarrowWidth);
    EXPECT_EQ(d().Label2.caption(), "5");
    EXPECT_EQ(d().Text1.text(), "0");
    EXPECT_EQ(d().Text3.text(), "08");
    EXPECT_EQ(d().Text6.text(), "30");
    EXPECT_EQ(s().TestStopHour, "21");

    // The hidden area switches the width; a new opening is narrow again.
    d().Picture2.userClick();
    EXPECT_EQ(d().width(), RefLevelTrigLFC3Form::WideWidth);
    d().Picture2.userClick();
    EXPECT_EQ(d().width(), RefLevelTrigLFC3Form::NarrowWidth);
    // The third click leaves the dialog wide when it is cancelled, so the narrow width found after
    // the next opening comes from that opening.
    d().Picture2.userClick();
    d().Command1.userClick();
    EXPECT_FALSE(d().visible());
    open(0);
    EXPECT_EQ(d().width(), RefLevelTrigLFC3Form::NarrowWidth);
    // One click must widen it again: the switch starts afresh with the width, and does not go on
    // from the side it was left on.
    d().Picture2.userClick();
    EXPECT_EQ(d().width(), RefLevelTrigLFC3Form::WideWidth);
    EXPECT_EQ(file("Level.LFC3b.ini"), defaults);  // Cancel stores nothing

    // An engine without the probes opens nothing.
    d().hide();
    station().SoftwareSettings().Check4[2].setValue(0);
    log().Label42[2].userMouseDown(MouseEvent{1, 0, 10, 10});
    advance(60);
    EXPECT_FALSE(d().visible());
}

TEST_F(Lfc3DialogTest, BlinksWithTheShownEnginesReading) {
    startUp();
    open(4);
    // The two cells differ so that Label4 shows whose reading is taken: LE5's 77, not LE1's 12.
    log().Label42[4].setCaption("77");
    log().Label42[0].setCaption("12");
    bool lit = false, dark = false;
    for (int k = 0; k < 250; ++k) {
        advance(10);
        lit = lit || d().Picture1.backColor() == ColorFlash;
        // Dark counts only once the flash colour has been seen, so the panel colour before the
        // first flash does not pass for a blink. The loop covers 2.5 seconds.
        dark = dark || (lit && d().Picture1.backColor() == ColorPanel);
    }
    EXPECT_TRUE(lit);
    EXPECT_TRUE(dark);
    EXPECT_EQ(d().Label4.caption(), "77");
}

TEST_F(Lfc3DialogTest, ValideStoresTheSettingsWithTwoDigitTimes) {
    startUp();
    // The first sixteen lines are not the dialog's to change. They all differ, and two are no
    // numbers, so a line lost, swapped or rewritten as a number would show. The thresholds follow,
    // then the four times and a last line.
    ASSERT_TRUE(writeFileAtomic(programPath("Level.LFC3b.ini"),
                                "a0\r\nb0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n13\r\n"
                                "14\r\n0\r\n0\r\n08\r\n00\r\n21\r\n30\r\n0\r\n"));
    s().SelectedBarLE = 0;
    // Both bars are armed beforehand: Valide must turn the selected one, bar 0, back to idle and
    // leave bar 1 as it was.
    w().dayBar(0).setBackColor(ColorArmed);
    w().dayBar(1).setBackColor(ColorArmed);
    w().show();
    open(0);
    d().Text1.setText("50");
    // 130 is the highest threshold accepted; 131 is refused in the bad entries below.
    d().Text2.setText("130");
    d().Text3.setText("7");
    // An empty minute is taken as 00, whereas an empty threshold is refused. One digit gains a
    // leading zero: 7 becomes 07 and 5 becomes 05.
    d().Text4.setText("");
    d().Text5.setText("23");
    d().Text6.setText("5");
    d().Valide.userClick();
    EXPECT_TRUE(boxes().empty());
    EXPECT_FALSE(d().visible());
    EXPECT_FALSE(w().visible());
    EXPECT_EQ(w().dayBar(0).backColor(), ColorBarIdle);
    EXPECT_EQ(w().dayBar(1).backColor(), ColorArmed);
    EXPECT_TRUE(w().Timer2.enabled());
    EXPECT_EQ(file("Level.LFC3b.ini"),
              "a0\r\nb0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n13\r\n14\r\n"
              "50\r\n130\r\n07\r\n00\r\n23\r\n05\r\n0\r\n");
    // The padded texts go back into the boxes and the station state too, so both agree with the
    // file.
    EXPECT_EQ(d().Text3.text(), "07");
    EXPECT_EQ(d().Text4.text(), "00");
    EXPECT_EQ(s().TestStartHour, "07");
    EXPECT_EQ(s().TestStartMinute, "00");
    EXPECT_EQ(s().TestStopMinute, "05");
}

TEST_F(Lfc3DialogTest, FirstValideOnTheDefaultFileWritesItsTwentyThreeLines) {
    startUp();
    open(0);
    d().Valide.userClick();
    // Eighteen zeros are the sixteen carried lines and the two thresholds; the four times and the
    // last line make twenty-three.
    std::vector<std::string> expected(18, "0");
    for (const char* t : {"08", "00", "21", "30", "0"}) expected.push_back(t);
    EXPECT_EQ(lines("Level.LFC3b.ini"), expected);
}

// Every bad entry is refused naming its field; the dialog stays open with
// what was typed and the file keeps every line.
TEST_F(Lfc3DialogTest, BadEntriesAreRefusedAndNothingIsStored) {
    startUp();
    open(0);
    const std::string before = file("Level.LFC3b.ini");
    struct Case {
        // A pointer to member lets the table name a box of the form; it is applied to the open
        // dialog in the loop.
        TextBox RefLevelTrigLFC3Form::*box;
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {&RefLevelTrigLFC3Form::Text1, "1,5", "Value H1 must be a whole number from 0 to 130 "},
        {&RefLevelTrigLFC3Form::Text1, "131", "Value H1 must be a whole number from 0 to 130 "},
        {&RefLevelTrigLFC3Form::Text1, "", "Value H1 must be a whole number from 0 to 130 "},
        {&RefLevelTrigLFC3Form::Text2, "-1", "Value H2 must be a whole number from 0 to 130 "},
        {&RefLevelTrigLFC3Form::Text3, "25", "START test hour must be a whole number from 00 to 23 "},
        {&RefLevelTrigLFC3Form::Text4, "60", "START test minute must be a whole number from 00 to 59 "},
        {&RefLevelTrigLFC3Form::Text5, "x", "STOP test hour must be a whole number from 00 to 23 "},
        {&RefLevelTrigLFC3Form::Text6, "5,", "STOP test minute must be a whole number from 00 to 59 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Clears the box of the case before, so that exactly one message is counted for each
        // entry.
        Dialogs::instance().reset();
        TextBox& box = d().*c.box;
        const std::string good = box.text();
        box.setText(c.typed);
        d().Valide.userClick();
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].text, c.message);
        EXPECT_TRUE(d().visible());
        EXPECT_EQ(box.text(), c.typed);
        EXPECT_EQ(file("Level.LFC3b.ini"), before);
        EXPECT_EQ(s().TestStartHour, "08");
        // The sound text is put back so that the next case has a single bad entry and its message
        // can only come from that field.
        box.setText(good);
    }
}

// A file that holds too few items, or a threshold it could not have had
// stored, keeps what the dialog has and says so once.
TEST_F(Lfc3DialogTest, DamagedFileKeepsTheBoxesAndSaysSoOnce) {
    errorsExpected = true;  // the damaged file is logged
    startUp();
    open(0);
    // 40 is typed and then cancelled, so it differs from the 0 in the file: finding it again later
    // proves that the box was kept and not reset to a default.
    d().Text1.setText("40");
    d().Command1.userClick();
    // Two lines, where a whole file has twenty-three.
    ASSERT_TRUE(writeFileAtomic(programPath("Level.LFC3b.ini"), "0\r\n0\r\n"));
    const std::size_t listed = log().List4.items().size();
    open(0);
    // The second opening meets the same damage and must add nothing: the list grows by one line
    // over both.
    open(0);
    EXPECT_EQ(d().Text1.text(), "40");
    EXPECT_EQ(d().Text3.text(), "08");
    EXPECT_EQ(log().List4.items().size(), listed + 1);
    EXPECT_EQ(log().List4.items().back(),
              " Error in RefLevelTrigLFC3.Timer1.Timer: Level.LFC3b.ini: missing or damaged, the values in hand are "
              "kept");
    const std::vector<std::string> logged = splitLines(file(ErrorLogName));
    ASSERT_EQ(logged.size(), 1u) << file(ErrorLogName);
    // Only the part from the form's name on is compared, whatever the log puts before it.
    EXPECT_NE(logged[0].find(" | RefLevelTrigLFC3 | Timer1.Timer | Level.LFC3b.ini: missing or damaged"),
              std::string::npos)
        << logged[0];
    // The message goes to the list and the error log, but not into the history file.
    EXPECT_EQ(file("Histo.txt").find("Level.LFC3b.ini"), std::string::npos);
    EXPECT_TRUE(handlerErrors.empty());
}

}  // namespace
}  // namespace le
