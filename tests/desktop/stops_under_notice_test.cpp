// "Stop All LE" clicked with real X input (xdotool, under openbox on an X
// server of the test's own) while the transfer notice of a start's parameter
// read stands in front: the click lands at once and the stop wins, judged by
// the simulated boards' true phase and by the history's "Off LE" line, both
// for a Normal row's start from the start-selection window and during a
// "Start All LE" walk; the row menu that a click on the tile pops up under
// the notice gives the row's "Stop" as well. The notice stands in front
// when the click is given, and goes with the start the stop ended, so that it
// holds back no click after it.
// The station runs on the simulated clock, which stands still while the
// test clicks: the notice stands as long as the click takes. Screenshots are
// kept where LE_STATION_KEEP_SHOTS names a folder. Fails where Xvfb,
// openbox or xdotool is missing (skipped with LE_SKIP_DESKTOP_TESTS=1).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/modal_stack.h"
#include "scheduler/selection_start_form.h"
#include "station_on_desktop.h"

namespace le::gui {
namespace {

struct StopsUnderNoticeTest : StationOnDesktop {
    // The start-selection window that a start brings up may cover the main
    // window: the main window is brought over it first, as the user does
    // (the notice stays in front of both). False when it did not come.
    bool mainWindowUp(LogForm& log) {
        QWidget* main = window(log);
        QWidget* selection = st->SelectionStart.loaded() ? window(st->SelectionStart()) : nullptr;
        if (!selection || !selection->isVisible()) return true;
        return DesktopSession::xdotool({"windowactivate", std::to_string(idOf(main))}) &&
               DesktopSession::waitFor([&] { return stackPlace(main) > stackPlace(selection); });
    }

    // A stop given with real X input, and how the station shows it took
    // it.
    struct Stop {
        const char* what;
        std::function<bool(StopsUnderNoticeTest&, LogForm&)> give;
        std::function<bool(const SharedState&)> taken;
    };
    // "Stop All LE": ArretCollectif marks every row "stop all" once it has
    // set the stop commands.
    static Stop stopAllButton() {
        return {"\"Stop All LE\"",
                [](StopsUnderNoticeTest& t, LogForm& log) {
                    QWidget* stop = t.widget(log, log.StoptAllLE);
                    if (!stop || !t.mainWindowUp(log)) return false;
                    const QPoint at = stop->mapToGlobal(stop->rect().center());
                    return DesktopSession::xdotool(
                        {"mousemove", std::to_string(at.x()), std::to_string(at.y()), "click", "1"});
                },
                [](const SharedState& s) { return s.StartModeTable(0, ModeStopAll) == 1; }};
    }
    // The row's "Stop" in the row menu that a click on LE1's tile pops up:
    // its row marked "stop".
    static Stop rowMenuStop() {
        return {"the row menu's \"Stop\"",
                [](StopsUnderNoticeTest& t, LogForm& log) {
                    if (!t.mainWindowUp(log)) return false;
                    QWidget* tile = t.widget(log, log.Label26[0]);
                    return tile && DesktopSession::clickAndChoose(tile->mapToGlobal(tile->rect().center()), "Stop");
                },
                [](const SharedState& s) { return s.StartModeTable(0, ModeStop) == 1; }};
    }

    // The transfer notice's modal loop: at its `which`-th showing (1 for
    // the first) the stop is given with real X input while it stands; the
    // test waits for the station to take it.
    void stopAtNotice(LogForm& log, int which, const std::string& shotName, const Stop& stop) {
        Form::hooks().modal = [this, &log, which, shotName, stop](Form& f) {
            if (f.name() != "OKTransfert" || ++notices != which) return;
            renderer->syncNow();
            QWidget* notice = window(f);
            ASSERT_NE(notice, nullptr);
            ASSERT_TRUE(DesktopSession::waitFor([&] { return DesktopSession::frameOf(notice).has_value(); }))
                << "openbox never framed the notice";
            // In front of the main window in openbox's stacking, shown;
            // then, for the screenshot, painted: the notice's own back
            // colour (&HC0FFC0) away from its text.
            noticeInFront = DesktopSession::waitFor(
                [&] { return notice->isVisible() && stackPlace(notice) > stackPlace(window(log)); });
            const QPoint inside = notice->mapToGlobal(QPoint(10, 10));
            DesktopSession::waitFor(
                [&] {
                    // The station's loop stands still in this hook: the
                    // renderer is brought in step here, as the application's
                    // loop does.
                    renderer->syncNow();
                    return screenShot().pixelColor(inside) == QColor(0xC0, 0xFF, 0xC0);
                },
                3000);
            DesktopSession::waitFor([] { return false; }, 300);  // the windows below repainted
            keepShot(screenShot(), shotName);
            stopGiven = stop.what;
            ASSERT_TRUE(stop.give(*this, log)) << "xdotool could not give " << stop.what
                                               << ", or what it clicks did not come in sight";
            clickTaken = DesktopSession::waitFor([&] { return stop.taken(st->s); });
            // The stop ended the start whose read raised the notice: the
            // notice went with it.
            noticeGoneWithTheStop = !station().OKTransfert.loaded();
        };
    }

    // The click on "Stop All LE" reached the station while the notice stood
    // in front of the main window.
    void expectTheClickLandedUnderTheNotice() const {
        EXPECT_TRUE(clickTaken) << "the station never took " << stopGiven
                                << " (waited 30 s for the rows it marks)";
        EXPECT_TRUE(noticeInFront) << "the notice was not in front of the main window before the click (waited 30 s "
                                      "for it above the main window in openbox's stacking)";
        EXPECT_TRUE(noticeGoneWithTheStop) << "the notice outlived the stop that ended its start";
    }

    // A Normal row's "Start LE-1" with "Stop All LE" given under its notice.
    void rowStartStoppedBy(const Stop& stop, const std::string& shotName);

    int notices = 0;
    bool clickTaken = false;
    bool noticeGoneWithTheStop = false;
    bool noticeInFront = false;
    const char* stopGiven = "";
};

// A Normal row's "Start LE-1" on the start-selection window: its parameter
// read brings the transfer notice; "Stop All LE" clicked while it stands
// wins. LE1's board never leaves phase 0, and the history says it is off.
void StopsUnderNoticeTest::rowStartStoppedBy(const Stop& stop, const std::string& shotName) {
    LogForm& log = stationWithEngines(1);
    markRow(0, ModeNormal);
    advance(200);
    stopAtNotice(log, 1, shotName, stop);
    st->SelectionStart().startButton(0).userClick();
    advance(6000);

    ASSERT_EQ(notices, 1) << "no transfer notice came with the start's read";
    expectTheClickLandedUnderTheNotice();
    EXPECT_EQ(highestPhase[0], 0) << "LE1 started";
    EXPECT_EQ(boards.board(1).phase(), 0);
    EXPECT_TRUE(inHistory("LE1  Off LE")) << readFileBytes(hostPath("C:\\Station\\Histo.txt")).value_or("");
    EXPECT_FALSE(inHistory("LE1  Starting LE"));
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

TEST_F(StopsUnderNoticeTest, StopAllDuringARowsStartKeepsTheEngineStopped) {
    rowStartStoppedBy(stopAllButton(), "stop-all-under-notice-row-start.png");
}

// The same with the row menu: a click on LE1's tile under the notice pops
// it up, and its "Stop" wins.
TEST_F(StopsUnderNoticeTest, TheRowMenusStopDuringARowsStartKeepsTheEngineStopped) {
    rowStartStoppedBy(rowMenuStop(), "row-menu-stop-under-notice-row-start.png");
}

// "Start All LE" walks three engines; "Stop All LE" clicked while the second
// one's notice stands: LE1, started before, goes back to phase 0; LE2 and
// LE3 never leave it. No engine is left running.
TEST_F(StopsUnderNoticeTest, StopAllDuringAStartAllWalkLeavesNoEngineRunning) {
    LogForm& log = stationWithEngines(3);
    stopAtNotice(log, 2, "stop-all-under-notice-start-all.png", stopAllButton());
    log.MListeStartAllLE.userClick();
    advance(8000);

    ASSERT_EQ(notices, 2) << "the walk did not reach LE2's read";
    expectTheClickLandedUnderTheNotice();
    EXPECT_GT(highestPhase[0], 0) << "LE1 was to be started before the click";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(boards.board(i + 1).phase(), 0) << "LE" << i + 1 << " left running";
    EXPECT_EQ(highestPhase[1], 0) << "LE2 started";
    EXPECT_EQ(highestPhase[2], 0) << "LE3 started";
    EXPECT_TRUE(inHistory("LE1  Off LE")) << readFileBytes(hostPath("C:\\Station\\Histo.txt")).value_or("");
    EXPECT_FALSE(inHistory("LE2  Starting LE"));
    EXPECT_FALSE(ModalStack::standing());
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

}  // namespace
}  // namespace le::gui
