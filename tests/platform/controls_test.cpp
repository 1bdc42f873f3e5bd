// Events that property changes fire.
#include <gtest/gtest.h>

#include "platform/event_loop.h"
#include "platform/form.h"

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
