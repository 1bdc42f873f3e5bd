// A Plan row's handle dragged on its day bar through the renderer: real Qt
// mouse events on the bar's widget reach the bar editor, the profile and
// the labels follow the pointer while the button is held, and the window
// shows the sizing pointer.
#include <QMouseEvent>

#include "scheduler/selection_start_form.h"
#include "shell/log_form.h"
#include "state/colors.h"
#include "station_gui_fixture.h"

namespace le::gui {
namespace {

struct DayBarDragTest : StationGuiFixture {
    DayBarDragTest() { loop.setWallClock(WallTime{2026, 12, 14, 10, 20, 0}); }

    // The row of engine i marked for a mode, and the window opened.
    void mark(int i, int column) {
        markRow(i, column);
        loop.advance(200);
    }
    // A mouse event on the bar's widget at x twips on the bar (2 pixels of
    // border before its drawing area).
    void send(QWidget* bar, QEvent::Type type, double twipsX, Qt::MouseButton button, Qt::MouseButtons held) {
        const QPointF at(twipsX / 15 + 2, 12);
        QMouseEvent e(type, at, bar->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &e);
        loop.advance(20);
    }
    static bool columnHas(const QImage& img, int x, int y0, int y1, QRgb colour) {
        for (int y = y0; y <= y1; ++y)
            if ((img.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) return true;
        return false;
    }
};

TEST_F(DayBarDragTest, APlanWindowFollowsThePointerWhileTheButtonIsHeld) {
    st = std::make_unique<Station>();
    st->Log().show();
    loop.advance(1500);
    SharedState& s = st->s;
    SelectionStartForm& w = st->SelectionStart();
    mark(0, ModePlanning);
    mark(2, ModeAsymmetric);
    renderer->syncNow();
    processQt();

    FormView* view = renderer->viewOf(w);
    ASSERT_NE(view, nullptr);
    QWidget* le1 = view->widgetOf(w.dayBar(0));
    QWidget* le3 = view->widgetOf(w.dayBar(2));
    ASSERT_NE(le1, nullptr);
    send(le3, QEvent::MouseMove, 500, Qt::NoButton, Qt::NoButton);  // LE3's gate placed
    send(le1, QEvent::MouseMove, 500, Qt::NoButton, Qt::NoButton);  // LE1's windows placed
    send(le1, QEvent::MouseMove, 7690, Qt::NoButton, Qt::NoButton);
    send(le1, QEvent::MouseButtonPress, 7690, Qt::LeftButton, Qt::LeftButton);
    for (double x : {7400.0, 7000.0, 6600.0, 6240.0})
        send(le1, QEvent::MouseMove, x, Qt::NoButton, Qt::LeftButton);
    renderer->syncNow();
    processQt();

    // The second window now opens at 13:00, drawn while the button is held.
    EXPECT_EQ(s.PlanHandleX(2, 0), 6240);
    EXPECT_EQ(s.HandleHourText(2, 0) + ":" + s.HandleMinuteText(2, 0), "13:00");
    EXPECT_EQ(w.mousePointer(), 9);
    EXPECT_EQ(window(w)->cursor().shape(), Qt::SizeHorCursor);

    const QImage client = grabClient(w);
    keep(client, "day-bar-drag.png", "LE_STATION_KEEP_DRAG_SCREENSHOT");
    const QImage bar = le1->grab().toImage();
    const QRgb profile = qRgb(0, 0, 128);
    EXPECT_TRUE(columnHas(bar, 6240 / 15 + 2, 8, 20, profile));   // the rise at 13:00
    EXPECT_TRUE(columnHas(bar, 6800 / 15, 0, 4, profile));        // on from 13:00
    EXPECT_FALSE(columnHas(bar, 7400 / 15, 8, 20, profile));      // no rise left at 16:00
    EXPECT_FALSE(columnHas(bar, 5500 / 15, 0, 4, profile));       // off before it

    // The release leaves it there; the gate of LE3 never moved.
    send(le1, QEvent::MouseButtonRelease, 6240, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(s.PlanHandleX(2, 0), 6240);
    EXPECT_EQ(s.GateHandleX(0, 2), 7680);
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

}  // namespace
}  // namespace le::gui
