// The row menu as the user sees it: a left press on an engine's name tile
// pops up the seven items over the main window, with the tick and the
// enabled items of the engine's list mode.
#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "station_gui_fixture.h"
#include "shell/log_form.h"
#include "shell/software_settings_form.h"
#include "station/station.h"

namespace le::gui {
namespace {

using RowMenuRenderTest = StationGuiFixture;

TEST_F(RowMenuRenderTest, LeftPressOnATilePopsUpTheRowMenuOverTheMainWindow) {
    st = std::make_unique<Station>();
    LogForm& log = st->Log();
    log.show();
    loop.advance(1500);
    for (int i = 0; i < 8; ++i) st->SoftwareSettings().Check1[i].setValue(1);
    loop.advance(1000);
    st->s.StartModeTable(2, 1) = 1;  // LE3 in Normal
    renderer->syncNow();
    processQt();

    QWidget* w = window(log);
    QWidget* tile = widget(log, log.Label26[2]);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(tile->isVisible());

    QStringList texts;
    QString ticked, enabled;
    QImage shot;
    QRect menuRect;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* a : menu->actions()) {
            if (!a->isVisible()) continue;
            texts << a->text();
            ticked += a->isChecked() ? '1' : '0';
            enabled += a->isEnabled() ? '1' : '0';
        }
        // What the user sees: the window with the menu lying over it.
        shot = w->grab().toImage();
        menuRect = QRect(w->mapFromGlobal(menu->pos()), menu->size());
        QPainter p(&shot);
        p.drawImage(menuRect.topLeft(), menu->grab().toImage());
        p.end();
        menu->close();
    });
    const QPoint at = tile->rect().center();
    QCursor::setPos(tile->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(tile->mapToGlobal(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tile, &press);
    processQt();

    EXPECT_EQ(st->s.SelectedLE, 3);
    EXPECT_EQ(texts, (QStringList{"normal", "symmetric", "asymmetric", "planing", "Stop", "Start All LE",
                                  "Stop All LE"}));
    EXPECT_EQ(ticked, "1000000");
    EXPECT_EQ(enabled, "1000100");
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(QRect(QPoint(0, 0), shot.size()).intersects(menuRect)) << "the menu lies over the window";
    keep(shot, "row-menu.png", "LE_STATION_KEEP_SCREENSHOT");
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

}  // namespace
}  // namespace le::gui
