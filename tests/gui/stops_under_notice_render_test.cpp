// The stops on the screen while the transfer notice of a parameter read, a
// box that tells or a box that asks stands in front (the real Qt widgets,
// offscreen): a mouse click on "Stop All LE" reaches the station at once, the
// button shown pressed under the press; a click on an unmarked button of the
// same window (and Space on it) reaches nothing, the button not even shown
// pressed, whether Qt hands the click to the widget or the window gets it
// first, as it gets the screen's clicks, nor a double click. A press on an
// engine's tile opens the row menu with only its stops enabled (and selects
// nothing: no flash, the selected engine shown as it was), and a click on
// the trace strips the trace menu with only its "Stop LE"; the stop chosen
// there reaches the station. The notice stays up, kept on top, with its
// text.
#include <functional>
#include <string>
#include <vector>

#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "common/selected_engine.h"
#include "platform/modal_stack.h"
#include "scheduler/selection_start_form.h"
#include "shell/log_form.h"
#include "traces/datalog2_form.h"
#include "station/station.h"
#include "station_gui_fixture.h"

namespace le::gui {
namespace {

struct StopsUnderNoticeRenderTest : StationGuiFixture {
    ~StopsUnderNoticeRenderTest() override { Form::hooks().modal = nullptr; }

    LogForm& mainWindow() {
        LogForm& log = station().Log();
        log.show();
        advance(1500);
        return log;
    }

    // The action of the pop-up menu with this caption, while it is open.
    static QAction* menuItem(const QString& caption) {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == caption) return a;
        return nullptr;
    }
};

// A click as it comes: pressed and released on the widget (Qt hands it
// over), or on the window at the widget's place (the screen's road, which
// real input takes); whether the button showed pressed under the press.
struct Road {
    const char* name;
    std::function<bool(QPushButton*)> click;
};

const Road roads[] = {
    {"on the widget",
     [](QPushButton* b) {
         QTest::mousePress(b, Qt::LeftButton);
         const bool down = b->isDown();
         QTest::mouseRelease(b, Qt::LeftButton);
         return down;
     }},
    {"on the window",
     [](QPushButton* b) {
         QWindow* w = b->window()->windowHandle();
         const QPoint at = w->mapFromGlobal(b->mapToGlobal(b->rect().center()));
         QTest::mousePress(w, Qt::LeftButton, {}, at);
         const bool down = b->isDown();
         QTest::mouseRelease(w, Qt::LeftButton, {}, at);
         return down;
     }},
    // Two clicks in quick succession: the second press comes with a double
    // click, which the input gate judges as a press.
    {"double, on the window",
     [](QPushButton* b) {
         QWindow* w = b->window()->windowHandle();
         const QPoint at = w->mapFromGlobal(b->mapToGlobal(b->rect().center()));
         bool down = false;
         const auto seen = QObject::connect(b, &QAbstractButton::pressed, [&down] { down = true; });
         QTest::mouseDClick(w, Qt::LeftButton, {}, at);
         QObject::disconnect(seen);
         return down;
     }},
};

// What stands in front of the main window while the user clicks.
enum class InFront { Notice, BoxThatTells, BoxThatAsks };

TEST_F(StopsUnderNoticeRenderTest, StopAllTakesItsClickAndAnUnmarkedButtonNothing) {
    LogForm& log = mainWindow();
    auto* stop = widget<QPushButton>(log, log.StoptAllLE);
    auto* start = widget<QPushButton>(log, log.StartAllLE);
    ASSERT_TRUE(stop && start);
    for (InFront front : {InFront::Notice, InFront::BoxThatTells, InFront::BoxThatAsks}) {
        for (const Road& road : roads) {
            SCOPED_TRACE(std::string(front == InFront::Notice         ? "the transfer notice"
                                     : front == InFront::BoxThatTells ? "a box that tells"
                                                                      : "a box that asks") +
                         ", a click " + road.name);
            st->OperationDuration.unload();
            log.StartAllLE.setEnabled(true);
            for (int i = 0; i < EngineCount; ++i) st->s.StartModeTable(i, ModeStopAll) = 0;
            renderer->syncNow();
            bool startShownPressed = true, startReached = true, spaceReached = true;
            bool stopShownPressed = false, stopReached = false;
            auto clicks = [&] {
                processQt();
                startShownPressed = road.click(start);
                startReached = st->OperationDuration.loaded();
                start->setFocus();
                QTest::keyClick(start, Qt::Key_Space);
                spaceReached = st->OperationDuration.loaded();
                stopShownPressed = road.click(stop);
                stopReached = st->s.StartModeTable(0, ModeStopAll) == 1;
            };
            if (front == InFront::Notice) {
                QImage noticeSeen;
                ASSERT_TRUE(whileTheNoticeStands([&](Form& notice) {
                    clicks();
                    processQt();
                    QWidget* w = window(notice);
                    ASSERT_TRUE(w && w->isVisible()) << "the notice went with the click";
                    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint) << "not kept in front";
                    EXPECT_EQ(w->windowModality(), Qt::NonModal) << "Qt's own modality drops the stop's click";
                    noticeSeen = grabAndKeep(notice, "transfer-notice-while-stop-all-clicked");
                })) << "no transfer notice";
                // The notice as the user sees it: its own colour, its text.
                ASSERT_FALSE(noticeSeen.isNull());
                EXPECT_EQ(noticeSeen.pixelColor(10, 10), QColor(0xC0, 0xFF, 0xC0));
                int ink = 0;
                for (int y = 0; y < noticeSeen.height(); ++y)
                    for (int x = 0; x < noticeSeen.width(); ++x) ink += noticeSeen.pixelColor(x, y).lightness() < 100;
                EXPECT_GT(ink, 50) << "the notice shows no text";
                EXPECT_FALSE(st->OKTransfert.loaded()) << "the notice closes by itself";
            } else if (front == InFront::BoxThatTells) {
                MsgBox("Reading the settings on LE2 failed: its board did not reply ! ", BoxExclamation, " Warning ! ");
                QPointer<QMessageBox> box = shownBox();
                ASSERT_FALSE(box.isNull());
                EXPECT_EQ(box->windowModality(), Qt::NonModal);
                clicks();
                ASSERT_FALSE(box.isNull()) << "the box went with the click";
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
                processQt();
                EXPECT_TRUE(box.isNull() || !box->isVisible()) << "OK did not answer the box";
            } else {
                std::vector<int> answers;
                Ask("Stop all engines?", BoxYesNo + BoxQuestion, "", [&](int a) { answers.push_back(a); });
                processQt();
                QPointer<QMessageBox> box = shownBox();
                ASSERT_FALSE(box.isNull()) << "the box was not on the screen";
                EXPECT_EQ(box->windowModality(), Qt::NonModal);
                clicks();
                EXPECT_TRUE(answers.empty()) << "a click beside the box answered it";
                ASSERT_FALSE(box.isNull()) << "the box went with the click";
                QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
                processQt();
                EXPECT_EQ(answers, std::vector<int>{AnswerNo});
            }
            EXPECT_FALSE(startShownPressed) << "\"Start All LE\" shown pressed";
            EXPECT_FALSE(startReached) << "\"Start All LE\" reached the station";
            EXPECT_FALSE(spaceReached) << "Space on \"Start All LE\" reached the station";
            EXPECT_TRUE(stopShownPressed) << "\"Stop All LE\" not shown pressed";
            EXPECT_TRUE(stopReached) << "\"Stop All LE\" did not reach the station";
            EXPECT_FALSE(ModalStack::standing());
        }
    }
    // Once nothing stands, "Start All LE" takes its click again.
    st->OperationDuration.unload();
    log.StartAllLE.setEnabled(true);
    renderer->syncNow();
    roads[1].click(start);
    EXPECT_TRUE(st->OperationDuration.loaded());
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// The menus that hold the stops, opened under the notice by a press on their
// opener: only the stops enabled; the stop chosen reaches the station.
TEST_F(StopsUnderNoticeRenderTest, TheStopsMenusOpenWithOnlyTheirStopsEnabled) {
    struct Case {
        const char* name;
        std::function<Control&(LogForm&)> opener;
        QString choice;
        QStringList enabled;  // the items enabled, the separators left out
        std::function<bool(SharedState&)> reached;
        // What one of its unmarked items would have done.
        std::function<bool(Station&)> unmarkedReached;
    };
    const Case cases[] = {
        {"the row menu, by a press on LE3's tile", [](LogForm& l) -> Control& { return l.Label26[2]; },
         "Stop All LE", {"Stop", "Stop All LE"},
         [](SharedState& s) { return s.StartModeTable(0, ModeStopAll) == 1 && s.StartModeTable(7, ModeStopAll) == 1; },
         [](Station& st) {
             // A list mode for LE3, or the walk of "Start All LE".
             for (int mode : {ModeNormal, ModeSymmetric, ModeAsymmetric, ModePlanning, ModeStartAll})
                 if (st.s.StartModeTable(2, mode) == 1) return true;
             return st.SelectionStart().visible();
         }},
        {"the trace menu, by a click on LE1's strip", [](LogForm& l) -> Control& { return l.Picture13; }, "Stop LE",
         {"Stop LE"}, [](SharedState& s) { return s.StartModeTable(0, ModeStop) == 1; },
         [](Station& st) {
             // Single screen ticked, the datalogger shown.
             return st.Log().mnuMonoEcran.checked() || st.Datalog2().visible();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        st.reset();
        LogForm& log = mainWindow();
        QWidget* opener = widget(log, c.opener(log));
        ASSERT_NE(opener, nullptr);
        QStringList enabled;
        bool chosen = false;
        // A tile: what the main window shows of the selection while the menu
        // is open.
        const bool pressedTile = &c.opener(log) == &log.Label26[2];
        if (pressedTile) SelectEngine(*st, 1);
        renderer->syncNow();
        QString selectedShown;
        QImage tileSeen;
        const bool came = whileTheNoticeStands([&](Form&) {
            QTimer::singleShot(0, [&] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!menu) return;
                for (QAction* a : menu->actions())
                    if (a->isVisible() && !a->isSeparator() && a->isEnabled()) enabled << a->text();
                if (pressedTile) {
                    renderer->syncNow();
                    if (auto* label = qobject_cast<QLabel*>(widget(log, log.Label66))) selectedShown = label->text();
                    tileSeen = opener->grab().toImage();
                }
                // An unmarked item is refused even when triggered.
                for (QAction* a : menu->actions())
                    if (!a->isSeparator() && !c.enabled.contains(a->text())) a->trigger();
                if (QAction* stop = menuItem(c.choice)) {
                    stop->trigger();
                    chosen = true;
                }
                menu->close();
            });
            // Near the top-left corner: LE1's strip of the trace area.
            QTest::mousePress(opener, Qt::LeftButton, {}, QPoint(8, 8));
            QTest::mouseRelease(opener, Qt::LeftButton, {}, QPoint(8, 8));
            // The menu stands without a loop of its own: it is looked at
            // while the notice stands.
            processQt();
        });
        ASSERT_TRUE(came) << "no transfer notice";
        if (pressedTile) {
            // The press under the notice selected nothing: the tile was not
            // flashed orange and "Selected LE = " kept its engine on the
            // screen while the menu was open.
            EXPECT_EQ(selectedShown, "Selected LE = 1");
            ASSERT_FALSE(tileSeen.isNull());
            int orange = 0;
            for (int y = 0; y < tileSeen.height(); ++y)
                for (int x = 0; x < tileSeen.width(); ++x) orange += tileSeen.pixelColor(x, y) == QColor(0xFF, 0x80, 0x00);
            EXPECT_EQ(orange, 0) << "the tile flashed";
        }
        EXPECT_EQ(enabled, c.enabled);
        EXPECT_TRUE(chosen) << "the menu did not open";
        EXPECT_TRUE(c.reached(st->s)) << "the stop did not reach the station";
        EXPECT_FALSE(c.unmarkedReached(*st)) << "an unmarked item reached the station";
        EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
    }
}

}  // namespace
}  // namespace le::gui
