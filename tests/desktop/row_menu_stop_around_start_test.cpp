// The row menu's "Stop" clicked with real X input (xdotool, under openbox on
// an X server of the test's own) around the moment an engine's start goes
// out during a "Start All LE" walk, in real time: the station on the real
// clock, its boards in dravo-sim on pseudo-terminals, each frame sent at line
// speed in pieces. For each engine of the walk the engine's tile is clicked
// during its parameter read (before its transfer notice comes, which the
// menu then holds off the screen, or while the notice stands), the pointer
// rests on "Stop", and the click comes at an offset from the notice's close
// (the start's release) of -300 to +600 ms: quick, slow (the button held
// 120 ms) or with the pointer moved in just before. Every click must reach
// the menu and stop the engine: the history says so ("Off LE", or "Stopped
// before the start went") and dravo-sim's log shows the board back in
// phase 0. The whole desktop group runs one walk of three engines at ten
// frames a second; LE_MENU_STOP_SWEEP=1 runs eight walks at ten frames a
// second and eight at two (64 clicks, some five minutes) and prints each
// click's offsets from the start's release and from the start's first
// answer. Skipped where Xvfb, openbox or xdotool is missing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include "real_time_station.h"
#include "scheduler/selection_start_form.h"

namespace le::gui {
namespace {

// The presses and releases the application takes, dated, and whether a
// pop-up menu was open at each press.
struct Presses : QObject {
    Presses() { qApp->installEventFilter(this); }
    ~Presses() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!o->isWindowType()) return false;
        if (e->type() == QEvent::MouseButtonPress) presses.push_back({monotonicUs(), QApplication::activePopupWidget() != nullptr});
        if (e->type() == QEvent::MouseButtonRelease) releases.push_back(monotonicUs());
        return false;
    }
    std::vector<std::pair<long long, bool>> presses;
    std::vector<long long> releases;
};

enum class Click { Quick, Slow, MovedIn };

// One engine of a walk: when its menu opens, when and how "Stop" is
// clicked, and what came of it.
struct Trial {
    int engine = 0;
    int offsetMs = 0;  // the click after the notice's close (its show + 2 s)
    bool openBeforeNotice = false;
    Click click = Click::Quick;
    long long noticeUs = 0, openedUs = 0, pressUs = 0, releaseUs = 0;
    std::size_t pressesBefore = 0;
    bool opened = false, pointed = false, clickDue = false, clickGiven = false, menuAtPress = false, done = false;
};

struct RowMenuStopAroundStartTest : RealTimeStationOnDesktop {
    static QMenu* openMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
    QPoint tileCentre(LogForm& log, int i) {
        QWidget* t = widget(log, log.Label26[i]);
        return t ? t->mapToGlobal(t->rect().center()) : QPoint();
    }
    // Walks of `engines` engines, their clicks as `trials` gives them in
    // turn; every click must stop its engine.
    void walks(int periodMs, int engines, int count, const std::vector<Trial>& plan);
    // One walk; false when the test cannot go on.
    bool walk(LogForm& log, std::vector<Trial>& trials, int periodMs, bool last);
};

bool RowMenuStopAroundStartTest::walk(LogForm& log, std::vector<Trial>& trials, int periodMs, bool last) {
    const int engines = static_cast<int>(trials.size());
    XInputInFlight x;
    Presses presses;
    QObject walkTimers;  // the walk's timers go with it
    int notices = 0;
    bool walkEnded = false;
    const std::size_t historyFrom = history().size();
    auto open = [&](int k) {
        Trial& t = trials[static_cast<std::size_t>(k)];
        if (t.opened) return;
        t.opened = true;
        t.openedUs = monotonicUs();
        x.clickAt(tileCentre(log, k));
    };
    auto give = [&](Trial& t) {
        t.clickGiven = true;
        t.pressesBefore = presses.presses.size();
        if (t.click == Click::Slow) x.give({"mousedown", "1", "sleep", "0.12", "mouseup", "1"});
        else if (t.click == Click::MovedIn)
            x.give({"mousemove_relative", "--", "0", "-6", "sleep", "0.03", "mousemove_relative", "--", "0", "6",
                    "mousedown", "1", "sleep", "0.08", "mouseup", "1"});
        else x.click();
    };
    // A trial over (its click released, or never pressed): the next engine's
    // menu opens, before its notice comes or while it stands.
    auto done = [&](int k) {
        Trial& t = trials[static_cast<std::size_t>(k)];
        if (t.done) return;
        t.done = true;
        if (k + 1 < engines && (trials[k + 1].openBeforeNotice || trials[k + 1].noticeUs))
            QTimer::singleShot(30, &walkTimers, [&, k] { open(k + 1); });
    };
    Form::hooks().modal = [&](Form& f) {
        if (f.name() != "OKTransfert" || notices >= engines) return;
        Trial& t = trials[static_cast<std::size_t>(notices++)];
        t.noticeUs = monotonicUs();
        const int k = t.engine;
        if (!t.openBeforeNotice && (k == 0 || trials[k - 1].done))
            QTimer::singleShot(300, &walkTimers, [&, k] { open(k); });
        QTimer::singleShot(2000 + t.offsetMs, Qt::PreciseTimer, &walkTimers, [&, k] {
            Trial& tt = trials[static_cast<std::size_t>(k)];
            tt.clickDue = true;
            if (tt.pointed) give(tt);
        });
    };
    QTimer watch;
    watch.setTimerType(Qt::PreciseTimer);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // The start-selection window a walk brings up opens below the tiles.
        if (st->SelectionStart.loaded() && st->SelectionStart().visible() && st->SelectionStart().top() < 6000)
            st->SelectionStart().setTop(6300);
        for (Trial& t : trials) {
            if (t.opened && !t.pointed)
                if (QMenu* m = openMenu(); m && st->s.RowMenuLE == t.engine + 1)
                    for (QAction* a : m->actions())
                        if (a->text() == "Stop") {
                            x.moveTo(m->mapToGlobal(m->actionGeometry(a).center()));
                            t.pointed = true;
                            // A busy desktop opened it late: the click comes now.
                            if (t.clickDue) QTimer::singleShot(100, &walkTimers, [&, k = t.engine] { give(trials[k]); });
                        }
            if (t.clickGiven && !t.pressUs && presses.presses.size() > t.pressesBefore) {
                t.pressUs = presses.presses[t.pressesBefore].first;
                t.menuAtPress = presses.presses[t.pressesBefore].second;
            }
            if (t.pressUs && !t.releaseUs)
                for (long long r : presses.releases)
                    if (r >= t.pressUs) {
                        t.releaseUs = r;
                        QTimer::singleShot(80, &walkTimers, [&, k = t.engine] { done(k); });
                        break;
                    }
        }
    });
    watch.start(3);
    if (trials[0].openBeforeNotice) QTimer::singleShot(30, &walkTimers, [&] { open(0); });
    QTimer::singleShot(0, &walkTimers, [&] {
        log.MListeStartAllLE.userClick();
        walkEnded = true;
    });
    const bool over = DesktopSession::waitFor([&] { return walkEnded && trials.back().done; }, 120000);
    auto allOff = [&] {
        for (int i = 1; i <= engines; ++i)
            if (boardPhase(i).value_or(-1) != 0) return false;
        return true;
    };
    DesktopSession::waitFor(allOff, 30000);
    watch.stop();
    Form::hooks().modal = nullptr;
    EXPECT_TRUE(over) << "the walk or its clicks did not end within two minutes";

    const std::vector<TakenAnswer> taken = answers();
    const std::string h = history();
    const char* clicks[] = {"quick", "slow", "moved in"};
    for (const Trial& t : trials) {
        SCOPED_TRACE("LE" + std::to_string(t.engine + 1) + ", a " + clicks[static_cast<int>(t.click)] +
                     " click planned " + std::to_string(t.offsetMs) + " ms after the notice's close");
        // The start's first answer to the board, if it went.
        long long startOut = 0;
        for (const TakenAnswer& a : taken)
            if (a.board == t.engine + 1 && a.atUs > t.noticeUs && a.values[2] == 1) {
                startOut = a.atUs;
                break;
            }
        const std::string le = "LE" + std::to_string(t.engine + 1) + "  ";
        const bool stopSaid = h.find(le + "Off LE", historyFrom) != std::string::npos ||
                              h.find(le + "Stopped before the start went", historyFrom) != std::string::npos;
        const int phase = boardPhase(t.engine + 1).value_or(-1);
        if (std::getenv("LE_MENU_STOP_SWEEP"))
            std::printf("%4d ms frames, LE%d, menu %s its notice, %-8s click: press %+5.0f ms from the notice's close, "
                        "%s from the start's first answer; %s, board in phase %d\n",
                        periodMs, t.engine + 1, t.openedUs && t.openedUs < t.noticeUs ? "before" : "under ",
                        clicks[static_cast<int>(t.click)], t.pressUs ? (t.pressUs - t.noticeUs - 2000000) / 1000.0 : 0.0,
                        startOut && t.pressUs ? (std::to_string((t.pressUs - startOut) / 1000) + " ms").c_str()
                                              : "none (no start went)",
                        stopSaid ? "stopped" : "NOT STOPPED", phase);
        EXPECT_TRUE(t.noticeUs) << "no transfer notice for this engine";
        EXPECT_TRUE(t.pointed) << "the row menu never opened under the click on the tile";
        EXPECT_TRUE(t.pressUs) << "the click never reached the station";
        EXPECT_TRUE(t.menuAtPress) << "the menu was taken down before the click";
        EXPECT_TRUE(stopSaid) << "no \"Off LE\" or \"Stopped before the start went\" line";
        EXPECT_EQ(phase, 0) << "the board runs";
    }
    std::fflush(stdout);
    if (last) return !HasFatalFailure();
    // Every board off, and the station sees them so, before the next walk.
    while (QWidget* m = QApplication::activePopupWidget()) m->close();
    log.StoptAllLE.userClick();
    DesktopSession::waitFor(allOff, 30000);
    DesktopSession::waitFor([&] {
        for (int i = 0; i < engines; ++i)
            if (st->s.LEPhase[i] != 0) return false;
        return true;
    }, 30000);
    DesktopSession::waitFor([] { return false; }, 2500);
    return !HasFatalFailure();
}

void RowMenuStopAroundStartTest::walks(int periodMs, int engines, int count, const std::vector<Trial>& plan) {
    LogForm& log = stationWithBoards(engines, periodMs);
    ASSERT_FALSE(HasFailure());
    std::size_t next = 0;
    for (int w = 0; w < count; ++w) {
        SCOPED_TRACE("walk " + std::to_string(w + 1));
        std::vector<Trial> trials;
        for (int k = 0; k < engines; ++k) {
            trials.push_back(plan[next++ % plan.size()]);
            trials.back().engine = k;
        }
        if (!walk(log, trials, periodMs, w + 1 == count)) return;
    }
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// The clicks of the sweep: offsets from the notice's close, the menu opened
// before the notice or under it, the three kinds of click in turn.
std::vector<Trial> sweepPlan() {
    std::vector<Trial> plan;
    const int offsets[] = {-300, -100, 0, 10, 25, 50, 75, 100, 125, 150, 200, 250, 300, 400, 500, 600};
    for (int pass = 0; pass < 2; ++pass)
        for (int o : offsets) {
            Trial t;
            t.offsetMs = o;
            t.openBeforeNotice = pass == 1;
            t.click = static_cast<Click>(plan.size() % 3);
            plan.push_back(t);
        }
    return plan;
}

TEST_F(RowMenuStopAroundStartTest, TheStopClickedAsTheStartGoesOutStopsTheBoard) {
    if (std::getenv("LE_MENU_STOP_SWEEP")) {
        for (int period : {100, 500}) {
            SCOPED_TRACE(std::to_string(period) + " ms frames");
            walks(period, 4, 8, sweepPlan());
            TearDown();
            if (HasFatalFailure()) return;
        }
        return;
    }
    // As the start is released, as the next engine's notice comes, and
    // under the notice.
    std::vector<Trial> plan(3);
    const int offsets[] = {20, 350, -150};
    for (std::size_t k = 0; k < plan.size(); ++k) {
        plan[k].offsetMs = offsets[k];
        plan[k].openBeforeNotice = k % 2 == 1;
        plan[k].click = static_cast<Click>(k % 3);
    }
    walks(100, 3, 1, plan);
}

}  // namespace
}  // namespace le::gui
