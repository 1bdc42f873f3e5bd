// The rules every window follows: one focused control that takes the typing,
// Enter for the focused or default button, Escape and closing for the cancel
// button, Tab in tab order, stacking calls, the start-up position and the
// window's own drawing.
#include <gtest/gtest.h>

#include "platform/event_loop.h"
#include "platform/form.h"
#include "platform/picture_box.h"
#include "platform/screen.h"

namespace le {
namespace {

class Dialog : public Form {
public:
    Dialog() : Form("Dialog") {
        move(0, 0, 4800, 3600);
        Pane.move(0, 0, 4800, 2000);
        Text1.setContainer(&Pane);
        Text2.setContainer(&Pane);
        Ok.setDefault(true);
        Cancel.setCancel(true);
        Ok.onClick = [this] { pressed += "ok "; };
        Cancel.onClick = [this] { pressed += "cancel "; };
        Other.onClick = [this] { pressed += "other "; };
    }
    PictureBox Pane{this, "Pane"};
    TextBox Text1{this, "Text1"};
    Label Label1{this, "Label1"};
    TextBox Text2{this, "Text2"};
    CommandButton Other{this, "Other"};
    CommandButton Ok{this, "Ok"};
    CommandButton Cancel{this, "Cancel"};
    std::string pressed;
};

struct WindowRulesTest : ::testing::Test {
    WindowRulesTest() { EventLoop::setCurrent(&loop); }
    ~WindowRulesTest() override { EventLoop::setCurrent(nullptr); }
    EventLoop loop{EventLoop::Mode::Simulated};
    Dialog d;
};

TEST_F(WindowRulesTest, TypingGoesToTheFocusedBoxAndEnterToTheDefaultButton) {
    d.Text2.setFocus();
    EXPECT_TRUE(d.Text2.hasFocus());
    d.userType("ab\r");
    EXPECT_EQ(d.Text2.text(), "ab");
    EXPECT_EQ(d.Text1.text(), "");
    EXPECT_EQ(d.pressed, "ok ");
    // The default button gets Enter: the text box's key handler does not.
    int keys13 = 0;
    d.Text2.onKeyPress = [&](int& k) { keys13 += k == 13; };
    d.userType("\r\x1b");
    EXPECT_EQ(keys13, 0);
    EXPECT_EQ(d.pressed, "ok ok cancel ");
}

TEST_F(WindowRulesTest, EnterPressesTheFocusedButtonAndHiddenButtonsCountForNothing) {
    d.Other.setFocus();
    d.userKey(KeyEnter);
    EXPECT_EQ(d.pressed, "other ");

    // A default or cancel button that is hidden (or in a hidden container),
    // or disabled, is not pressed; the key goes to the focused text box.
    d.Text1.setFocus();
    d.Ok.setVisible(false);
    d.Cancel.setEnabled(false);
    int enters = 0;
    d.Text1.onKeyPress = [&](int& k) { enters += k == 13; };
    EXPECT_TRUE(d.userKey(KeyEnter));
    d.userKey(KeyEscape);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(d.pressed, "other ");
    EXPECT_EQ(d.Text1.text(), "") << "no character for Enter or Escape";
}

TEST_F(WindowRulesTest, SetFocusNeedsAControlThatCanTakeIt) {
    d.Pane.setVisible(false);
    EXPECT_THROW(d.Text1.setFocus(), RuntimeError) << "in a hidden container";
    d.Pane.setVisible(true);
    d.Text1.setEnabled(false);
    EXPECT_THROW(d.Text1.setFocus(), RuntimeError) << "disabled";
    EXPECT_THROW(d.Label1.setFocus(), RuntimeError) << "a label takes no focus";
    d.Text1.setEnabled(true);
    const auto serial = d.focusSerial();
    d.Text1.setFocus();
    EXPECT_EQ(d.activeControl(), &d.Text1);
    EXPECT_NE(d.focusSerial(), serial);
}

TEST_F(WindowRulesTest, TabFollowsTheTabOrderAndSkipsWhatCannotTakeTheFocus) {
    d.Other.setEnabled(false);
    d.Cancel.setTabIndex(-1);  // first in tab order
    std::vector<Control*> seen;
    for (int i = 0; i < 5; ++i) {
        d.userTab();
        seen.push_back(d.activeControl());
    }
    EXPECT_EQ(seen, (std::vector<Control*>{&d.Cancel, &d.Text1, &d.Text2, &d.Ok, &d.Cancel}));
    d.userTab(true);
    EXPECT_EQ(d.activeControl(), &d.Ok);
}

// A close box that a window manager draws on a window without a control box
// closes it as the window's own box would.
TEST_F(WindowRulesTest, ClosingPressesTheCancelButtonElseClosesWithOrWithoutControlBox) {
    for (bool controlBox : {true, false}) {
        d.Cancel.setCancel(true);
        d.setControlBox(controlBox);
        d.show();
        d.pressed.clear();
        d.userClose();
        EXPECT_EQ(d.pressed, "cancel ");
        d.Cancel.setCancel(false);
        d.userClose();  // no slot: the window hides
        EXPECT_FALSE(d.visible()) << controlBox;
    }
}

TEST_F(WindowRulesTest, BringToFrontAndSendToBack) {
    d.Label1.bringToFront();
    for (Control* c : d.controls()) {
        if (c == &d.Label1) continue;
        EXPECT_GT(d.Label1.zOrder(), c->zOrder()) << c->name();
    }
    d.Ok.sendToBack();
    for (Control* c : d.controls()) {
        if (c == &d.Ok) continue;
        EXPECT_LT(d.Ok.zOrder(), c->zOrder()) << c->name();
    }
}

TEST_F(WindowRulesTest, CentredOnTheScreenWhenItLoads) {
    Dialog centred;
    centred.setStartUpPosition(StartUpCenterScreen);
    centred.runLoad();
    EXPECT_EQ(centred.left(), (Screen::width() - 4800) / 2);
    EXPECT_EQ(centred.top(), (Screen::height() - 3600) / 2);
    Dialog overOwner;
    centred.move(3000, 1500);
    overOwner.setOwner(&centred);
    overOwner.setStartUpPosition(StartUpCenterOwner);
    overOwner.runLoad();
    EXPECT_EQ(overOwner.left(), 3000);
    EXPECT_EQ(overOwner.top(), 1500);
}

TEST_F(WindowRulesTest, TheWindowDrawsOnItsOwnSurfaceUntilCleared) {
    EXPECT_FALSE(d.hasDrawing());
    d.setDrawStyle(DrawStyle::Solid);
    d.line(0, 1500, 4785, 1500, ColorRed);
    EXPECT_TRUE(d.hasDrawing());
    EXPECT_EQ(d.point(600, 1500), ColorRed);
    d.cls();
    EXPECT_EQ(d.point(600, 1500), resolveColor(ColorIdle));
    d.line(0, 1500, 4785, 1500, ColorRed);
    d.setBackColor(ColorGreen);  // a new back colour erases the drawing
    EXPECT_EQ(d.point(600, 1500), ColorGreen);
}

}  // namespace
}  // namespace le
