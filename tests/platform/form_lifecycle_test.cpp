// A window's load and query-unload handlers attached from outside, in their
// order with the window's own steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/event_loop.h"
#include "platform/form.h"

using namespace le;

namespace {

std::vector<std::string> steps;

class HookedForm : public Form {
public:
    HookedForm() : Form("HookedForm") {}
    bool ownCancel = false;
    void load() override { steps.push_back("own load"); }
    bool queryUnload(int mode) override {
        steps.push_back("own query " + std::to_string(mode));
        return ownCancel;
    }
};

struct FormLifecycleTest : ::testing::Test {
    EventLoop loop{EventLoop::Mode::Simulated};
    bool cancel = false;
    FormSlot<HookedForm> slot{"HookedForm", [this] {
                                  auto f = std::make_shared<HookedForm>();
                                  f->onLoad = [] { steps.push_back("attached load"); };
                                  f->onQueryUnload = [this](int mode) {
                                      steps.push_back("attached query " + std::to_string(mode));
                                      return cancel;
                                  };
                                  return f;
                              }};
    FormLifecycleTest() {
        EventLoop::setCurrent(&loop);
        steps.clear();
    }
    ~FormLifecycleTest() override { EventLoop::setCurrent(nullptr); }
};

TEST_F(FormLifecycleTest, AttachedLoadRunsAfterTheWindowsOwnLoad) {
    slot();
    EXPECT_EQ(steps, (std::vector<std::string>{"own load", "attached load"}));
}

TEST_F(FormLifecycleTest, AttachedQueryUnloadMayCancelAndRunsOnlyWhenTheWindowDidNot) {
    slot().ownCancel = true;
    EXPECT_FALSE(slot.unload());
    EXPECT_EQ(steps.back(), "own query 1");  // the window cancelled: the attached step is not asked

    slot().ownCancel = false;
    cancel = true;
    slot().userClose();
    EXPECT_TRUE(slot.loaded());
    EXPECT_EQ(steps.back(), "attached query 0");

    cancel = false;
    EXPECT_TRUE(slot.unload());
    EXPECT_FALSE(slot.loaded());
}

// Without a control box, a close asked all the same (a window manager's box)
// is decided by the query-unload, as with the box: cancelled, the window
// stays whole; else it is unloaded whole.
TEST_F(FormLifecycleTest, CloseOfAWindowWithoutControlBoxAsksTheQueryUnload) {
    slot().setControlBox(false);
    cancel = true;
    slot().userClose();
    EXPECT_EQ(steps.back(), "attached query 0");
    EXPECT_TRUE(slot.loaded());
    cancel = false;
    slot().userClose();
    EXPECT_FALSE(slot.loaded());
}

}  // namespace
