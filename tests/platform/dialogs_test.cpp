// The two roads of a message box: a box that only tells (OK alone) goes to
// the notice host and its caller goes on at once with OK; a box that asks
// goes to the ask host, its caller goes on at once too, and what follows the
// answer runs when the answer comes, never inside the call that raised it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/modal_stack.h"

using namespace le;

namespace {

struct DialogRoadsTest : ::testing::Test {
    EventLoop loop{EventLoop::Mode::Simulated};
    std::vector<std::string> errors;
    DialogRoadsTest() {
        EventLoop::setCurrent(&loop);
        loop.onHandlerError = [this](const HandlerError& e) { errors.push_back(e.text()); };
        Dialogs::instance().reset();
    }
    ~DialogRoadsTest() override {
        Dialogs::instance().reset();
        EventLoop::setCurrent(nullptr);
    }
};

TEST_F(DialogRoadsTest, NoBoxHoldsItsCallerAndAnAnswerReachesOnlyItsContinuation) {
    struct Case {
        const char* name;
        int flags;
        bool asks;
    };
    const Case cases[] = {
        {"OK alone", BoxOkOnly, false},
        {"OK alone with an icon", BoxOkOnly + BoxExclamation, false},
        {"OK alone, system-modal", BoxOkOnly + BoxCritical + BoxSystemModal, false},
        {"OK and Cancel", BoxOkCancel + BoxDefaultButton2, true},
        {"Yes and No", BoxYesNo + BoxQuestion, true},
        {"Retry and Cancel", BoxRetryCancel, true},
        {"OK alone, read before what follows", BoxOkOnly + BoxExclamation, true},
    };
    Dialogs& d = Dialogs::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.reset();
        std::vector<std::string> roads;
        std::vector<int> answers;
        d.askHost = [&](const ShownBox& box) { roads.push_back("ask " + box.text); };
        d.noticeHost = [&](const ShownBox& box) { roads.push_back("notice " + box.text); };
        if (c.asks) {
            const std::uint64_t serial = Ask("Asked", c.flags, " Warning!", [&](int a) { answers.push_back(a); });
            ASSERT_EQ(roads, std::vector<std::string>{"ask Asked"});
            // It stands, in front, until the user answers; the caller went
            // on already.
            EXPECT_TRUE(answers.empty());
            EXPECT_TRUE(d.standing(serial));
            EXPECT_TRUE(ModalStack::boxInFront(serial));
            EXPECT_EQ(d.shown().back().answer, 0);
            loop.advance(60000);
            EXPECT_TRUE(answers.empty()) << "answered without the user";
            d.answer(serial, AnswerCancel);
            EXPECT_EQ(answers, std::vector<int>{AnswerCancel});
            EXPECT_FALSE(d.standing(serial));
            EXPECT_FALSE(ModalStack::standing());
            EXPECT_EQ(d.shown().back().answer, AnswerCancel);
            d.answer(serial, AnswerOk);  // answered twice: nothing more
            EXPECT_EQ(answers.size(), 1u);
        } else {
            EXPECT_EQ(MsgBox("Told", c.flags, " Warning!"), AnswerOk);
            ASSERT_EQ(roads, std::vector<std::string>{"notice Told"});
            EXPECT_EQ(d.shown().back().answer, AnswerOk);
            EXPECT_THROW(MsgBox("Asked", c.flags | BoxYesNo), std::logic_error) << "a box that asks holds its caller";
        }
        EXPECT_EQ(d.shown().back().title, " Warning!");
        EXPECT_EQ(d.shown().back().asks, c.asks);
    }
}

// Without a renderer: a scripted answer, or else the first button, comes
// from the event loop as a click does, never inside the call; a box asked to
// stand waits for the test's answer; a box the station takes down answers as
// closed: Cancel where it has one, else its only button.
TEST_F(DialogRoadsTest, ScriptedStandingAndClosedAnswersComeLikeAUsers) {
    Dialogs& d = Dialogs::instance();
    std::vector<int> answers;
    auto keep = [&](int a) { answers.push_back(a); };

    d.scriptAnswer(AnswerNo);
    Ask("Scripted", BoxYesNo, "", keep);
    Ask("Unscripted", BoxRetryCancel, "", keep);
    EXPECT_TRUE(answers.empty()) << "an answer came inside the call";
    EXPECT_EQ(d.askingBoxes().size(), 2u);
    loop.advance(0);
    EXPECT_EQ(answers, (std::vector<int>{AnswerNo, AnswerRetry}));
    EXPECT_TRUE(d.askingBoxes().empty());

    answers.clear();
    d.setAskingBoxesStand(true);
    const std::uint64_t first = Ask("Left standing", BoxYesNo, "", keep);
    const std::uint64_t second = Ask("Closed by the station", BoxOkCancel, "", keep);
    const std::uint64_t third = Ask("Only OK, closed", BoxOkOnly, "", keep);
    loop.advance(10 * 60 * 1000);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(d.askingBoxes(), (std::vector<std::uint64_t>{first, second, third}));
    EXPECT_TRUE(ModalStack::boxInFront(third));
    d.closeBox(third);
    d.closeBox(second);
    EXPECT_EQ(answers, (std::vector<int>{AnswerOk, AnswerCancel}));
    EXPECT_TRUE(ModalStack::boxInFront(first));
    d.answer(first, AnswerNo);
    EXPECT_EQ(answers.back(), AnswerNo);
    EXPECT_FALSE(ModalStack::standing());
    EXPECT_EQ(closedAnswer(BoxYesNo), AnswerCancel);

    // A continuation that fails is reported as the box's, and nothing else
    // goes with it; a box forgotten (the renderer goes) never answers.
    const std::uint64_t failing = Ask("Fails", BoxYesNo, " Warning!", [](int) { throw std::runtime_error("no disk"); });
    d.answer(failing, AnswerYes);
    d.scriptAnswer(AnswerYes);  // the same, its answer coming from the event loop
    Ask("Fails", BoxYesNo, " Warning!", [](int) { throw std::runtime_error("no disk"); });
    loop.advance(0);
    EXPECT_EQ(errors, (std::vector<std::string>{"MsgBox.Answer: no disk", "MsgBox.Answer: no disk"}));
    const std::uint64_t forgotten = Ask("Forgotten", BoxYesNo, "", keep);
    d.forget(forgotten);
    d.answer(forgotten, AnswerYes);
    EXPECT_EQ(answers.size(), 3u);
    EXPECT_FALSE(ModalStack::standing());
}

}  // namespace
