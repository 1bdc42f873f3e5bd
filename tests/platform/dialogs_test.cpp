// The two roads of a message box: a box that only tells (OK alone) goes to
// the notice host and its caller goes on at once with OK; a box that asks,
// and MsgBoxAndWait whatever its buttons, wait in the box host for the
// answer the user gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/event_loop.h"

using namespace le;

namespace {

struct DialogRoadsTest : ::testing::Test {
    EventLoop loop{EventLoop::Mode::Simulated};
    DialogRoadsTest() {
        EventLoop::setCurrent(&loop);
        Dialogs::instance().reset();
    }
    ~DialogRoadsTest() override {
        Dialogs::instance().reset();
        EventLoop::setCurrent(nullptr);
    }
};

TEST_F(DialogRoadsTest, ABoxThatOnlyTellsGoesOnAndEveryOtherWaitsForItsAnswer) {
    struct Case {
        const char* name;
        bool andWait;  // MsgBoxAndWait
        int flags;
        bool waits;  // taken by the box host
    };
    const Case cases[] = {
        {"OK alone", false, BoxOkOnly, false},
        {"OK alone with an icon", false, BoxOkOnly + BoxExclamation, false},
        {"OK alone, system-modal", false, BoxOkOnly + BoxCritical + BoxSystemModal, false},
        {"OK and Cancel", false, BoxOkCancel + BoxDefaultButton2, true},
        {"Yes and No", false, BoxYesNo + BoxQuestion, true},
        {"Retry and Cancel", false, BoxRetryCancel, true},
        {"OK alone, waited for", true, BoxOkOnly, true},
        {"OK alone with an icon, waited for", true, BoxOkOnly + BoxExclamation, true},
        {"Yes and No, waited for", true, BoxYesNo, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> roads;
        int depthInHost = -1;
        Dialogs::instance().host = [&](ShownBox& box) {
            roads.push_back("host " + box.text);
            depthInHost = loop.depth();
            return AnswerCancel;  // what the user pressed, whatever the buttons
        };
        Dialogs::instance().noticeHost = [&](const ShownBox& box) { roads.push_back("notice " + box.text); };
        const int answer = c.andWait ? MsgBoxAndWait("Told", c.flags, " Warning!") : MsgBox("Told", c.flags, " Warning!");
        ASSERT_EQ(roads.size(), 1u);
        EXPECT_EQ(roads[0], c.waits ? "host Told" : "notice Told");
        // The host's answer is the caller's; a box that only tells gives OK
        // at once.
        EXPECT_EQ(answer, c.waits ? AnswerCancel : AnswerOk);
        // The host waits as a handler does (a window unloaded meanwhile
        // waits to be freed until it returns).
        if (c.waits) {
            EXPECT_EQ(depthInHost, 1);
        }
        ASSERT_FALSE(Dialogs::instance().shown().empty());
        EXPECT_EQ(Dialogs::instance().shown().back().answer, answer);
        EXPECT_EQ(Dialogs::instance().shown().back().title, " Warning!");
    }
}

}  // namespace
