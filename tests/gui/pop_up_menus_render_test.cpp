// Pop-up menus on the screen (the real Qt widgets, offscreen). A press
// outside an open menu takes it down; on a stop control it is the stop's
// click too, in the same press, whatever box stands in front, but only while
// the stop would take a click; elsewhere it is nothing more. What comes up
// while menus are open (a box, a window) waits until the last of them has
// closed: a submenu closing leaves its menu open, and a menu opened as
// another closes holds it too; a shown window whose frame changes meanwhile
// waits as well, as it is taken down and shown again. (Here the offscreen
// platform gives every window it shows the activation, which takes any menu
// down; what a window manager does is seen in
// tests/desktop/stops_through_menus_test.cpp.)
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


// A box raised while menus are open comes up once the last of them has
// closed, never while one stands: with a submenu open, after the submenu
// alone closed, and when another menu opened as the first one closed. The
// menus stay open meanwhile (shown, the box would take them down).
TEST_F(PopUpMenusRenderTest, ABoxRaisedUnderMenusComesUpOnceTheLastHasClosed) {
    struct Case {
        const char* name;
        std::function<void(PopUpMenusRenderTest&)> open;   // the menus, before the box is raised
        std::function<void(PopUpMenusRenderTest&)> close;  // one of them closes: another stays or opens
        int menus;                                         // open before that
    };
    const Case cases[] = {
        {"a submenu open, then closed",
         [](PopUpMenusRenderTest& t) {
             QMenu* menu = t.popUp();
             if (menu) menu->setActiveAction(t.actionOf(t.form.mnuMore));
             processQt();
         },
         [](PopUpMenusRenderTest&) { QTest::keyClick(openMenu(), Qt::Key_Escape); }, 2},
        {"a menu closed as another opens",
         [](PopUpMenusRenderTest& t) { t.popUp(); },
         [](PopUpMenusRenderTest& t) {
             openMenu()->close();
             t.form.popupMenu(t.form.mnuPop2);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open(*this);
        ASSERT_NE(openMenu(), nullptr) << "no menu open";
        const int openBefore = openMenus();
        ASSERT_EQ(openBefore, c.menus);
        MsgBox("The board did not reply ! ", BoxExclamation);
        ASSERT_TRUE(ModalStack::standing());
        QTest::qWait(150);
        EXPECT_EQ(openMenus(), openBefore) << "the box took the menus down";
        EXPECT_EQ(shownBox(), nullptr) << "the box came up over open menus";
        c.close(*this);
        processQt();
        ASSERT_GE(openMenus(), 1) << "no menu left open";
        QTest::qWait(150);
        EXPECT_GE(openMenus(), 1) << "the box took the menu left open down";
        EXPECT_EQ(shownBox(), nullptr) << "the box came up while a menu stood";
        while (QWidget* open = QApplication::activePopupWidget()) open->close();
        QMessageBox* box = nullptr;
        for (int k = 0; k < 50 && !(box = shownBox()); ++k) QTest::qWait(10);
        ASSERT_NE(box, nullptr) << "the box did not come up once the menus had closed";
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        processQt();
        ASSERT_FALSE(ModalStack::standing());
    }
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}


// A shown window whose frame changes while a menu is open (it becomes kept
// on top, or a fixed dialog) would be taken down and shown again, which
// takes the menu down: it takes its new frame once the menu has closed.
TEST_F(PopUpMenusRenderTest, AWindowChangingItsFrameUnderAMenuWaitsForItToClose) {
    MenuForm other;
    other.move(9000, 750, 3000, 3000);
    other.show();
    renderer->syncNow();
    processQt();
    QWidget* w = window(other);
    ASSERT_TRUE(w && w->isVisible());
    ASSERT_NE(popUp(), nullptr);
    other.setAlwaysOnTop(true);
    other.setBorderStyle(3);
    renderer->syncNow();
    QTest::qWait(100);
    EXPECT_NE(openMenu(), nullptr) << "the window's new frame took the menu down";
    while (QWidget* open = QApplication::activePopupWidget()) open->close();
    QTest::qWait(100);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint) << "the new frame never came";
    EXPECT_EQ(w->windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

}  // namespace
}  // namespace le::gui
