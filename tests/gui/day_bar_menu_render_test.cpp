// The day bars' pop-up menu as the user sees it: a right press on a bar pops
// up its five items over the start-selection window, every one usable
// whatever the row's mode, and "Copy" opens its eight paste targets with the
// row's own one greyed.
#include <QAction>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <string>

#include "scheduler/selection_start_form.h"
#include "shell/log_form.h"
#include "state/colors.h"
#include "station_gui_fixture.h"

namespace le::gui {
namespace {

// The shown items of a menu: their texts, one a line, and '1' or '0' for
// each one's enabled state.
struct MenuSeen {
    std::string texts;
    std::string enabled;
};

MenuSeen seen(const QMenu& m) {
    MenuSeen out;
    for (QAction* a : m.actions()) {
        if (!a->isVisible() || a->isSeparator()) continue;
        out.texts += a->text().toStdString() + "\n";
        out.enabled += a->isEnabled() ? '1' : '0';
    }
    return out;
}

struct DayBarMenuRenderTest : StationGuiFixture {
    // The row of engine i marked for a mode, and the window opened.
    void mark(int i, int column) {
        markRow(i, column);
        loop.advance(200);
    }
};

TEST_F(DayBarMenuRenderTest, EveryItemIsOfferedOnARowThatIsNotPlanAndCopyOpensItsTargets) {
    st = std::make_unique<Station>();
    st->Log().show();
    loop.advance(1500);
    SelectionStartForm& w = st->SelectionStart();
    mark(0, ModePlanning);
    mark(2, ModeAsymmetric);
    renderer->syncNow();
    processQt();
    ASSERT_EQ(w.modeLabel(2).caption(), "Asym");

    QWidget* win = window(w);
    QWidget* le3 = widget(w, w.dayBar(2));
    ASSERT_NE(win, nullptr);
    ASSERT_NE(le3, nullptr);

    MenuSeen menuSeen, targetsSeen;
    QImage shot;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        menuSeen = seen(*menu);
        // "Copy" chosen with the keyboard opens its submenu, as a pointer
        // resting on it does; a greyed "Copy" opens nothing.
        menu->setActiveAction(menu->actions().value(0));
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(menu, &right);
        QTimer::singleShot(0, [&, menu] {
            auto* targets = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (targets && targets != menu) {
                targetsSeen = seen(*targets);
                // What the user sees: the window with both menus over it.
                shot = win->grab().toImage();
                QPainter p(&shot);
                for (QMenu* m : {menu, targets})
                    p.drawImage(win->mapFromGlobal(m->pos()), m->grab().toImage());
            }
            while (QWidget* open = QApplication::activePopupWidget()) open->close();
        });
    });
    const QPoint at(2400 / 15 + 2, 12);
    QCursor::setPos(le3->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(le3->mapToGlobal(at)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(le3, &press);
    processQt();

    EXPECT_EQ(st->s.SelectedBarLE, 2);
    EXPECT_EQ(menuSeen.texts, "Copy\nClear\nMove\nRedraw\nOperation duration\n");
    EXPECT_EQ(menuSeen.enabled, "11111");
    EXPECT_EQ(targetsSeen.texts, "LE1\nLE2\nLE3\nLE4\nLE5\nLE6\nLE7\nLE8\n");
    EXPECT_EQ(targetsSeen.enabled, "11011111");  // not onto itself
    ASSERT_FALSE(shot.isNull());
    keep(shot, "day-bar-menu.png", "LE_STATION_KEEP_BAR_MENU_SCREENSHOT");
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

}  // namespace
}  // namespace le::gui
