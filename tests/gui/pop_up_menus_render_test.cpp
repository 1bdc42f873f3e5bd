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

#include "gui_test_support.h"
#include "platform/modal_stack.h"

namespace le::gui {
namespace {

class MenuForm : public Form {
public:
    MenuForm() : Form("MenuForm") {
        setCaption("Menus");
        move(1500, 750, 6000, 4500);  // 400 x 300 pixels at 100, 50
        Stop.move(150, 150, 1500, 450);
        Stop.setCaption("Stop");
        Stop.setReachableUnderModal(true);
        Stop.setStopControl(true);
        Other.move(150, 900, 1500, 450);
        Other.setCaption("Other");
        mnuPop.setCaption("Pop");
        mnuPop.setVisible(false);  // a pop-up only
        mnuPop.setReachableUnderModal(true);
        mnuStopIt.setCaption("Stop it");
        mnuStopIt.setReachableUnderModal(true);
        mnuOther.setCaption("Other item");
        Stop.onClick = [this] { ++stops; };
        Other.onClick = [this] { ++others; };
        mnuStopIt.onClick = [this] { ++stopItems; };
    }
    CommandButton Stop{this, "Stop"};
    CommandButton Other{this, "Other"};
    MenuItem mnuPop{this, "mnuPop"};
    MenuItem mnuStopIt{this, "mnuStopIt", -1, &mnuPop};
    MenuItem mnuOther{this, "mnuOther", -1, &mnuPop};
    int stops = 0, others = 0, stopItems = 0;
};

struct PopUpMenusRenderTest : RendererFixture {
    void SetUp() override {
        form.show();
        renderer->syncNow();
        processQt();
    }
    ~PopUpMenusRenderTest() override {
        while (QWidget* open = QApplication::activePopupWidget()) open->close();
    }

    static QMenu* openMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

    // The menu popped up at the window's lower right, away from its buttons.
    QMenu* popUp() {
        QCursor::setPos(window(form)->mapToGlobal(QPoint(250, 150)));
        form.popupMenu(form.mnuPop);
        processQt();
        return openMenu();
    }

    // A press and its release on the button, as the screen gives them: to
    // the window, at the button's place (the menu open, Qt hands them to it).
    void clickOn(CommandButton& b) {
        QWidget* w = widget(form, b);
        QWindow* win = window(form)->windowHandle();
        const QPoint at = win->mapFromGlobal(w->mapToGlobal(w->rect().center()));
        QTest::mousePress(win, Qt::LeftButton, {}, at);
        QTest::mouseRelease(win, Qt::LeftButton, {}, at);
        processQt();
    }

    MenuForm form;
};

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
