// The start-selection window through the renderer, on a throw-away drive C:
// and the simulated clock: the 24-hour scale with its time cursor and time
// box, the profiles of a Plan row and an Asym row on their day bars, and the
// day's occupation on the bars as the operator chooses a list mode; the
// window brought forward by a list mode, and kept on the screen with its
// frame.
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include <cstdlib>
#include <filesystem>

#include "common/start_on_wire.h"
#include "dayplan/day_scale.h"
#include "dayplan/profiles.h"
#include "gui/form_view.h"
#include "gui/form_window.h"
#include "station_gui_fixture.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "scheduler/day_bar_images.h"
#include "scheduler/selection_start_form.h"
#include "shell/log_form.h"
#include "shell/software_settings_form.h"
#include "state/colors.h"
#include "station/station.h"

namespace le::gui {
namespace {

void chooseMode(LogForm& log, int i, MenuItem& item);

struct SelectionStartWindowTest : StationGuiFixture {
    SelectionStartWindowTest() {
        loop.setWallClock(WallTime{2026, 12, 14, 14, 4, 57});
    }
    // The main window shown, every engine in use, and LE3's row chosen
    // "normal" from its tile: the start-selection window opens.
    SelectionStartForm& openFromLe3() {
        LogForm& log = station().Log();
        log.show();
        advance(3500);
        for (int i = 0; i < 8; ++i) st->SoftwareSettings().Check1[i].setValue(1);
        chooseMode(log, 2, log.MListeNormal);
        advance(100);
        return st->SelectionStart();
    }
    void mark(int i, int column) { markRow(i, column); }
    static bool columnHas(const QImage& img, int x, int y0, int y1, QRgb colour) {
        for (int y = y0; y <= y1; ++y)
            if ((img.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) return true;
        return false;
    }
};

TEST_F(SelectionStartWindowTest, ScaleCursorAndTwoProfilesAreDrawn) {
    st = std::make_unique<Station>();
    st->Log().show();
    loop.advance(1500);
    SharedState& s = st->s;
    SelectionStartForm& w = st->SelectionStart();

    mark(0, 4);  // LE1 Plan: 05:00-08:00 and 16:00-19:00
    const long plan[] = {2400, 3840, 7680, 9120};
    for (int k = 0; k < 4; ++k) s.PlanHandleX(k, 0) = plan[k];
    mark(2, 3);  // LE3 Asym: 10:00-13:30
    s.GateHandleX(0, 2) = 4800;
    s.GateHandleX(1, 2) = 6480;
    loop.advance(100);
    w.dayBar(0).setBackColor(ColorBarIdle);
    DrawPlanProfile(*st, 0);
    w.dayBar(2).setBackColor(ColorBarIdle);
    DrawGateProfile(*st, 2);
    loop.advance(4000);  // into 14:05, the scale redrawn after it
    ASSERT_EQ(s.CurrentTimeText.substr(0, 5), "14:05");
    renderer->syncNow();
    processQt();

    QWidget* win = window(w);
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->isVisible());
    const QImage client = grabClient(w);
    const auto png = std::filesystem::path(home_) / "selection-start.png";
    ASSERT_TRUE(client.save(QString::fromStdString(png.string()), "PNG"));
    if (const char* keep = std::getenv("LE_STATION_KEEP_SCREENSHOT"))
        std::filesystem::copy_file(png, keep, std::filesystem::copy_options::overwrite_existing);

    // The scale box stands 8 pixels down in the client area. The cursor of
    // 14:05 at x 7475 shows in the gap below the first row; the time box
    // above the rows.
    const int top = 120 / 15;
    EXPECT_EQ(client.pixel(7475 / 15, top + 1200 / 15) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(client.pixel((7475 + 500) / 15, top + 300 / 15) & 0xFFFFFF, qRgb(160, 160, 255) & 0xFFFFFF);
    // Hour lines: hour 9 at 720 + 9 x 480 in the gap, dotted dark blue.
    EXPECT_TRUE(columnHas(client, 5040 / 15, top + 1110 / 15, top + 1420 / 15, qRgb(0, 0, 128)));

    // The profiles on the bars, as grabbed from their widgets.
    FormView* view = renderer->viewOf(w);
    ASSERT_NE(view, nullptr);
    const QImage le1 = view->widgetOf(w.dayBar(0))->grab().toImage();
    const QImage le3 = view->widgetOf(w.dayBar(2))->grab().toImage();
    const QRgb profile = qRgb(0, 0, 128);
    // (The bar's border hides its outermost pixels, the low level among them.)
    EXPECT_TRUE(columnHas(le1, 3000 / 15, 0, 4, profile));      // high in window 1
    EXPECT_FALSE(columnHas(le1, 6000 / 15, 0, 4, profile));     // not between the windows
    EXPECT_TRUE(columnHas(le1, 2400 / 15 + 2, 8, 16, profile)); // the rise at 05:00
    EXPECT_TRUE(columnHas(le3, 5600 / 15, 0, 4, profile));      // high inside the gate
    EXPECT_FALSE(columnHas(le3, 9000 / 15, 0, 4, profile));
    EXPECT_EQ(w.modeLabel(0).caption(), "Plan");
    EXPECT_EQ(w.modeLabel(2).caption(), "Asym");
    EXPECT_EQ(s.HandleHourText(1, 2) + ":" + s.HandleMinuteText(1, 2), "13:30");
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// LE3 has run in Normal since 09:00, LE2 inside its gate from 10:00 to
// 10:30 and again from 10:40, with the handle labels over its green. At 11:00 the operator chooses "normal"
// for the idle LE4 in the row menu of its tile, and "Redraw" in LE2's bar
// menu: the bars keep both days, as grabbed from their widgets half a
// minute later.
TEST_F(SelectionStartWindowTest, ChoosingAModeLeavesTheDayOnTheBars) {
    loop.setWallClock(WallTime{2026, 12, 14, 9, 0, 0});
    st = std::make_unique<Station>();
    LogForm& log = st->Log();
    log.show();
    loop.advance(3500);
    SharedState& s = st->s;
    SelectionStartForm& w = st->SelectionStart();
    mark(2, 1);  // LE3 Normal, no port: the phases are set here
    mark(1, 3);  // LE2 Asym, 10:00-13:30
    s.GateHandleX(0, 1) = DayBarX(10, 0);
    s.GateHandleX(1, 1) = DayBarX(13, 30);
    s.GateHandlesSet[1] = 1;
    loop.advance(100);
    w.StartLE2.userClick();
    // LE3 started: nothing starts on a closed port, so its order stands as a
    // run left it, its row shown started.
    GiveStartCommand(s, 2);
    w.nameLabel(2).setBackColor(ColorStarted);
    w.modeLabel(2).setBackColor(ColorStarted);
    s.LEPhase[1] = 5;
    s.LEPhase[2] = 5;
    loop.advance(90 * 60 * 1000);  // 10:30
    s.LEPhase[1] = 0;
    loop.advance(10 * 60 * 1000);
    s.LEPhase[1] = 5;
    loop.advance(20 * 60 * 1000);
    ASSERT_EQ(s.CurrentTimeText.substr(0, 5), "11:00");
    advance(100);

    // A press on a widget and the item of the menu it pops up.
    const auto choose = [&](QWidget* on, Qt::MouseButton button, const QString& item) {
        bool chosen = false;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            for (QAction* a : menu->actions())
                if (a->text() == item && a->isEnabled()) {
                    a->trigger();
                    chosen = true;
                }
            menu->close();
        });
        const QPoint at = on->rect().center();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(on->mapToGlobal(at)), button, button,
                          Qt::NoModifier);
        QApplication::sendEvent(on, &press);
        processQt();
        return chosen;
    };
    FormView* view = renderer->viewOf(w);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(choose(widget(log, log.Label26[3]), Qt::LeftButton, "normal"));
    EXPECT_EQ(s.StartModeTable(3, 1), 1);
    ASSERT_TRUE(choose(view->widgetOf(w.dayBar(1)), Qt::RightButton, "Redraw"));
    advance(30000);

    const QImage le2 = view->widgetOf(w.dayBar(1))->grab().toImage();
    const QImage le3 = view->widgetOf(w.dayBar(2))->grab().toImage();
    keep(le3, "le3-bar.png", "LE_STATION_KEEP_SCREENSHOT");

    // The drawing's origin is the inner corner, inside the bar's border of
    // two pixels.
    const auto greenAt = [](const QImage& bar, int h, int m, int row) {
        constexpr int border = 2;
        return (bar.pixel(border + static_cast<int>(DayBarX(h, m) / 15), border + row) & 0xFFFFFF) == 0x00FF00u;
    };
    // Row 18 lies under the handle labels and above the profile's low line.
    for (const auto& [h, m] : {std::pair{9, 30}, {10, 15}, {10, 50}}) EXPECT_TRUE(greenAt(le3, h, m, 12)) << h << m;
    EXPECT_FALSE(greenAt(le3, 8, 30, 12));
    for (const auto& [h, m] : {std::pair{10, 15}, {10, 50}}) EXPECT_TRUE(greenAt(le2, h, m, 18)) << h << m;
    for (const auto& [h, m] : {std::pair{9, 30}, {10, 35}}) EXPECT_FALSE(greenAt(le2, h, m, 18)) << h << m;
    EXPECT_FALSE(greenAt(le2, 11, 30, 18));
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// After a restart the day's saved bars come back: a row in Normal mode
// takes its saved picture, any other row none of the schedule it was saved
// with (here LE2's gate of 10:00-13:30, no schedule now), only what its
// engine ran earlier that day.
TEST_F(SelectionStartWindowTest, AfterARestartOnlyTheDaysRunsComeBackOnRowsThatAreNotNormal) {
    loop.setWallClock(WallTime{2026, 12, 14, 9, 40, 0});
    st = std::make_unique<Station>();
    st->Log().show();
    loop.advance(3500);
    SharedState& s = st->s;
    {
        SelectionStartForm& w = st->SelectionStart();
        mark(1, 3);  // LE2 Asym with its gate drawn
        loop.advance(100);
        s.GateHandleX(0, 1) = DayBarX(10, 0);
        s.GateHandleX(1, 1) = DayBarX(13, 30);
        s.GateHandlesSet[1] = 1;
        DrawGateProfile(*st, 1);
        for (int i : {1, 2})  // LE2 and LE3 ran from 09:00 to 09:30
            w.dayBar(i).box(DayBarX(9, 0), 0, DayBarX(9, 30), 360, ColorRunning, true);
        SauvTraces(*st);
        ASSERT_TRUE(std::filesystem::exists(hostPath("C:\\Station\\Images_Traces\\14.12.2026_03.bmp")));
    }

    st = std::make_unique<Station>();  // the restart, the same day
    st->Log().show();
    loop.advance(3500);
    mark(2, 1);  // LE3 Normal; LE2 has no mode now
    advance(1000);
    SelectionStartForm& w = st->SelectionStart();
    FormView* view = renderer->viewOf(w);
    ASSERT_NE(view, nullptr);
    const QImage le2 = view->widgetOf(w.dayBar(1))->grab().toImage();
    const QImage le3 = view->widgetOf(w.dayBar(2))->grab().toImage();
    keep(view->widgetOf(w.Picture1)->grab().toImage(), "bars-after-restart.png", "LE_STATION_KEEP_SCREENSHOT");

    constexpr int border = 2;
    const auto at = [](const QImage& bar, int h, int m) {
        return bar.pixel(border + static_cast<int>(DayBarX(h, m) / 15), border + 12) & 0xFFFFFF;
    };
    for (const QImage* bar : {&le2, &le3}) {
        EXPECT_EQ(at(*bar, 9, 15), 0x00FF00u) << "the run of 09:00-09:30";
        EXPECT_EQ(at(*bar, 11, 0), 0xE0E0E0u);
    }
    // LE2's bar holds the idle grey and the run's green, nothing else.
    int other = 0;
    for (int y = border; y < le2.height() - border; ++y)
        for (int x = border; x < le2.width() - border; ++x) {
            const QRgb px = le2.pixel(x, y) & 0xFFFFFF;
            other += px != 0xE0E0E0u && px != 0x00FF00u;
        }
    EXPECT_EQ(other, 0) << "pixels of the gate saved with the bar";
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// The row menu as the operator uses it on the main window: engine index i's
// tile pressed with the right button, then a list mode.
void chooseMode(LogForm& log, int i, MenuItem& item) {
    MouseEvent press;
    press.button = 2;
    log.Label26[i].userMouseDown(press);
    item.userClick();
}

// The window open behind the main window (the main window activated, as a
// click on it does): "asymmetric" brings it forward and makes it the active
// window, each time it is chosen, not only at its first opening.
TEST_F(SelectionStartWindowTest, AsymmetricBringsTheOpenWindowForwardEachTime) {
    SelectionStartForm& w = openFromLe3();
    LogForm& log = st->Log();
    ASSERT_TRUE(window(w)->isVisible());
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        window(log)->raise();
        window(log)->activateWindow();
        processQt();
        ASSERT_EQ(QApplication::activeWindow(), window(log));
        chooseMode(log, 3 + round, log.MListeAsymetrique);  // LE4, LE5, LE6
        advance(100);
        EXPECT_TRUE(window(w)->isVisible());
        EXPECT_EQ(QApplication::activeWindow(), window(w)) << "left behind the main window";
    }
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// A position stored far off the screen: the window opens at the screen's
// bottom right with room left for its frame (borders and title bar), so that
// the frame too lies on the screen.
TEST_F(SelectionStartWindowTest, FarStoredPositionLeavesRoomForTheFrame) {
    putProgramFile("AdressesFenetresStart.ini", " 90000 \r\n 90000 \r\n\r\n\r\n\r\n\r\n");
    SelectionStartForm& w = openFromLe3();
    QWidget* shown = window(w);
    ASSERT_TRUE(shown->isVisible());
    const QRect screen = shown->screen()->geometry();
    const int frameW = Screen::frameWidth() / 15, frameH = Screen::frameHeight() / 15;
    EXPECT_GT(frameH, 0);
    // At the bottom (within a pixel of rounding), frame included; at the
    // right, or at the left edge when the screen is narrower than it.
    EXPECT_LE(shown->y() + shown->height() + frameH, screen.bottom() + 1);
    EXPECT_GE(shown->y() + shown->height() + frameH, screen.bottom());
    if (shown->width() + frameW < screen.width()) {
        EXPECT_LE(shown->x() + shown->width() + frameW, screen.right() + 1);
        EXPECT_GE(shown->x() + shown->width() + frameW, screen.right());
    } else {
        EXPECT_EQ(shown->x(), 0);
    }
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

}  // namespace
}  // namespace le::gui
