// Pop-up menus on the screen (the real Qt widgets, offscreen). A press
// outside an open menu takes it down; on a stop control it is the stop's
// click too, in the same press, whatever box stands in front, but only while
// the stop would take a click; elsewhere it is nothing more. (What comes up
// while a menu is open is seen under a window manager, in
// tests/desktop/stops_through_menus_test.cpp: the offscreen platform gives
// every window it shows the activation, which takes any menu down.)
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <functional>
#include <string>

#include "menu_form_fixture.h"
#include "platform/modal_stack.h"

namespace le::gui {
namespace {

using PopUpMenusRenderTest = MenuFormFixture;

TEST_F(PopUpMenusRenderTest, APressOutsideTheMenuIsAStopsClickOnlyOnAStopThatTakesIt) {
    struct Case {
        const char* name;
        std::function<void(MenuForm&)> arrange;
        CommandButton& (*target)(MenuForm&);
        int stops, others;
    };
    const Case cases[] = {
        {"on the stop", [](MenuForm&) {}, [](MenuForm& f) -> CommandButton& { return f.Stop; }, 1, 0},
        {"on another button", [](MenuForm&) {}, [](MenuForm& f) -> CommandButton& { return f.Other; }, 0, 0},
        {"on the stop, not marked as a stop control", [](MenuForm& f) { f.Stop.setStopControl(false); },
         [](MenuForm& f) -> CommandButton& { return f.Stop; }, 0, 0},
        {"on the stop, disabled", [](MenuForm& f) { f.Stop.setEnabled(false); },
         [](MenuForm& f) -> CommandButton& { return f.Stop; }, 0, 0},
        {"on the stop, a box in front", [](MenuForm&) { MsgBox("The board did not reply ! ", BoxExclamation); },
         [](MenuForm& f) -> CommandButton& { return f.Stop; }, 1, 0},
        {"on another button, a box in front", [](MenuForm&) { MsgBox("The board did not reply ! ", BoxExclamation); },
         [](MenuForm& f) -> CommandButton& { return f.Other; }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.Stop.setStopControl(true);
        form.Stop.setEnabled(true);
        form.stops = form.others = 0;
        c.arrange(form);
        renderer->syncNow();
        processQt();
        ASSERT_NE(popUp(), nullptr) << "the menu did not open";
        clickOn(c.target(form));
        EXPECT_EQ(openMenu(), nullptr) << "the press did not take the menu down";
        EXPECT_EQ(form.stops, c.stops);
        EXPECT_EQ(form.others, c.others);
        // A box that stood goes; the next case starts with nothing in front.
        if (QMessageBox* box = shownBox()) {
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            processQt();
        }
        ASSERT_FALSE(ModalStack::standing());
    }
    // Once no menu is open, a click on either button is its click.
    clickOn(form.Stop);
    clickOn(form.Other);
    EXPECT_EQ(form.stops, 1);
    EXPECT_EQ(form.others, 1);
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

}  // namespace
}  // namespace le::gui
