// Boxes that ask, with real X input (xdotool, under openbox on an X server
// of the test's own), judged by the simulated boards' true phases.
// - "Start All LE" walks three engines; during
// LE2's parameter read (asked, its reply awaited) the user chooses File, Quit
// with the mouse; the question " Warning!" comes up in front and is left
// standing three minutes: the walk goes on under it, LE2 is started and LE3
// starts while it stands, nothing is "held too long"; "No" clicked then
// leaves every engine running.
// - LE1's Asym gate runs until 11:00; at 10:59:30 the user ticks the start-up
// password box of the settings window and clicks its close box: the question
// whether the station may close now stands while the gate closes, and LE1
// is stopped on time; "Cancel" clicked then closes the window, the option as
// it was, and the station runs on.
// The station runs on the simulated clock,
// which stands still while the test clicks. Screenshots are kept where
// LE_STATION_KEEP_SHOTS names a folder. Skipped where Xvfb, openbox or
// xdotool is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>
#include <string>

#include <QAbstractButton>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>

#include "common/start_life.h"
#include "dayplan/day_scale.h"
#include "dayplan/profiles.h"
#include "gui/form_view.h"
#include "gui/form_window.h"
#include "platform/dialogs.h"
#include "platform/modal_stack.h"
#include "scheduler/selection_start_form.h"
#include "station/standing_boxes.h"
#include "station_on_desktop.h"

namespace le::gui {
namespace {

struct QuestionsOnDesktopTest : StationOnDesktop {
    // The File menu's item of that caption chosen with the mouse, in the
    // main window's menu bar.
    bool chooseFromFileMenu(LogForm& log, const QString& caption) {
        auto* frame = static_cast<FormWindow*>(window(log));
        QAction* file = renderer->viewOf(log)->actionOf(log.mnuFile);
        if (!frame || !file) return false;
        QMenuBar* bar = frame->menuBar();
        return DesktopSession::clickAndChoose(bar->mapToGlobal(bar->actionGeometry(file).center()), caption);
    }
    bool allRunning(int n) {
        for (int i = 0; i < n; ++i)
            if (boards.board(i + 1).phase() != 5) return false;
        return true;
    }
    // Runs `act` from the event loop, inside whatever wait runs, once `when`
    // holds (looked at every 10 ms of the simulated clock).
    void once(std::function<bool()> when, std::function<void()> act) {
        loop.postAt(loop.nowMs() + 10, [this, when, act] {
            if (when())
                act();
            else
                once(when, act);
        });
    }
    // The question on the screen, once it is there.
    static QMessageBox* question() {
        QMessageBox* shown = nullptr;
        DesktopSession::waitFor([&] { return (shown = shownBox()) != nullptr; }, 10000);
        return shown;
    }
};

TEST_F(QuestionsOnDesktopTest, TheWalkGoesOnUnderTheExitsQuestionLeftThreeMinutes) {
    std::uint64_t asked = 0;
    bool startedUnderTheQuestion[EngineCount] = {};
    onBoardAnswer = [&](int i, const sim::Board& b) {
        if (b.phase() > 0 && asked != 0 && Dialogs::instance().standing(asked)) startedUnderTheQuestion[i] = true;
    };
    LogForm& log = stationWithEngines(3);
    ASSERT_TRUE(DesktopSession::xdotool({"windowactivate", "--sync", std::to_string(idOf(window(log)))}));
    bool chosen = false, upDuringTheRead = false;
    // LE2's read under way: its request asked, the reply not in yet (no
    // transfer notice stands, which would grey the menu's items).
    once([this] { return InParameterRead(st->s, 1) && !ModalStack::standing(); },
         [&] {
             renderer->syncNow();
             chosen = chooseFromFileMenu(log, "Quit");
             QMessageBox* box = question();
             upDuringTheRead = box != nullptr && box->text() == "Are you sure you want to exit the program!" &&
                               StartBeforeWire(st->s, 1);
             asked = NewestAskingBox();
             keepPainted("exit-question-during-le2-read.png");
         });
    const long long pressed = loop.nowMs();
    log.MListeStartAllLE.userClick();  // the walk, engine after engine
    ASSERT_TRUE(chosen) << "File, Quit was not chosen with the mouse during LE2's read";
    ASSERT_TRUE(upDuringTheRead) << "the question did not come up during LE2's read";
    ASSERT_NE(asked, 0u);
    EXPECT_LT(loop.nowMs() - pressed, 30000) << "the walk waited for the question";
    while (loop.nowMs() < pressed + 3 * 60 * 1000) advance(5000);

    QPointer<QMessageBox> box = shownBox();
    ASSERT_FALSE(box.isNull()) << "the question went without the user";
    EXPECT_TRUE(Dialogs::instance().standing(asked));
    keepPainted("exit-question-three-minutes-on.png");
    EXPECT_TRUE(allRunning(3)) << "not every engine runs under the question";
    EXPECT_TRUE(startedUnderTheQuestion[1]) << "LE2 did not start while the question stood";
    EXPECT_TRUE(startedUnderTheQuestion[2]) << "LE3 did not start while the question stood";
    EXPECT_EQ(history().find("held too long"), std::string::npos) << history();

    ASSERT_TRUE(DesktopSession::clickOn(box->button(QMessageBox::No)));
    EXPECT_TRUE(DesktopSession::waitFor([&] { return !Dialogs::instance().standing(asked); }, 10000))
        << "the click on No did not answer the question";
    advance(2000);
    keepPainted("exit-question-answered-no.png");
    EXPECT_FALSE(st->ended);
    EXPECT_TRUE(allRunning(3));
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// The close box of a shown window, clicked with real X input: at the right
// end of openbox's title bar, above the window's top-right corner.
bool clickCloseBox(QWidget* window) {
    const auto w = static_cast<xcb_window_t>(window->winId());
    const std::vector<std::uint32_t> frame = DesktopSession::property(w, "_NET_FRAME_EXTENTS");  // l, r, t, b
    if (frame.size() != 4) return false;
    xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
        DesktopSession::connection(),
        xcb_translate_coordinates(DesktopSession::connection(), w, DesktopSession::root(), 0, 0), nullptr);
    if (!at) return false;
    const int x = at->dst_x + window->width() + static_cast<int>(frame[1]) - 11;
    const int y = at->dst_y - static_cast<int>(frame[2]) / 2;
    std::free(at);
    return DesktopSession::xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", "1"});
}

TEST_F(QuestionsOnDesktopTest, AGateClosesOnTimeUnderTheSettingsWindowsQuestion) {
    LogForm& log = stationWithEngines(1);
    loop.setWallClock(WallTime{2026, 12, 14, 9, 59, 0});
    advance(1100);
    chooseMode(log, 0, log.MListeAsymetrique);
    SharedState& s = st->s;
    s.GateHandleX(0, 0) = DayBarX(10, 0);
    s.GateHandleX(1, 0) = DayBarX(11, 0);
    s.GateHandlesSet[0] = 1;
    DrawGateProfile(*st, 0);
    st->SelectionStart().startButton(0).userClick();
    ASSERT_EQ(s.AsymArmed[0], 1);
    const sim::Board& le1 = boards.board(1);
    auto runTo = [&](int hour, int minute, int second) {
        const WallTime t{2026, 12, 14, hour, minute, second};
        auto secondsOf = [](const WallTime& w) { return w.hour * 3600 + w.minute * 60 + w.second; };
        while (secondsOf(loop.wallNow()) < secondsOf(t)) advance(std::min(60000, (secondsOf(t) - secondsOf(loop.wallNow())) * 1000));
    };
    runTo(10, 0, 10);
    ASSERT_EQ(le1.phase(), 5) << "the gate did not start LE1";
    runTo(10, 59, 30);

    SoftwareSettingsForm& settings = st->SoftwareSettings();
    settings.show();
    advance(100);
    QWidget* frame = window(settings);
    ASSERT_TRUE(DesktopSession::waitFor([&] { return DesktopSession::frameOf(frame).has_value(); }))
        << "openbox never framed the settings window";
    ASSERT_TRUE(DesktopSession::clickOn(widget(settings, settings.Check18)));
    ASSERT_TRUE(DesktopSession::waitFor([&] { return settings.Check18.value() == 1; }, 10000))
        << "the click did not tick the password box";
    ASSERT_TRUE(clickCloseBox(frame));
    QPointer<QMessageBox> box = question();
    ASSERT_FALSE(box.isNull()) << "no question after the close box";
    EXPECT_EQ(box->text().left(44), "The 'Password' must reactivate the program! ");
    const auto standing = Dialogs::instance().askingBoxes();
    ASSERT_EQ(standing.size(), 1u);
    const std::uint64_t asked = standing.back();
    keepPainted("settings-question-before-the-gate-closes.png");

    runTo(11, 0, 5);
    EXPECT_EQ(s.StartStopCommand[0], 2);
    EXPECT_NE(le1.phase(), 5) << "LE1 still runs after its gate closed";
    runTo(11, 2, 0);
    EXPECT_EQ(le1.phase(), 0);
    ASSERT_TRUE(Dialogs::instance().standing(asked)) << "the question went without the user";
    EXPECT_TRUE(st->SoftwareSettings.loaded()) << "the window closed before the answer";
    keepPainted("gate-closed-under-the-settings-question.png");

    ASSERT_FALSE(box.isNull());
    ASSERT_TRUE(DesktopSession::clickOn(box->button(QMessageBox::Cancel)));
    EXPECT_TRUE(DesktopSession::waitFor([&] { return !st->SoftwareSettings.loaded(); }, 10000))
        << "Cancel did not close the window";
    advance(1500);
    keepPainted("settings-question-cancelled.png");
    EXPECT_FALSE(st->ended);
    EXPECT_EQ(st->SoftwareSettings().Check18.value(), 0) << "the option not as it was";
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

}  // namespace
}  // namespace le::gui
