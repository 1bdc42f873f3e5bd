// Windows the user opens, under openbox with real X input: the
// start-selection window that the row menu's "normal" opens for the first
// time comes in front of the main window, active; moved by the user (its
// title bar dragged), it stays where it was put when a list mode shows it
// again, and after it is closed and opened again, its position file holding
// that place; "DRAVO Parameters" chosen in the menu bar while "Read LE
// Settings" (kept on top) stands comes in front of it, and goes back behind
// it once the user works in the main window. Screenshots are kept where
// LE_STATION_KEEP_SHOTS names a folder. Skipped where Xvfb, openbox or
// xdotool is missing.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <QAction>
#include <QMenuBar>

#include "gui/form_window.h"
#include "scheduler/selection_start_form.h"
#include "service/dravo_parameters_form.h"
#include "service/valeur_des_param_form.h"
#include "station_on_desktop.h"

namespace le::gui {
namespace {

struct WindowsInFrontTest : StationOnDesktop {
    // A screenshot once the windows have painted.
    static void keepPainted(const std::string& name) {
        DesktopSession::waitFor([] { return false; }, 300);
        keepShot(screenShot(), name);
    }
    // The frame of a shown window once openbox manages it, and once the
    // renderer's watch over its placement is over.
    static std::optional<QRect> settledFrame(QWidget* window) {
        if (!DesktopSession::waitFor([&] { return DesktopSession::frameOf(window).has_value(); })) return std::nullopt;
        DesktopSession::waitFor([] { return false; }, 1200);
        return DesktopSession::frameOf(window);
    }
    // The main window up, every engine in use (its row shown), none
    // connected.
    LogForm& mainWindow() {
        LogForm& log = station().Log();
        log.show();
        advance(1500);
        for (int i = 0; i < EngineCount; ++i) st->SoftwareSettings().Check1[i].setValue(1);
        advance(1000);
        EXPECT_TRUE(DesktopSession::waitFor([&] { return DesktopSession::frameOf(window(log)).has_value(); }))
            << "openbox never framed the main window";
        return log;
    }
    static bool click(QPoint at) {
        return DesktopSession::xdotool({"mousemove", std::to_string(at.x()), std::to_string(at.y()), "click", "1"});
    }

    // The row menu of engine index i chosen with real X input: a click on
    // the tile, a click on the item.
    bool chooseByMouse(LogForm& log, int i, const QString& caption) {
        QWidget* tile = widget(log, log.Label26[i]);
        if (!tile) return false;
        const bool chosen = DesktopSession::clickAndChoose(tile->mapToGlobal(tile->rect().center()), caption);
        advance(100);  // the window's opening one-shot
        return chosen;
    }
    // The same through the station's code (the tile pressed with the right
    // button, which opens no menu): where the tile is covered.
    void chooseByCode(LogForm& log, int i, MenuItem& item) {
        MouseEvent press;
        press.button = 2;
        log.Label26[i].userMouseDown(press);
        item.userClick();
        advance(100);
    }
    // An item of a menu of the main window's menu bar, with real X input.
    bool chooseInMenuBar(LogForm& log, const QString& menu, const QString& item) {
        QMenuBar* bar = static_cast<FormWindow*>(window(log))->menuBar();
        for (QAction* a : bar->actions())
            if (a->text() == menu && a->isVisible())
                return DesktopSession::clickAndChoose(bar->mapToGlobal(bar->actionGeometry(a).center()), item);
        return false;
    }
};

TEST_F(WindowsInFrontTest, TheStartSelectionWindowOpenedFromTheRowMenuComesInFront) {
    LogForm& log = mainWindow();
    ASSERT_TRUE(DesktopSession::xdotool({"windowactivate", "--sync", std::to_string(idOf(window(log)))}));
    ASSERT_TRUE(chooseByMouse(log, 2, "normal"));
    SelectionStartForm& w = st->SelectionStart();
    ASSERT_TRUE(w.visible());
    const bool inFront = DesktopSession::waitFor([&] {
        return stackPlace(window(w)) > stackPlace(window(log)) && DesktopSession::activeWindow() == idOf(window(w));
    });
    keepPainted("start-selection-first-opening.png");
    EXPECT_TRUE(inFront) << "the start-selection window opened behind the main window: places "
                         << stackPlace(window(w)) << " under " << stackPlace(window(log)) << ", active "
                         << DesktopSession::activeWindow();
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

TEST_F(WindowsInFrontTest, TheStartSelectionWindowStaysWhereTheUserMovedIt) {
    LogForm& log = mainWindow();
    chooseByCode(log, 2, log.MListeNormal);
    SelectionStartForm& w = st->SelectionStart();
    ASSERT_TRUE(w.visible());
    const std::optional<QRect> first = settledFrame(window(w));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->topLeft(), QPoint(0, 0)) << "not where its position file puts it";

    // Its title bar dragged, as the user moves a window.
    const QPoint grip(first->left() + first->width() / 2, first->top() + 8);
    const QPoint moved(grip.x() + 140, grip.y() + 110);
    ASSERT_TRUE(DesktopSession::xdotool({"mousemove", std::to_string(grip.x()), std::to_string(grip.y())}));
    ASSERT_TRUE(DesktopSession::xdotool({"mousedown", "1"}));
    for (int step = 1; step <= 5; ++step)
        ASSERT_TRUE(DesktopSession::xdotool({"mousemove", std::to_string(grip.x() + (moved.x() - grip.x()) * step / 5),
                                            std::to_string(grip.y() + (moved.y() - grip.y()) * step / 5)}));
    ASSERT_TRUE(DesktopSession::xdotool({"mouseup", "1"}));
    std::optional<QRect> put;
    ASSERT_TRUE(DesktopSession::waitFor([&] {
        put = DesktopSession::frameOf(window(w));
        return put && put->topLeft() != first->topLeft() && w.left() == put->left() * 15;
    })) << "the window did not move";
    keepPainted("start-selection-moved.png");

    // Shown again by a list mode, then closed and opened again: where the
    // user put it.
    chooseByCode(log, 4, log.MListeNormal);
    std::optional<QRect> again = settledFrame(window(w));
    ASSERT_TRUE(again);
    keepPainted("start-selection-shown-again.png");
    EXPECT_EQ(again->topLeft(), put->topLeft()) << "shown again elsewhere than the user put it";
    w.userClose();
    advance(100);
    EXPECT_EQ(readFileBytes(hostPath("C:\\Station\\AdressesFenetresStart.ini")).value_or(""),
              " " + std::to_string(put->left() * 15) + " \r\n " + std::to_string(put->top() * 15) +
                  " \r\n\r\n\r\n\r\n\r\n");
    chooseByCode(log, 5, log.MListeNormal);
    again = settledFrame(window(w));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->topLeft(), put->topLeft()) << "opened again elsewhere than it was closed";
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

TEST_F(WindowsInFrontTest, DravoParametersComesOverReadLeSettings) {
    LogForm& log = stationWithEngines(1);
    advance(1500);  // the menu items follow the open ports
    ASSERT_TRUE(log.mnuVdesParam.enabled() && log.mnuParameters.enabled());
    ASSERT_TRUE(DesktopSession::xdotool({"windowactivate", "--sync", std::to_string(idOf(window(log)))}));
    ASSERT_TRUE(chooseInMenuBar(log, "Functions", "Read LE Settings"));
    advance(100);
    ValeurDesParamForm& settings = st->ValeurDesParam();
    ASSERT_TRUE(settings.visible());
    ASSERT_TRUE(settledFrame(window(settings)));
    ASSERT_TRUE(chooseInMenuBar(log, "Functions", "DRAVO Parameters"));
    advance(100);
    DravoParametersForm& params = st->DravoParameters();
    ASSERT_TRUE(params.visible());
    ASSERT_TRUE(settledFrame(window(params)));
    const bool inFront = DesktopSession::waitFor([&] { return stackPlace(window(params)) > stackPlace(window(settings)); });
    keepPainted("dravo-parameters-over-read-le-settings.png");
    EXPECT_TRUE(inFront) << "\"DRAVO Parameters\" opened behind \"Read LE Settings\"";

    // The user works in the main window: the read-settings window, kept on
    // top, is above the parameter window again.
    const std::optional<QRect> logFrame = DesktopSession::frameOf(window(log));
    ASSERT_TRUE(logFrame);
    QPoint free;
    bool found = false;
    for (int y = logFrame->bottom() - 20; y > logFrame->top() + 40 && !found; y -= 20)
        for (int x = logFrame->left() + 20; x < logFrame->right() - 20 && !found; x += 20) {
            free = QPoint(x, y);
            found = !window(settings)->frameGeometry().contains(free) && !window(params)->frameGeometry().contains(free);
        }
    ASSERT_TRUE(found) << "no free spot of the main window to click";
    ASSERT_TRUE(click(free));
    const bool back = DesktopSession::waitFor([&] { return stackPlace(window(settings)) > stackPlace(window(params)); });
    keepPainted("read-le-settings-on-top-again.png");
    EXPECT_TRUE(back) << "\"DRAVO Parameters\" stays above \"Read LE Settings\"";
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

}  // namespace
}  // namespace le::gui
