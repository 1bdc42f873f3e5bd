// A box that asks under a wait of the station's, with real X input
// (xdotool, under openbox on an X server of the test's own), judged by the
// simulated boards' true phases: "Start All LE" walks three engines; during
// LE2's parameter read (asked, its reply awaited) the user chooses File, Quit
// with the mouse; the question " Warning!" comes up in front and is left
// standing three minutes: the walk goes on under it, LE2 is started and LE3
// starts while it stands, nothing is "held too long"; "No" clicked then
// leaves every engine running. The station runs on the simulated clock,
// which stands still while the test clicks. Screenshots are kept where
// LE_STATION_KEEP_SHOTS names a folder. Skipped where Xvfb, openbox or
// xdotool is missing.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include <QAbstractButton>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>

#include "common/start_life.h"
#include "gui/form_view.h"
#include "gui/form_window.h"
#include "platform/dialogs.h"
#include "platform/modal_stack.h"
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
    once([this] { return StartBeforeWire(st->s, 1) && !StartWaitsForFrames(st->s, 1) && !ModalStack::standing(); },
         [&] {
             renderer->syncNow();
             chosen = chooseFromFileMenu(log, "Quit");
             QMessageBox* box = question();
             upDuringTheRead = box != nullptr && box->text() == "Are you sure you want to exit the program!" &&
                               StartBeforeWire(st->s, 1);
             const auto standing = Dialogs::instance().askingBoxes();
             if (!standing.empty()) asked = standing.back();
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

}  // namespace
}  // namespace le::gui
