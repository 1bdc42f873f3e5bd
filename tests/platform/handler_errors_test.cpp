// Where an error that escapes a handler goes: reported through the loop's one
// hook with its window and handler when nothing called the handler (a timer
// tick, a user's action, a window loaded or unloaded from outside every
// handler), back to the statement that raised the event when a handler did.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/event_loop.h"
#include "platform/form.h"

using namespace le;

namespace {

class TestForm : public Form {
public:
    TestForm() : Form("TestForm") {}
    void load() override {
        if (failLoad) throw RuntimeError(ErrFileNotFound, "File not found");
    }
    inline static bool failLoad = false;
    Timer A{this, "A"};
    CommandButton Command1{this, "Command1"};
    ControlArray<CheckBox> Check1{this, "Check1"};
};

struct HandlerErrorTest : ::testing::Test {
    EventLoop loop{EventLoop::Mode::Simulated};
    std::vector<HandlerError> reported;
    FormSlot<TestForm> slot{"TestForm", [] {
                                auto f = std::make_shared<TestForm>();
                                f->Check1.add(2);
                                return f;
                            }};
    HandlerErrorTest() {
        EventLoop::setCurrent(&loop);
        loop.onHandlerError = [this](const HandlerError& e) { reported.push_back(e); };
    }
    ~HandlerErrorTest() override {
        TestForm::failLoad = false;
        slot.discard();
        EventLoop::setCurrent(nullptr);
    }
    static void raise() { throw RuntimeError(ErrSubscript, "Subscript out of range"); }
};

TEST_F(HandlerErrorTest, ErrorsOfHandlersThatNothingCalledAreReportedWithTheirWindowAndHandler) {
    struct Case {
        const char* name;
        std::function<void(TestForm&)> plantAndRun;
        const char* text;
    };
    const Case cases[] = {
        {"timer tick",
         [this](TestForm& f) {
             f.A.onTimer = raise;
             f.A.setInterval(100);
             loop.advance(100);
             f.A.setEnabled(false);
         },
         "TestForm.A.Timer: Subscript out of range"},
        {"user's click",
         [](TestForm& f) {
             f.Command1.onClick = raise;
             f.Command1.userClick();
         },
         "TestForm.Command1.Click: Subscript out of range"},
        {"user's tick of a box in a control array",
         [](TestForm& f) {
             f.Check1[2].onClick = raise;
             f.Check1[2].userClick();
         },
         "TestForm.Check1(2).Click: Subscript out of range"},
        {"user's mouse press",
         [](TestForm& f) {
             f.Command1.onMouseDown = [](const MouseEvent&) { raise(); };
             f.Command1.userMouseDown({});
         },
         "TestForm.Command1.MouseDown: Subscript out of range"},
        {"unload",
         [this](TestForm& f) {
             f.onQueryUnload = [](int) -> bool { raise(); return false; };
             EXPECT_FALSE(slot.unload());  // the window stays
             EXPECT_TRUE(slot.loaded());
             f.onQueryUnload = nullptr;
         },
         "TestForm.QueryUnload: Subscript out of range"},
    };
    for (const Case& c : cases) {
        reported.clear();
        TestForm& f = slot();
        c.plantAndRun(f);
        ASSERT_EQ(reported.size(), 1u) << c.name;
        EXPECT_EQ(reported[0].text(), c.text) << c.name;
        EXPECT_EQ(reported[0].window, "TestForm") << c.name;
    }
}

TEST_F(HandlerErrorTest, AWindowLoadedFromOutsideEveryHandlerReportsItsLoadError) {
    TestForm::failLoad = true;
    TestForm& f = slot();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].text(), "TestForm.Load: File not found");
    EXPECT_TRUE(f.loaded());
}

// Inside a handler, the error of an event that a statement raised (a
// property set, a window touched and loaded) goes back to that statement,
// where the routine may trap it; only what escapes the outer handler is
// reported, under the outer handler's name.
TEST_F(HandlerErrorTest, AnEventRaisedByAStatementOfAHandlerGivesItsErrorBackToThatStatement) {
    TestForm& f = slot();
    f.Check1[2].onClick = raise;
    int trapped = 0;
    f.A.onTimer = [&] {
        if (!resumeNext([&] { f.Check1[2].setValue(1); })) ++trapped;
        f.Check1[2].setValue(0);  // not trapped: ends this tick
        ++trapped;                // never reached
    };
    f.A.setInterval(100);
    loop.advance(100);
    f.A.setEnabled(false);
    EXPECT_EQ(trapped, 1);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].text(), "TestForm.A.Timer: Subscript out of range");

    reported.clear();
    slot.discard();
    FormSlot<TestForm> other("Other", [] { return std::make_shared<TestForm>(); });
    TestForm& g = other();
    g.Command1.onClick = [&] {
        TestForm::failLoad = true;
        slot();  // loads, and its load fails
    };
    g.Command1.userClick();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].text(), "TestForm.Command1.Click: File not found");
    other.discard();
}

TEST_F(HandlerErrorTest, WithoutAHookTheErrorGoesToStandardError) {
    loop.onHandlerError = nullptr;
    TestForm& f = slot();
    f.Command1.onClick = raise;
    testing::internal::CaptureStderr();
    f.Command1.userClick();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "le-station: run-time error in a handler: TestForm.Command1.Click: Subscript out of range\n");
}

}  // namespace
