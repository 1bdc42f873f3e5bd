// Events that property changes fire.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/event_loop.h"
#include "platform/form.h"
#include "platform/picture_box.h"
#include "platform/screen_changes.h"

using namespace le;

namespace {

class Win : public Form {
public:
    Win() : Form("Win") {
        for (int i = 0; i < 3; ++i) Opt.add(i);
        Other.setContainer(&Box);
    }
    CheckBox Check{this, "Check"};
    ControlArray<OptionButton> Opt{this, "Opt"};
    Frame Box{this, "Box"};
    OptionButton Other{this, "Other"};
    HScrollBar Bar{this, "Bar"};
    TextBox Text{this, "Text"};
    ListBox List{this, "List"};
};

struct ControlsTest : ::testing::Test {
    EventLoop loop{EventLoop::Mode::Simulated};
    Win w;
    int clicks = 0;
    ControlsTest() { EventLoop::setCurrent(&loop); }
    ~ControlsTest() override { EventLoop::setCurrent(nullptr); }
};

TEST_F(ControlsTest, CheckBoxClickOnlyOnRealChange) {
    w.Check.onClick = [&] { ++clicks; };
    w.Check.setValue(0);
    EXPECT_EQ(clicks, 0);
    w.Check.setValue(1);
    w.Check.setValue(1);
    EXPECT_EQ(clicks, 1);
    w.Check.userClick();
    EXPECT_EQ(w.Check.value(), 0);
    EXPECT_EQ(clicks, 2);
    w.Check.setEnabled(false);
    w.Check.userClick();
    EXPECT_EQ(clicks, 2);
}

// Only a real change reaches the renderer: a handler that writes the same
// caption, colour or text at every tick marks nothing, so an idle station's
// ticks cost the screen nothing.
TEST_F(ControlsTest, SettingThePresentValueMarksNothing) {
    Label label{&w, "Label"};
    PictureBox picture{&w, "Picture"};
    int hooked = 0;
    Control::changeHook() = [&](Control&) { ++hooked; };
    w.show();
    label.setCaption("12");
    label.setBackColor(ColorWindowText);
    w.Text.setText("a");
    const std::uint64_t changes = screenChanges();
    const std::uint64_t labelRev = label.revision(), formRev = w.revision();
    label.setCaption("12");
    label.setBackColor(ColorWindowText);
    label.setVisible(true);
    label.move(label.left(), label.top());  // a move always marks: it may resize
    const int afterMove = hooked;
    w.Text.setText("a");
    w.setCaption(w.caption());
    EXPECT_EQ(hooked, afterMove);
    EXPECT_EQ(label.revision(), labelRev + 1);
    label.setCaption("13");
    EXPECT_EQ(label.revision(), labelRev + 2);
    EXPECT_GT(w.revision(), formRev);
    // A drawing counts as a change of the screen as well.
    const std::uint64_t beforeDrawing = screenChanges();
    picture.canvas().pset(10, 10, ColorWindowText);
    EXPECT_GT(screenChanges(), beforeDrawing);
    EXPECT_GT(beforeDrawing, changes);
    // A hidden window's changes cannot show until it is shown again (and
    // brought in step then): they still mark the window, not the screen.
    w.hide();
    const std::uint64_t whileHidden = screenChanges();
    label.setCaption("14");
    picture.canvas().pset(11, 10, ColorWindowText);
    EXPECT_EQ(screenChanges(), whileHidden);
    EXPECT_EQ(label.revision(), labelRev + 3);
    Control::changeHook() = nullptr;
}

TEST_F(ControlsTest, OptionGroupIsPerContainer) {
    int c1 = 0;
    w.Opt[1].onClick = [&] { ++c1; };
    w.Other.setValue(true);
    w.Opt[0].setValue(true);
    w.Opt[1].setValue(true);
    EXPECT_FALSE(w.Opt[0].value());
    EXPECT_TRUE(w.Opt[1].value());
    EXPECT_TRUE(w.Other.value());  // another container: untouched
    w.Opt[1].setValue(true);
    EXPECT_EQ(c1, 1);
    EXPECT_THROW(w.Opt[7], RuntimeError);
}

TEST_F(ControlsTest, ScrollBarChangeAndRange) {
    w.Bar.setRange(30, 130);
    w.Bar.setValue(50);
    w.Bar.onChange = [&] { ++clicks; };
    w.Bar.setValue(80);
    w.Bar.setValue(80);
    EXPECT_EQ(clicks, 1);
    EXPECT_THROW(w.Bar.setValue(131), RuntimeError);
    EXPECT_EQ(w.Bar.value(), 80);
    ScrollBar inverted(&w, "Inv", -1, true);
    inverted.setRange(255, 0);  // reversed ranges are allowed
    EXPECT_NO_THROW(inverted.setValue(200));
}

TEST_F(ControlsTest, TextBoxKeyPressCanCancel) {
    w.Text.onKeyPress = [](int& k) { if (k < '0' || k > '9') k = 0; };
    w.Text.onChange = [&] { ++clicks; };
    w.Text.userType("1a2");
    EXPECT_EQ(w.Text.text(), "12");
    EXPECT_EQ(clicks, 2);
}

// Typing replaces what is selected, as on the desktop; the selection set
// stays within the text, and a new text or the typing ends it.
TEST_F(ControlsTest, TextBoxTypingReplacesTheSelection) {
    w.Text.setMaxLength(4);
    w.Text.setText("0123");
    const struct {
        int start, length;
        const char* typed;
        const char* text;
    } cases[] = {
        {0, 4, "7", "7"},       // the whole text selected: replaced
        {1, 2, "x", "0x3"},     // a part: that part replaced
        {1, 2, "\b", "03"},     // Backspace takes the selection
        {0, 0, "4", "0123"},    // nothing selected: added at the end, not past the length
        {2, 9, "y", "01y"},     // a length past the end stops at it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        w.Text.setText("0123");
        w.Text.setSelStart(c.start);
        w.Text.setSelLength(c.length);
        w.Text.userType(c.typed);
        EXPECT_EQ(w.Text.text(), c.text);
        EXPECT_EQ(w.Text.selLength(), 0);
    }
    w.Text.setText("0123");
    const auto before = w.Text.selectionRevision();
    w.Text.setSelStart(9);
    w.Text.setSelLength(2);
    EXPECT_EQ(w.Text.selStart(), 4);
    EXPECT_EQ(w.Text.selLength(), 0);
    EXPECT_EQ(w.Text.selectionRevision(), before + 2);
    w.Text.setSelStart(0);
    w.Text.setSelLength(4);
    w.Text.setText("56");
    EXPECT_EQ(w.Text.selLength(), 0);
}

TEST_F(ControlsTest, ListSelectionAndSorting) {
    w.List.setSorted(true);
    for (auto s : {"b", "c", "a"}) w.List.addItem(s);
    EXPECT_EQ(w.List.list(0), "a");
    w.List.onClick = [&] { ++clicks; };
    w.List.setListIndex(2);
    EXPECT_EQ(w.List.text(), "c");
    EXPECT_EQ(clicks, 1);
    w.List.removeItem(0);
    EXPECT_EQ(w.List.listIndex(), 1);
    EXPECT_THROW(w.List.setListIndex(5), RuntimeError);
}

}  // namespace

// A user's click whose handler waits (pumping events) is not run again by
// the same click of the user meanwhile, on a button or a menu item; another
// control's click runs, and so does a click by code. Once the handler has
// ended, the next click runs it again.
TEST(UserActionTest, AHandlerNeverRunsInsideItselfOnTheUsersClick) {
    EventLoop loop{EventLoop::Mode::Simulated};
    EventLoop::setCurrent(&loop);
    {
        Form f("Win");
        CommandButton button{&f, "Button"};
        CommandButton other{&f, "Other"};
        MenuItem item{&f, "Item"};
        for (Control* c : {static_cast<Control*>(&button), static_cast<Control*>(&item)}) {
            SCOPED_TRACE(c->name());
            int runs = 0, otherRuns = 0, depth = 0, deepest = 0;
            other.onClick = [&] { ++otherRuns; };
            c->onClick = [&] {
                ++runs;
                deepest = std::max(deepest, ++depth);
                if (runs == 1) {
                    // The user clicks again, and on another control, while
                    // this handler waits.
                    loop.postAt(loop.nowMs() + 10, [&] {
                        c->userClick();
                        other.userClick();
                    });
                    loop.advance(100);
                }
                --depth;
            };
            c->userClick();
            EXPECT_EQ(runs, 1);
            EXPECT_EQ(deepest, 1);
            EXPECT_EQ(otherRuns, 1);
            c->userClick();
            EXPECT_EQ(runs, 2);
        }
    }
    EventLoop::setCurrent(nullptr);
}
