// The start-selection window's own behaviour: the opening's mode captions
// and the bars it leaves as they are, the closing that hides it and saves
// its position (also at "Quit"), the Cancel buttons' restore.
#include <QImage>

#include "common/screen.h"
#include "platform/bitmap_file.h"
#include "dayplan/visualiser_images_hms_form.h"
#include "scheduler/selection_window.h"
#include "station/scheduler/scheduler_fixture.h"

namespace le {
namespace {

struct SelectionWindowTest : SchedulerTest {
    void putBar(const std::string& name, QRgb colour) {
        QImage img(769, 25, QImage::Format_RGB32);
        img.fill(colour);
        fs::create_directories(programPath("Images_Traces"));
        ASSERT_TRUE(writeBmpFile(programPath("Images_Traces\\" + name), img));
    }
    void opening() {
        w().Timer1.setEnabled(true);
        w().show();
        advance(60);
    }
};

TEST_F(SelectionWindowTest, ModeCaptionsComeFromTheListModeTable) {
    startUp();
    const int columns[] = {1, 2, 3, 4, 5, 6, 7, 0};
    const char* captions[] = {"Normal", "Sym", "Asym", "Plan", "Stop", "Normal", "", ""};
    for (int i = 0; i < 7; ++i) {
        w().modeLabel(i).setCaption("old");
        s().StartModeTable(i, columns[i]) = 1;
    }
    w().modeLabel(7).setCaption("kept");  // no 1 in its row
    s().StartModeTable(6, 8) = 1;          // column 8 is not read
    opening();
    for (int i = 0; i < 8; ++i) EXPECT_EQ(w().modeLabel(i).caption(), i < 7 ? captions[i] : "kept") << i;
    EXPECT_FALSE(w().Timer1.enabled());
    EXPECT_EQ(w().height(), 9800);
    // Two columns holding 1: the last one wins.
    s().StartModeTable(0, 4) = 1;
    opening();
    EXPECT_EQ(w().modeLabel(0).caption(), "Plan");
}

// The bars hold today's occupation from the start-up on: an opening (each
// list-mode choice makes one) leaves them as they are, also in Normal rows
// whose saved file of today is older than what they show.
TEST_F(SelectionWindowTest, TheOpeningLeavesTheBarsAsTheyAre) {
    startUp();  // 14/12/2026
    s().StartModeTable(0, 1) = 1;  // LE1 Normal
    s().StartModeTable(1, 3) = 1;  // LE2 Asym
    s().StartModeTable(2, 6) = 1;  // LE3 Normal (collective start)
    for (int i = 0; i < 3; ++i) w().dayBar(i).box(2000, 0, 4000, 360, ColorRunning, true);
    putBar("14.12.2026_02.bmp", qRgb(255, 0, 0));
    putBar("14.12.2026_04.bmp", qRgb(0, 0, 255));
    ASSERT_TRUE(writeFileAtomic(programPath("Images_Traces\\14.12.2026_03.bmp"), "not a bitmap"));
    const int before = log().List4.listCount();
    opening();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(w().dayBar(i).point(3000, 100), ColorRunning) << i;
        EXPECT_EQ(w().dayBar(i).point(6000, 100), ColorBarIdle) << i;
    }
    EXPECT_EQ(log().List4.listCount(), before);
    EXPECT_TRUE(handlerErrors.empty());
}

TEST_F(SelectionWindowTest, ClosingHidesTheWindowAndSavesItsPosition) {
    startUp();
    markRow(2, 1);
    w().setLeft(1200);
    w().setTop(800);
    w().userClose();
    EXPECT_EQ(file("AdressesFenetresStart.ini"), " 1200 \r\n 800 \r\n\r\n\r\n\r\n\r\n");
    EXPECT_TRUE(station().SelectionStart.loaded());
    EXPECT_FALSE(w().visible());
    EXPECT_EQ(w().nameLabel(2).backColor(), ColorIdle);
    EXPECT_EQ(w().modeLabel(2).backColor(), ColorIdle);
    EXPECT_EQ(w().modeLabel(2).caption(), "Normal");
    // The tick goes on while hidden.
    const std::string before = station().RefLevelTrigLFC3().Label32.caption();
    advance(1000);
    EXPECT_NE(station().RefLevelTrigLFC3().Label32.caption(), before);
    // The next opening puts it back there.
    w().setLeft(0);
    w().setTop(0);
    markRow(2, 1);
    EXPECT_EQ(w().left(), 1200);
    EXPECT_EQ(w().top(), 800);
}

// The opening puts the window where it was last closed, but inside the
// screen, its whole frame included (borders and title bar beyond its Width
// and Height): a position file from another screen or written by hand
// cannot put it out of reach.
TEST_F(SelectionWindowTest, OpeningPutsTheWindowInsideTheScreen) {
    const int right = ScreenWidthTwips - 15015 - Screen::NominalFrameWidth;  // the window's width
    const int bottom = ScreenHeightTwips - 9800 - Screen::NominalFrameHeight;  // its height once opened
    const struct {
        const char* file;
        int left, top;
    } cases[] = {
        {" 1200 \r\n 800 \r\n", 1200, 800},
        {"-15 \r\n-300 \r\n", 0, 0},
        {" 90000 \r\n 90000 \r\n", right, bottom},
        {" 0 \r\n 0 \r\n", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        st.reset();
        fs::create_directories(programPath("x").parent_path());
        ASSERT_TRUE(writeFileAtomic(programPath("AdressesFenetresStart.ini"), c.file));
        startUp();
        markRow(2, 1);
        EXPECT_EQ(w().left(), c.left);
        EXPECT_EQ(w().top(), c.top);
    }
}

TEST_F(SelectionWindowTest, QuitWritesThePositionFileToo) {
    startUp();
    w().show();
    w().setLeft(2400);
    w().setTop(-15);
    Dialogs::instance().scriptAnswer(AnswerYes);
    log().mnuQuit.userClick();
    advance(0);  // Yes comes from the event loop, as the user's
    EXPECT_EQ(file("AdressesFenetresStart.ini"), " 2400 \r\n-15 \r\n\r\n\r\n\r\n\r\n");
    EXPECT_TRUE(st->ended);
}

TEST_F(SelectionWindowTest, CancelButtonsPressedApartAreRestoredTogether) {
    startUp();
    w().Cancel2.userClick();
    EXPECT_EQ(w().Cancel2.backColor(), ColorActiveButton);
    advance(100);
    w().Cancel5.userClick();
    advance(199);  // 299 ms after the first press
    EXPECT_EQ(w().Cancel2.backColor(), ColorActiveButton);
    advance(2);
    EXPECT_EQ(w().Cancel2.backColor(), ColorIdle);
    EXPECT_EQ(w().Cancel5.backColor(), ColorIdle);
    EXPECT_EQ(s().CancelPressed[1], 0);
    EXPECT_EQ(s().CancelPressed[4], 0);
    EXPECT_FALSE(w().Timer18.enabled());
}

TEST_F(SelectionWindowTest, NameLabelClickClearsOnlyTheGateStartOfItsEngine) {
    startUp();
    for (int i = 0; i < 8; ++i) s().AsymStarted[i] = 1;
    w().Label5.userClick();  // LE3
    for (int i = 0; i < 8; ++i) EXPECT_EQ(s().AsymStarted[i], i == 2 ? 0 : 1) << i;
}

TEST_F(SelectionWindowTest, FileMenuSavesTheBarsAndShowsTheViewer) {
    startUp();
    fs::remove_all(programPath("Images_Traces"));
    fs::create_directories(programPath("Images_Traces"));
    w().mnu2SauverLesTraces.userClick();
    for (int k = 2; k <= 9; ++k)
        EXPECT_TRUE(fs::exists(programPath("Images_Traces\\14.12.2026_0" + std::to_string(k) + ".bmp"))) << k;
    w().mnu2Visualiser.userClick();
    EXPECT_TRUE(station().VisualiserImagesHMS().visible());
}

}  // namespace
}  // namespace le
