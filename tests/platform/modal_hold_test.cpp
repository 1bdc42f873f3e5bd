// What takes the user's action while a modal window or a message box stands
// in front: the window in front alone, and on every other window only the
// controls marked reachable under a modal (a stop), the pop-up menu their
// press opens, and in it only the marked items. A window whose input another
// window holds (the login pane's owner) refuses even a marked control, and the
// owner keeps its marked controls while a modal stands.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/form.h"
#include "platform/modal_stack.h"

namespace le {
namespace {

// A main window with a marked stop, an unmarked start, a marked tile whose
// press opens a pop-up menu (one marked item, one not), an unmarked tile, a
// text box and a default button.
class MainWindow : public Form {
public:
    MainWindow() : Form("Main") {
        Stop.setReachableUnderModal(true);
        Tile.setReachableUnderModal(true);
        Menu.setVisible(false);
        Menu.setReachableUnderModal(true);
        MenuStop.setReachableUnderModal(true);
        Enter.setDefault(true);
        Stop.onClick = [this] { did("stop"); };
        Stop.onDblClick = [this] { did("stop twice"); };
        Start.onClick = [this] { did("start"); };
        Enter.onClick = [this] { did("enter"); };
        Tile.onMouseDown = [this](const MouseEvent&) {
            did("tile down");
            popupMenu(Menu);
        };
        Tile.onMouseUp = [this](const MouseEvent&) { did("tile up"); };
        Other.onMouseDown = [this](const MouseEvent&) { did("other tile down"); };
        MenuStop.onClick = [this] { did("menu stop"); };
        MenuStart.onClick = [this] { did("menu start"); };
        Text.onChange = [this] { did("typed " + Text.text()); };
    }
    CommandButton Stop{this, "Stop"};
    CommandButton Start{this, "Start"};
    CommandButton Enter{this, "Enter"};
    Label Tile{this, "Tile"};
    Label Other{this, "Other"};
    TextBox Text{this, "Text"};
    MenuItem Menu{this, "Menu"};
    MenuItem MenuStop{this, "MenuStop", -1, &Menu};
    MenuItem MenuStart{this, "MenuStart", -1, &Menu};

    void did(const std::string& what) { done.push_back(what); }
    std::vector<std::string> done;
};

// A window shown modally, with its own button.
class Notice : public Form {
public:
    Notice() : Form("Notice") { Ok.onClick = [this] { pressed = true; }; }
    CommandButton Ok{this, "Ok"};
    bool pressed = false;
};

enum class Stand { Nothing, ModalWindow, AskingBox, TellingBox, BoxOverModalWindow };

const char* nameOf(Stand s) {
    switch (s) {
        case Stand::Nothing: return "nothing stands";
        case Stand::ModalWindow: return "a modal window";
        case Stand::AskingBox: return "a box that asks";
        case Stand::TellingBox: return "a box that tells";
        case Stand::BoxOverModalWindow: return "a box over a modal window";
    }
    return "";
}

struct ModalHoldTest : ::testing::Test {
    ModalHoldTest() {
        EventLoop::setCurrent(&loop);
        Dialogs::instance().reset();
        Form::hooks() = {};
        Form::popupHook() = nullptr;
        main.runLoad();
        main.show();
        notice.runLoad();
    }
    ~ModalHoldTest() override {
        Form::hooks() = {};
        Form::popupHook() = nullptr;
        Form::setInputOwner(nullptr);
        Dialogs::instance().reset();
        EventLoop::setCurrent(nullptr);
    }

    // Runs act while the situation stands, and takes it down after.
    void whileStanding(Stand s, const std::function<void()>& act) {
        Dialogs& d = Dialogs::instance();
        // Both stand once their call has returned, until answered or hidden.
        auto inAskingBox = [&] {
            d.setAskingBoxesStand(true);
            bool answered = false;
            const std::uint64_t serial = Ask("Stop all engines?", BoxYesNo + BoxQuestion, "", [&](int) { answered = true; });
            ASSERT_TRUE(ModalStack::boxInFront(serial));
            act();
            EXPECT_FALSE(answered);
            d.answer(serial, AnswerNo);
            EXPECT_TRUE(answered);
            d.setAskingBoxesStand(false);
        };
        auto inModalWindow = [&](const std::function<void()>& inside) {
            notice.showModal();
            ASSERT_TRUE(notice.visible());
            inside();
            notice.hide();
        };
        switch (s) {
            case Stand::Nothing: act(); break;
            case Stand::ModalWindow: inModalWindow(act); break;
            case Stand::AskingBox: inAskingBox(); break;
            case Stand::TellingBox:
                d.setTellingBoxesStand(true);
                MsgBox("Reading the settings on LE2 failed ! ", BoxExclamation);
                ASSERT_TRUE(ModalStack::standing());
                act();
                d.boxClosed(d.shown().back().serial);
                d.setTellingBoxesStand(false);
                break;
            case Stand::BoxOverModalWindow: inModalWindow(inAskingBox); break;
        }
        EXPECT_FALSE(ModalStack::standing()) << "the " << nameOf(s) << " still stands after it went";
    }

    EventLoop loop{EventLoop::Mode::Simulated};
    MainWindow main;
    Notice notice;
};

// Every user's action on every kind of target, in every situation: the
// marked ones always reach the program, the others only when nothing stands
// in front of their window; the modal window's own button only while no box
// stands over it.
TEST_F(ModalHoldTest, OnlyTheMarkedControlsTakeTheUserThroughAModalWindowOrABox) {
    // The pop-up menu's items chosen while it is open.
    Form::popupHook() = [](Form&, MenuItem& menu) {
        for (MenuItem* item : menu.items()) item->userClick();
    };
    struct Target {
        const char* name;
        std::function<void(ModalHoldTest&)> act;
        std::vector<std::string> whenNothingStands;
        std::vector<std::string> whileOneStands;
    };
    using Did = std::vector<std::string>;
    const std::vector<Target> targets = {
        {"a click on the marked button", [](ModalHoldTest& t) { t.main.Stop.userClick(); }, Did{"stop"},
         Did{"stop"}},
        {"a double click on the marked button", [](ModalHoldTest& t) { t.main.Stop.userDblClick(); },
         Did{"stop twice"}, Did{"stop twice"}},
        {"the focus given to the marked button",
         [](ModalHoldTest& t) {
             t.main.userFocus(&t.main.Stop);
             if (t.main.activeControl() == &t.main.Stop) t.main.did("focused");
         },
         Did{"focused"}, Did{"focused"}},
        {"a click on an unmarked button", [](ModalHoldTest& t) { t.main.Start.userClick(); }, Did{"start"}, Did{}},
        {"a press on the marked tile, which opens the menu", [](ModalHoldTest& t) { t.main.Tile.userMouseDown({}); },
         Did{"tile down", "menu stop", "menu start"}, Did{"tile down", "menu stop"}},
        {"a release on the marked tile", [](ModalHoldTest& t) { t.main.Tile.userMouseUp({}); }, Did{"tile up"},
         Did{"tile up"}},
        {"a press on an unmarked tile", [](ModalHoldTest& t) { t.main.Other.userMouseDown({}); },
         Did{"other tile down"}, Did{}},
        {"the marked menu item chosen", [](ModalHoldTest& t) { t.main.MenuStop.userClick(); }, Did{"menu stop"},
         Did{"menu stop"}},
        {"an unmarked menu item chosen", [](ModalHoldTest& t) { t.main.MenuStart.userClick(); },
         Did{"menu start"}, Did{}},
        {"Enter on the window (its default button)", [](ModalHoldTest& t) { t.main.userKey(KeyEnter); },
         Did{"enter"}, Did{}},
        {"typing into the window's text box",
         [](ModalHoldTest& t) {
             t.main.userFocus(&t.main.Text);
             t.main.userType("7");
         },
         Did{"typed 7"}, Did{}},
        {"the window closed by the user",
         [](ModalHoldTest& t) {
             t.main.userClose();
             if (!t.main.visible()) t.main.did("closed");
         },
         Did{"closed"}, Did{}},
    };
    const Stand stands[] = {Stand::Nothing, Stand::ModalWindow, Stand::AskingBox, Stand::TellingBox,
                            Stand::BoxOverModalWindow};
    for (Stand s : stands) {
        for (const Target& target : targets) {
            SCOPED_TRACE(std::string(nameOf(s)) + ": " + target.name);
            main.show();
            main.userFocus(&main.Text);
            main.Text.setText("");
            main.done.clear();
            whileStanding(s, [&] { target.act(*this); });
            EXPECT_EQ(main.done, s == Stand::Nothing ? target.whenNothingStands : target.whileOneStands);
        }
        // The modal window's own button: its window is the one in front,
        // unless a box stands over it.
        SCOPED_TRACE(nameOf(s));
        notice.pressed = false;
        whileStanding(s, [&] { notice.Ok.userClick(); });
        EXPECT_EQ(notice.pressed, s == Stand::Nothing || s == Stand::ModalWindow);
        // Once it went, every window takes the user again.
        main.done.clear();
        main.Start.userClick();
        EXPECT_EQ(main.done, std::vector<std::string>{"start"});
    }
}

// The login pane's hold and a modal window together: the window that holds
// the input keeps its marked stop while the modal window stands, and
// nothing else; another window refuses even its marked controls.
TEST_F(ModalHoldTest, TheWindowThatHoldsTheInputKeepsItsMarkedStopsUnderAModalWindow) {
    MainWindow other;
    other.runLoad();
    other.show();
    Form::setInputOwner(&main);
    whileStanding(Stand::ModalWindow, [&] {
        main.Stop.userClick();
        main.Start.userClick();
        other.Stop.userClick();
        other.Start.userClick();
    });
    EXPECT_EQ(main.done, std::vector<std::string>{"stop"});
    EXPECT_TRUE(other.done.empty());
    // Without the modal window, the owner's rule alone.
    main.done.clear();
    main.Start.userClick();
    other.Stop.userClick();
    EXPECT_EQ(main.done, std::vector<std::string>{"start"});
    EXPECT_TRUE(other.done.empty());
}

// A modal window's show returns at once; the window stands in front from
// then until it is hidden, unloaded or destroyed, whichever comes first, and
// leaves nothing behind on the stack (a destroyed window looked at later is
// a use after free under the sanitizers).
TEST_F(ModalHoldTest, AModalWindowStandsFromItsShowUntilItGoesWhicheverWay) {
    struct Way {
        const char* name;
        std::function<void(FormSlot<Notice>&)> end;
    };
    const Way ways[] = {
        {"hidden", [](FormSlot<Notice>& slot) { slot().hide(); }},
        {"unloaded by code", [](FormSlot<Notice>& slot) { slot.unload(); }},
        {"unloaded from its own button",
         [](FormSlot<Notice>& slot) {
             slot().Ok.onClick = [&slot] { slot().unloadMe(); };
             slot().Ok.userClick();
         }},
        {"dropped with the program", [](FormSlot<Notice>& slot) { slot.discard(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        FormSlot<Notice> slot("Notice", [] { return std::make_shared<Notice>(); });
        int modalHooks = 0;
        Form::hooks().modal = [&](Form&) { ++modalHooks; };
        slot().showModal();
        Form::hooks().modal = nullptr;
        EXPECT_EQ(modalHooks, 1);
        EXPECT_TRUE(slot().visible());
        EXPECT_TRUE(slot().modal());
        loop.advance(60000);  // nothing waits: the clock goes on while it stands
        EXPECT_EQ(ModalStack::front().window, slot.peek());
        main.done.clear();
        main.Start.userClick();
        EXPECT_TRUE(main.done.empty()) << "the modal window held nothing";
        way.end(slot);
        loop.collectRetired();
        EXPECT_FALSE(ModalStack::standing());
        main.Start.userClick();
        EXPECT_EQ(main.done, std::vector<std::string>{"start"});
    }
    // Destroyed while it stands, without a slot: gone from the stack too.
    auto loose = std::make_unique<Notice>();
    loose->runLoad();
    loose->showModal();
    ASSERT_TRUE(ModalStack::standing());
    loose.reset();
    EXPECT_FALSE(ModalStack::standing());
}

// A box that tells stands only where someone shows it: without a renderer it
// is answered at once and holds nothing; with the tests' switch it stands
// until it is closed, the newest in front of the others, each taking its
// answer only while it is in front.
TEST_F(ModalHoldTest, ABoxThatTellsStandsFromItsShowUntilItIsClosed) {
    Dialogs& d = Dialogs::instance();
    MsgBox("told", BoxOkOnly);
    EXPECT_FALSE(ModalStack::standing());
    EXPECT_EQ(d.shown().back().serial, 0u);
    main.Start.userClick();
    EXPECT_EQ(main.done, std::vector<std::string>{"start"});

    d.setTellingBoxesStand(true);
    MsgBox("first", BoxOkOnly);
    const std::uint64_t first = d.shown().back().serial;
    MsgBox("second", BoxOkOnly);
    const std::uint64_t second = d.shown().back().serial;
    EXPECT_TRUE(ModalStack::boxInFront(second));
    EXPECT_FALSE(ModalStack::boxInFront(first));
    d.boxClosed(second);
    EXPECT_TRUE(ModalStack::boxInFront(first));
    main.done.clear();
    main.Start.userClick();
    EXPECT_TRUE(main.done.empty()) << "a box still stands";
    d.boxClosed(first);
    d.boxClosed(first);  // closed twice: nothing more
    EXPECT_FALSE(ModalStack::standing());
    main.Start.userClick();
    EXPECT_EQ(main.done, std::vector<std::string>{"start"});
}

}  // namespace
}  // namespace le
