// Keys in a pop-up menu that holds stop items (the real Qt widgets,
// offscreen). While a notice or a box stands, only the menu's stop items take
// a choice, and a menu open over the notice keeps the notice off the screen:
// Enter pressed to clear "the box" goes to the menu. A key gives a stop item
// only when the user aimed at it: moved to it (a key that moves the current
// item, or the mouse) after the menu opened and after the last notice or box
// came. Enter on an item Qt made current by itself, or the first Enter after
// a notice came over an item aimed at before, gives nothing.
//  - The station's menus under the transfer notice: the row menu's "Stop"
//    and the trace menu's "Stop LE", the menu opened before the notice came
//    and while it stands: Enter twice gives no stop; moved to, the stop goes.
//  - Generated: key sequences, mouse moves and boxes at random moments on a
//    menu of stop and plain items; a stop is given exactly when Enter,
//    Return or Space comes on a stop item that the user's last move landed
//    on after the last box came (LE_MENU_KEYS_SEED runs one seed and tells
//    what went on).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include "platform/modal_stack.h"
#include "shell/log_form.h"
#include "station/station.h"
#include "station_gui_fixture.h"
#include "traces/strip_layout.h"

namespace le::gui {
namespace {

QMenu* openMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

QString currentItem() {
    QMenu* m = openMenu();
    return m && m->activeAction() ? m->activeAction()->text() : QString();
}

// A key pressed in the open menu; false when no menu is open.
bool key(Qt::Key k) {
    QMenu* m = openMenu();
    if (!m) return false;
    QTest::keyClick(m, k);
    processQt();
    return true;
}

struct MenuKeysRenderTest : StationGuiFixture {
    ~MenuKeysRenderTest() override {
        Form::hooks().modal = nullptr;
        while (QWidget* open = QApplication::activePopupWidget()) open->close();
        answerBoxes();
    }
    // The boxes the stops raised ("COMx unactivated": no port is open)
    // answered, once no menu holds them back.
    static void answerBoxes() {
        QTest::qWait(50);
        for (int k = 0; k < 10; ++k)
            if (QMessageBox* box = shownBox()) {
                box->button(QMessageBox::Ok)->click();
                processQt();
            }
    }

    LogForm& mainWindow() {
        LogForm& log = station().Log();
        log.show();
        advance(1500);
        for (int i = 0; i < EngineCount; ++i) st->s.StartModeTable(i, 0) = 0;
        return log;
    }

    // The menu that a left press at `at` on `opener` pops up.
    void popUp(QWidget* opener, QPoint at) {
        QCursor::setPos(opener->mapToGlobal(at));
        QTest::mousePress(opener, Qt::LeftButton, {}, at);
        QTest::mouseRelease(opener, Qt::LeftButton, {}, at);
        processQt();
    }

};

// The row menu's "Stop" and the trace menu's "Stop LE" under the notice.
TEST_F(MenuKeysRenderTest, EnterUnderANoticeGivesOnlyAStopMovedTo) {
    struct Case {
        const char* name;
        std::function<QWidget*(MenuKeysRenderTest&, LogForm&)> opener;
        QPoint at;  // in the opener
        QString stop;
        QStringList stops;  // the items that take a choice under the notice
        std::function<bool(const SharedState&)> stopped;
    };
    const Case cases[] = {
        {"the row menu of LE3", [](MenuKeysRenderTest& t, LogForm& l) { return t.widget(l, l.Label26[2]); },
         QPoint(8, 8), "Stop", {"Stop", "Stop All LE"}, [](const SharedState& s) { return s.StartModeTable(2, ModeStop) == 1; }},
        {"the trace menu of LE2", [](MenuKeysRenderTest& t, LogForm& l) { return t.widget(l, l.Picture13); },
         QPoint(SelectColumnWidth * 3 / 2 / 15, 20), "Stop LE", {"Stop LE"},
         [](const SharedState& s) { return s.StartModeTable(1, ModeStop) == 1; }},
    };
    for (const Case& c : cases)
        for (const bool openBefore : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (openBefore ? ", opened before the notice" : ", opened under it"));
            st.reset();
            LogForm& log = mainWindow();
            QWidget* opener = c.opener(*this, log);
            ASSERT_NE(opener, nullptr);
            if (openBefore) {
                popUp(opener, c.at);
                ASSERT_NE(openMenu(), nullptr);
                // Aimed at before the notice comes: that aim is spent by it.
                for (int k = 0; k < 20 && currentItem() != c.stop; ++k) key(Qt::Key_Down);
                ASSERT_EQ(currentItem(), c.stop);
            }
            bool noStopFromEnters = false, stayedOpen = false, stopGiven = false;
            QString currentAfterEnters;
            QStringList enabled;
            ASSERT_TRUE(whileTheNoticeStands([&](Form&) {
                if (!openBefore) popUp(opener, c.at);
                if (!openMenu()) return;
                for (QAction* a : openMenu()->actions())
                    if (a->isVisible() && !a->isSeparator() && a->isEnabled()) enabled << a->text();
                for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Return}) key(k);
                noStopFromEnters = !c.stopped(st->s);
                stayedOpen = openMenu() != nullptr;
                currentAfterEnters = currentItem();
                // Moved to (Down, back Up where the menu has a second stop),
                // it is aimed at.
                key(Qt::Key_Down);
                if (currentItem() != c.stop) key(Qt::Key_Up);
                if (currentItem() != c.stop) return;
                key(Qt::Key_Return);
                stopGiven = c.stopped(st->s);
            })) << "no transfer notice";
            EXPECT_EQ(enabled, c.stops) << "items other than the stops take a choice under the notice";
            EXPECT_TRUE(noStopFromEnters) << "Enter gave a stop nobody aimed at";
            EXPECT_TRUE(stayedOpen) << "the menu closed";
            EXPECT_EQ(currentAfterEnters, c.stop) << "the stop is shown current, waiting for a move";
            EXPECT_TRUE(stopGiven) << "the stop moved to and given with Return did not reach the station";
            answerBoxes();
            EXPECT_FALSE(ModalStack::standing());
            EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
        }
}

// The mouse aims too: the pointer moved onto the stop, Enter gives it; the
// pointer resting there when a notice comes aims at nothing until it moves.
TEST_F(MenuKeysRenderTest, TheMouseMovedOntoAStopAimsAtIt) {
    LogForm& log = mainWindow();
    QWidget* tile = widget(log, log.Label26[0]);
    ASSERT_NE(tile, nullptr);
    popUp(tile, QPoint(8, 8));
    QMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    QAction* stop = nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == "Stop") stop = a;
    ASSERT_NE(stop, nullptr);
    const QPoint onStop = menu->actionGeometry(stop).center();
    QTest::mouseMove(menu, onStop);
    processQt();
    ASSERT_EQ(currentItem(), "Stop");
    bool restingGaveNothing = false, movedGave = false;
    ASSERT_TRUE(whileTheNoticeStands([&](Form&) {
        key(Qt::Key_Return);
        restingGaveNothing = st->s.StartModeTable(0, ModeStop) != 1 && openMenu();
        QTest::mouseMove(menu, onStop + QPoint(3, 1));
        processQt();
        key(Qt::Key_Return);
        movedGave = st->s.StartModeTable(0, ModeStop) == 1;
    }));
    EXPECT_TRUE(restingGaveNothing) << "the pointer resting on \"Stop\" from before the notice aimed at it";
    EXPECT_TRUE(movedGave) << "the pointer moved on \"Stop\" and Return gave no stop";
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// A menu of stop and plain items on a window of its own, without the
// station.
class KeysForm : public Form {
public:
    KeysForm() : Form("KeysForm") {
        setCaption("Keys");
        move(1500, 750, 6000, 4500);
        mnuPop.setCaption("Pop");
        mnuPop.setVisible(false);
        mnuPop.setReachableUnderModal(true);
        const char* captions[] = {"Plain 1", "Stop 1", "Plain 2", "Stop 2", "Plain 3"};
        for (int i = 0; i < 5; ++i) {
            MenuItem& m = item(i);
            m.setCaption(captions[i]);
            m.setReachableUnderModal(i == 1 || i == 3);
            m.onClick = [this, i] { given.push_back(i); };
        }
    }
    MenuItem& item(int i) {
        MenuItem* items[] = {&mnu0, &mnu1, &mnu2, &mnu3, &mnu4};
        return *items[i];
    }
    MenuItem mnuPop{this, "mnuPop"};
    MenuItem mnu0{this, "mnu0", -1, &mnuPop};
    MenuItem mnu1{this, "mnu1", -1, &mnuPop};
    MenuItem mnu2{this, "mnu2", -1, &mnuPop};
    MenuItem mnu3{this, "mnu3", -1, &mnuPop};
    MenuItem mnu4{this, "mnu4", -1, &mnuPop};
    std::vector<int> given;  // the items given, in order
};

using MenuKeysPropertyTest = RendererFixture;

// One generated run: the menu opened, then steps; what went wrong, empty
// when the rule held throughout.
std::string runKeys(Renderer& renderer, std::uint32_t seed, bool tell) {
    KeysForm form;
    form.show();
    renderer.syncNow();
    processQt();
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<std::uint32_t>(n)); };
    std::vector<std::uint64_t> boxes;
    std::uint64_t nextBox = 0xBE000000u + seed * 64u;
    std::string failure, log;
    QCursor::setPos(renderer.windowOf(form)->mapToGlobal(QPoint(50, 40)));
    form.popupMenu(form.mnuPop);
    processQt();
    QMenu* menu = openMenu();
    if (!menu) return "the menu did not open";
    const QString aimNone = "(none)";
    QString aimed = aimNone;  // the item the user's last move landed on, since the last box
    const Qt::Key moves[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_Tab, Qt::Key_Backtab};
    const Qt::Key gives[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space};
    const Qt::Key others[] = {Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown, Qt::Key_X, Qt::Key_S};
    const int steps = 6 + pick(14);
    for (int step = 0; step < steps && openMenu() == menu && failure.empty(); ++step) {
        // Half the runs with a box from the start, most of them with one
        // coming at some moment.
        const int what = step == 0 && seed % 2 == 0 ? 0 : pick(10);
        if (what == 0) {
            ModalStack::raiseBox(++nextBox);
            boxes.push_back(nextBox);
            renderer.syncNow();
            processQt();
            aimed = aimNone;
            log += " box";
        } else if (what <= 3) {
            const Qt::Key k = moves[pick(4)];
            QTest::keyClick(menu, k);
            processQt();
            aimed = currentItem().isEmpty() ? aimNone : currentItem();
            log += " move(" + aimed.toStdString() + ")";
        } else if (what == 4) {
            // The mouse moved onto an item (a separator-free menu: item i).
            const int i = pick(5);
            QTest::mouseMove(menu, menu->actionGeometry(menu->actions().at(i)).center() + QPoint(pick(5), 0));
            processQt();
            aimed = currentItem().isEmpty() ? aimNone : currentItem();
            log += " mouse(" + aimed.toStdString() + ")";
        } else if (what <= 7) {
            const QString current = currentItem();
            QAction* a = menu->activeAction();
            const bool stopItem = a && (a->text() == "Stop 1" || a->text() == "Stop 2");
            const std::size_t before = form.given.size();
            const Qt::Key k = gives[pick(3)];
            const bool keyGives = k != Qt::Key_Space || menu->style()->styleHint(QStyle::SH_Menu_SpaceActivatesItem, nullptr, menu);
            QTest::keyClick(menu, k);
            processQt();
            const bool gaveStop = form.given.size() > before && (form.given.back() == 1 || form.given.back() == 3);
            const bool expected = keyGives && stopItem && a->isEnabled() && current == aimed;
            log += " give(" + current.toStdString() + (gaveStop ? ": stop given" : "") + ")";
            if (gaveStop != expected)
                failure = gaveStop ? "a stop given on " + current.toStdString() + ", aimed at " + aimed.toStdString()
                                   : "the stop " + current.toStdString() + " aimed at and not given";
        } else {
            QTest::keyClick(menu, others[pick(5)]);
            processQt();
            log += " other(" + currentItem().toStdString() + ")";
        }
    }
    if (tell) std::printf("seed %u:%s\n", seed, log.c_str());
    while (QWidget* open = QApplication::activePopupWidget()) open->close();
    for (std::uint64_t b : boxes) ModalStack::dropBox(b);
    renderer.syncNow();
    return failure.empty() ? failure : failure + " (" + log + ")";
}

TEST_F(MenuKeysPropertyTest, AKeyGivesAStopOnlyWhenAimedAtIt) {
    if (const char* one = std::getenv("LE_MENU_KEYS_SEED")) {
        const auto seed = static_cast<std::uint32_t>(std::strtoul(one, nullptr, 10));
        EXPECT_EQ(runKeys(*renderer, seed, true), "") << "seed " << seed;
        return;
    }
    // Seeds that once failed, then generated ones.
    std::vector<std::uint32_t> seeds{};
    for (std::uint32_t k = 0; k < 300; ++k) seeds.push_back(20261218u + k);
    int failures = 0;
    for (std::uint32_t seed : seeds) {
        const std::string failure = runKeys(*renderer, seed, false);
        if (!failure.empty() && ++failures <= 5) ADD_FAILURE() << "seed " << seed << ": " << failure;
    }
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

}  // namespace
}  // namespace le::gui
