// The stops with a pop-up menu open, given with real X input (xdotool, under
// openbox on an X server of the test's own), judged by the simulated boards'
// true phases and the history:
// - every engine running, an engine's row menu or a trace strip's menu open:
//   one click on "Stop All LE" takes the menu down and stops every board
//   (a press outside a menu otherwise only takes it down); the same with the
//   hardware-test window's "Stop" for its engine;
// - a strip's menu opened during a "Start All LE" walk and left open: the
//   walk goes on under it, the next engine's start goes while it stands; the
//   next notice leaves it open, and comes up in front once it has closed;
// - a strip's menu open when the next engine's transfer notice is raised:
//   the menu stays open, working, its "Stop LE" stops that engine before its
//   start goes, and the notice comes up once the menu has closed.
// - a row menu open when the next engine's transfer notice is raised under
//   it: Enter pressed twice (for "the box", which the menu keeps off the
//   screen) gives no stop; "Stop" moved to with the arrow keys and given
//   with Enter stops that engine before its start goes.
// The station runs on the simulated clock, which stands still while the
// test clicks. Screenshots are kept where LE_STATION_KEEP_SHOTS names a
// folder. Fails where Xvfb, openbox or xdotool is missing
// (skipped with LE_SKIP_DESKTOP_TESTS=1).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include "platform/modal_stack.h"
#include "service/ok_transfert_form.h"
#include "service/tests_materiel_form.h"
#include "station_on_desktop.h"
#include "traces/strip_layout.h"

namespace le::gui {
namespace {

struct StopsThroughMenusTest : StationOnDesktop {
    static QMenu* openMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
    static bool click(QPoint at) {
        return DesktopSession::xdotool({"mousemove", std::to_string(at.x()), std::to_string(at.y()), "click", "1"});
    }
    static QPoint centreOf(QWidget* w) { return w->mapToGlobal(w->rect().center()); }

    // "Start All LE" from the row menu's item, as the code of the menu
    // gives it, and time for every board to run.
    void startAll(LogForm& log, int n) {
        log.MListeStartAllLE.userClick();
        for (int k = 0; k < 100 && !allInPhase(n, 5); ++k) advance(500);
    }
    bool allInPhase(int n, int phase) {
        for (int i = 0; i < n; ++i)
            if (boards.board(i + 1).phase() != phase) return false;
        return true;
    }

    // The point of the trace area over engine index i's strip (the upper
    // row holds LE1 to LE4, the lower one LE5 to LE8), on the screen.
    QPoint stripPoint(LogForm& log, int i) {
        QWidget* area = widget(log, log.Picture13);
        const int column = i % 4, row = i / 4;
        const QPoint inside((column * SelectColumnWidth + SelectColumnWidth / 2) / 15,
                            (row * SelectRowHeight + SelectRowHeight / 3) / 15);
        return area->mapToGlobal(inside);
    }

    // A click that pops a menu up, with real X input; the menu, once it is
    // open. A menu that runs a loop of its own holds the test inside the
    // click: a watch takes it down after a while, and says so.
    QMenu* popUpAt(QPoint at) {
        QTimer watch;
        watch.setSingleShot(true);
        QObject::connect(&watch, &QTimer::timeout, [this] {
            if (openMenu()) {
                menuTakenDownByTheWatch = true;
                openMenu()->close();
            }
        });
        watch.start(15000);
        if (!click(at)) return nullptr;
        DesktopSession::waitFor([] { return openMenu() != nullptr; }, 10000);
        watch.stop();
        return menuTakenDownByTheWatch ? nullptr : openMenu();
    }

    // A click on the enabled item of that caption in the open menu.
    static bool chooseInOpenMenu(const QString& caption) {
        QMenu* menu = openMenu();
        if (!menu) return false;
        for (QAction* a : menu->actions())
            if (a->text() == caption && a->isEnabled()) return click(menu->mapToGlobal(menu->actionGeometry(a).center()));
        return false;
    }

    // `act` run at each transfer notice's showing, in its modal loop, with
    // its number (1 for the first), the renderer brought in step.
    void atEachNotice(const std::function<void(Form& notice, int number)>& act) {
        Form::hooks().modal = [this, act](Form& f) {
            if (f.name() != "OKTransfert") return;
            renderer->syncNow();
            act(f, ++notices);
        };
    }

    // Every engine running, the menu that a click at `opener` pops up open,
    // then "Stop All LE" clicked: every board stops.
    void stopAllWithMenuOpen(const char* what, const std::function<QPoint(LogForm&)>& opener, const std::string& shot);

    bool startedUnderMenu[EngineCount] = {};
    QPointer<QMenu> menuLeftOpen;
    bool menuTakenDownByTheWatch = false;
    int notices = 0;
};

void StopsThroughMenusTest::stopAllWithMenuOpen(const char* what, const std::function<QPoint(LogForm&)>& opener,
                                                const std::string& shot) {
    LogForm& log = stationWithEngines(EngineCount);
    startAll(log, EngineCount);
    ASSERT_TRUE(allInPhase(EngineCount, 5)) << "not every engine runs after \"Start All LE\"";
    QWidget* stop = widget(log, log.StoptAllLE);
    ASSERT_NE(stop, nullptr);
    ASSERT_TRUE(DesktopSession::xdotool({"windowactivate", "--sync", std::to_string(idOf(window(log)))}));

    QMenu* menu = popUpAt(opener(log));
    ASSERT_NE(menu, nullptr) << "the " << what << " did not open";
    ASSERT_FALSE(menu->geometry().contains(centreOf(stop))) << "the menu covers \"Stop All LE\"";
    keepPainted(shot + "-open.png");
    ASSERT_TRUE(click(centreOf(stop)));
    const bool taken = DesktopSession::waitFor([&] { return st->s.StartModeTable(0, ModeStopAll) == 1; }, 10000);
    EXPECT_FALSE(openMenu()) << "the menu stayed open";
    keepPainted(shot + "-clicked.png");
    EXPECT_TRUE(taken) << "the click on \"Stop All LE\" with the " << what << " open did not reach the station";
    for (int k = 0; k < 40 && !allInPhase(EngineCount, 0); ++k) advance(500);
    for (int i = 0; i < EngineCount; ++i) {
        EXPECT_EQ(boards.board(i + 1).phase(), 0) << "LE" << i + 1 << " still running";
        EXPECT_TRUE(inHistory("LE" + std::to_string(i + 1) + "  Off LE")) << "no \"Off LE\" line for LE" << i + 1;
    }
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

TEST_F(StopsThroughMenusTest, StopAllWithARowMenuOpenStopsEveryBoard) {
    stopAllWithMenuOpen(
        "row menu",
        [this](LogForm& log) { return centreOf(widget(log, log.Label26[2])); },  // LE3's tile
        "stop-all-with-row-menu");
}

TEST_F(StopsThroughMenusTest, StopAllWithAStripMenuOpenStopsEveryBoard) {
    stopAllWithMenuOpen(
        "trace strip's menu", [this](LogForm& log) { return stripPoint(log, 3); }, "stop-all-with-strip-menu");
}

// LE1 running, the hardware-test window open beside the main window, LE1's
// row menu open: one click on the hardware-test "Stop" takes the menu down
// and stops the board.
TEST_F(StopsThroughMenusTest, TheHardwareTestStopWithARowMenuOpenStopsTheBoard) {
    LogForm& log = stationWithEngines(1);
    startAll(log, 1);
    ASSERT_TRUE(allInPhase(1, 5)) << "LE1 does not run after \"Start All LE\"";
    TestsMaterielForm& tests = st->TestsMateriel();
    tests.show();
    advance(100);
    QWidget* stop = widget(tests, tests.StoptTestLE);
    ASSERT_NE(stop, nullptr);
    ASSERT_TRUE(DesktopSession::waitFor([&] { return DesktopSession::frameOf(window(tests)).has_value(); }));
    ASSERT_TRUE(DesktopSession::xdotool({"windowactivate", "--sync", std::to_string(idOf(window(log)))}));

    QMenu* menu = popUpAt(centreOf(widget(log, log.Label26[0])));
    ASSERT_NE(menu, nullptr) << "the row menu did not open";
    ASSERT_EQ(st->s.SelectedLE, 1);
    ASSERT_FALSE(menu->geometry().contains(centreOf(stop))) << "the menu covers the hardware-test \"Stop\"";
    keepPainted("hardware-test-stop-with-row-menu-open.png");
    ASSERT_TRUE(click(centreOf(stop)));
    const bool taken = DesktopSession::waitFor([&] { return st->s.StartStopCommand[0] == 2; }, 10000);
    EXPECT_FALSE(openMenu()) << "the menu stayed open";
    keepPainted("hardware-test-stop-clicked.png");
    EXPECT_TRUE(taken) << "the click on the hardware-test \"Stop\" with the row menu open did not reach the station";
    for (int k = 0; k < 40 && !allInPhase(1, 0); ++k) advance(500);
    EXPECT_EQ(boards.board(1).phase(), 0) << "LE1 still running";
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// "Start All LE" walks three engines; at LE1's transfer notice a click on
// LE4's strip opens its menu, left open. LE2's notice is raised under it:
// the menu stays open, and the notice comes up in front, active, once Escape
// has closed the menu; the menu opened again at that notice is left open:
// LE2 and LE3 are started while it stands, LE3 after its own notice.
TEST_F(StopsThroughMenusTest, AMenuLeftOpenDoesNotHoldAStartAllWalk) {
    // A start that goes while the menu stands.
    onBoardAnswer = [this](int i, const sim::Board& b) {
        if (b.phase() > 0 && menuLeftOpen && openMenu() == menuLeftOpen.data()) startedUnderMenu[i] = true;
    };
    LogForm& log = stationWithEngines(3);
    bool openedAtTheNotice = false, openAtTheNext = false, noticeUpAfterTheMenu = false, openedAgain = false;
    atEachNotice([&](Form& f, int n) {
        if (n == 1) {
            menuLeftOpen = popUpAt(stripPoint(log, 3));
            openedAtTheNotice = menuLeftOpen != nullptr;
            keepPainted("walk-menu-opened-at-le1-notice.png");
        } else if (n == 2) {
            DesktopSession::waitFor([] { return false; }, 300);
            openAtTheNext = menuLeftOpen && openMenu() == menuLeftOpen.data();
            keepPainted("walk-le2-notice-raised-menu-open.png");
            if (!openAtTheNext || !DesktopSession::xdotool({"key", "Escape"})) return;
            noticeUpAfterTheMenu = DesktopSession::waitFor([&] {
                QWidget* notice = window(f);
                return !openMenu() && notice && notice->isVisible() &&
                       DesktopSession::activeWindow() == idOf(notice) && stackPlace(notice) > stackPlace(window(log));
            });
            keepPainted("walk-le2-notice-up-once-the-menu-closed.png");
            openedAgain = popUpAt(stripPoint(log, 3)) == menuLeftOpen.data();
        } else if (n == 3) {
            keepPainted("walk-le3-notice-raised-menu-open.png");
        }
    });
    log.MListeStartAllLE.userClick();
    for (int k = 0; k < 40 && !allInPhase(3, 5); ++k) advance(500);
    Form::hooks().modal = nullptr;

    ASSERT_TRUE(openedAtTheNotice) << "the strip's menu did not open at LE1's notice"
                                   << (menuTakenDownByTheWatch ? " (it held the click until taken down)" : "");
    EXPECT_EQ(notices, 3);
    EXPECT_TRUE(openAtTheNext) << "LE2's notice took the menu down";
    EXPECT_TRUE(noticeUpAfterTheMenu) << "LE2's notice did not come up in front, active, once the menu closed";
    ASSERT_TRUE(openedAgain) << "the strip's menu did not open again at LE2's notice";
    EXPECT_TRUE(startedUnderMenu[1]) << "LE2 did not start while the menu stood";
    EXPECT_TRUE(startedUnderMenu[2]) << "LE3 did not start while the menu stood";
    EXPECT_TRUE(menuLeftOpen && openMenu() == menuLeftOpen.data()) << "the menu was taken down";
    keepPainted("walk-done-menu-still-open.png");
    ASSERT_TRUE(DesktopSession::xdotool({"key", "Escape"}));
    DesktopSession::waitFor([] { return !openMenu(); }, 5000);
    EXPECT_TRUE(allInPhase(3, 5));
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// "Start All LE" walks two engines; at LE1's notice a click on LE2's strip
// opens its menu. LE2's transfer notice is raised while it is open: the menu
// stays open, with "Stop LE" enabled and the other items greyed (the notice
// holds the station, and would come up on the screen once the menu has
// closed: Qt takes every open menu down as it shows a window), and a click
// on "Stop LE" stops LE2 before its start goes; the notice goes with the
// start it ended. LE1 runs on.
TEST_F(StopsThroughMenusTest, StripMenusStopTakesItsClickWhenANoticeComesUpUnderIt) {
    LogForm& log = stationWithEngines(2);
    QPointer<QMenu> menu;
    bool openAtSecondNotice = false, stopTaken = false, noticeGoneWithTheStop = false;
    QStringList enabledUnderNotice;
    atEachNotice([&](Form&, int n) {
        if (n == 1) {
            menu = popUpAt(stripPoint(log, 1));
            return;
        }
        if (n != 2) return;
        DesktopSession::waitFor([] { return false; }, 300);
        openAtSecondNotice = menu && openMenu() == menu.data();
        if (!openAtSecondNotice) return;
        renderer->syncNow();
        for (QAction* a : menu->actions())
            if (a->isVisible() && !a->isSeparator() && a->isEnabled()) enabledUnderNotice << a->text();
        keepPainted("notice-raised-under-open-strip-menu.png");
        if (!chooseInOpenMenu("Stop LE")) return;
        stopTaken = DesktopSession::waitFor([&] { return st->s.StartModeTable(1, ModeStop) == 1; }, 10000);
        // The stop ended the start whose read raised the notice: the notice
        // went with it, never having come up.
        noticeGoneWithTheStop = !station().OKTransfert.loaded() && !ModalStack::standing();
        keepPainted("stop-le-taken-notice-gone.png");
    });
    log.MListeStartAllLE.userClick();
    for (int k = 0; k < 30 && boards.board(1).phase() != 5; ++k) advance(500);
    advance(3000);
    Form::hooks().modal = nullptr;

    ASSERT_GE(notices, 2) << "the walk did not reach LE2's read";
    ASSERT_TRUE(openAtSecondNotice) << "the menu did not stay open when LE2's notice was raised";
    EXPECT_EQ(enabledUnderNotice, QStringList{"Stop LE"});
    EXPECT_TRUE(stopTaken) << "\"Stop LE\" did not reach the station";
    EXPECT_TRUE(noticeGoneWithTheStop) << "the notice outlived the stop that ended its start";
    EXPECT_EQ(highestPhase[1], 0) << "LE2 started";
    EXPECT_EQ(boards.board(2).phase(), 0);
    EXPECT_EQ(boards.board(1).phase(), 5) << "LE1 was stopped too";
    EXPECT_TRUE(inHistory("LE2  Stopped before the start went")) << history();
    EXPECT_FALSE(inHistory("LE2  Starting LE")) << history();
    EXPECT_FALSE(ModalStack::standing());
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}


// "Start All LE" walks two engines; at LE1's notice a click on LE2's tile
// opens its row menu. LE2's notice is raised under it and held off the
// screen: Enter pressed twice with real keys, as for a box, gives no stop
// (the first one shows "Stop" current, the second gives nothing); moved to
// with the arrow keys, "Stop" given with Enter stops LE2 before its start
// goes. LE1 runs on.
TEST_F(StopsThroughMenusTest, EnterTwiceUnderANoticeGivesNoStopAndArrowsThenEnterDo) {
    LogForm& log = stationWithEngines(2);
    QPointer<QMenu> menu;
    bool openAtSecondNotice = false, noStopFromEnters = false, stopTaken = false;
    QString currentAfterEnters;
    auto current = [&] { return menu && menu->activeAction() ? menu->activeAction()->text() : QString(); };
    auto key = [](const char* k) {
        const bool given = DesktopSession::xdotool({"key", k});
        DesktopSession::waitFor([] { return false; }, 150);
        return given;
    };
    atEachNotice([&](Form&, int n) {
        if (n == 1) {
            menu = popUpAt(centreOf(widget(log, log.Label26[1])));
            return;
        }
        if (n != 2) return;
        DesktopSession::waitFor([] { return false; }, 300);
        openAtSecondNotice = menu && openMenu() == menu.data();
        if (!openAtSecondNotice) return;
        keepPainted("row-menu-over-held-notice.png");
        if (!key("Return") || !key("Return")) return;
        DesktopSession::waitFor([] { return false; }, 300);
        noStopFromEnters = st->s.StartModeTable(1, ModeStop) != 1 && openMenu() == menu.data();
        currentAfterEnters = current();
        keepPainted("row-menu-after-two-enters.png");
        key("Down");
        if (current() != "Stop") key("Up");
        if (current() != "Stop" || !key("Return")) return;
        stopTaken = DesktopSession::waitFor([&] { return st->s.StartModeTable(1, ModeStop) == 1; }, 10000);
    });
    log.MListeStartAllLE.userClick();
    for (int k = 0; k < 30 && boards.board(1).phase() != 5; ++k) advance(500);
    advance(3000);
    Form::hooks().modal = nullptr;

    ASSERT_GE(notices, 2) << "the walk did not reach LE2's read";
    ASSERT_TRUE(openAtSecondNotice) << "the row menu did not stay open when LE2's notice was raised";
    EXPECT_TRUE(noStopFromEnters) << "Enter twice gave a stop nobody aimed at";
    EXPECT_EQ(currentAfterEnters, "Stop");
    EXPECT_TRUE(stopTaken) << "\"Stop\" moved to with the arrows and given with Enter did not reach the station";
    EXPECT_EQ(highestPhase[1], 0) << "LE2 started";
    EXPECT_EQ(boards.board(2).phase(), 0);
    EXPECT_EQ(boards.board(1).phase(), 5) << "LE1 was stopped too";
    EXPECT_TRUE(inHistory("LE2  Stopped before the start went")) << history();
    EXPECT_FALSE(ModalStack::standing());
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

}  // namespace
}  // namespace le::gui
