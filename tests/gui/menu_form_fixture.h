#pragma once
// A window with a stop (marked reachable under a modal and a stop control),
// another button and two pop-up menus (the first with a marked "Stop it", an
// unmarked "Other item" and a submenu "More", the second with "Only"), shown
// through the renderer: what the tests of pop-up menus and of boxes in front
// share.
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QTest>
#include <QWindow>

#include "gui_test_support.h"

namespace le::gui {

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
        mnuMore.setCaption("More");
        mnuDeep.setCaption("Deep");
        mnuPop2.setCaption("Pop 2");
        mnuPop2.setVisible(false);
        mnuOnly.setCaption("Only");
    }
    CommandButton Stop{this, "Stop"};
    CommandButton Other{this, "Other"};
    MenuItem mnuPop{this, "mnuPop"};
    MenuItem mnuStopIt{this, "mnuStopIt", -1, &mnuPop};
    MenuItem mnuOther{this, "mnuOther", -1, &mnuPop};
    MenuItem mnuMore{this, "mnuMore", -1, &mnuPop};  // with a submenu
    MenuItem mnuDeep{this, "mnuDeep", -1, &mnuMore};
    MenuItem mnuPop2{this, "mnuPop2"};  // another pop-up
    MenuItem mnuOnly{this, "mnuOnly", -1, &mnuPop2};
    int stops = 0, others = 0, stopItems = 0;
};

struct MenuFormFixture : RendererFixture {
    void SetUp() override {
        form.show();
        renderer->syncNow();
        processQt();
    }
    ~MenuFormFixture() override {
        while (QWidget* open = QApplication::activePopupWidget()) open->close();
    }

    static QMenu* openMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
    // How many pop-up menus are on the screen.
    static int openMenus() {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) n += w->isVisible() && qobject_cast<QMenu*>(w) != nullptr;
        return n;
    }
    QAction* actionOf(const MenuItem& m) { return renderer->viewOf(form)->actionOf(m); }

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

}  // namespace le::gui
