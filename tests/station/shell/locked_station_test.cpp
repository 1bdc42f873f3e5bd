// A station locked behind its login pane (at start-up with the password
// option, and again after "Start in Mode (Password)") starts no engine and
// switches no output on: "Start All LE", its row-menu item, "QTH-Start" and a
// Start button of the start-selection window give no dialog of theirs and no
// command on any line. "Stop All LE" still stops a running engine. No window
// but the main one takes anything from the user meanwhile, whether it was
// open when the pane came or opened while it stands. After a login they all
// work again.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/form.h"
#include "operation/engine_start.h"
#include "scheduler/operation_duration_form.h"
#include "scheduler/selection_start_form.h"
#include "traces/datalog2_form.h"
#include "shell/login.h"
#include "station/operation_fixture.h"

namespace le {
namespace {

// LE1 and LE2 in use, the start-up password option and the QTH option on.
std::string settingsFile() {
    std::vector<std::string> lines(52, "0");
    lines[0] = lines[1] = "1";
    lines[22] = "1";  // password at start-up
    lines[23] = "1";  // QTH option
    lines[33] = "Quenterak";
    lines[34] = lines[35] = lines[36] = "255";
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

struct LockedStationTest : OperationTest {
    void SetUp() override {
        OperationTest::SetUp();
        ASSERT_TRUE(writeFileAtomic(programPath("Param4LogStart.ini"), settingsFile()));
        fs::create_directories(hostPath("C:\\WINDOWS\\system32"));
        // Owner-only, as the station keeps it (others' reading is named at start-up).
        ASSERT_TRUE(writeFileAtomic(hostPath(PasswordFilePath), "\"Op1\"\r\n\"Serv2\"\r\n",
                                    fs::perms::owner_read | fs::perms::owner_write));
    }
    void login(const std::string& password) {
        log().Text1.setText(password);
        log().OkStart.userClick();
        ASSERT_FALSE(log().Picture12.visible());
    }
    // "Start in Mode (Password)": the pane comes back.
    void lock() {
        log().mnuStartperatorMode.userClick();
        advance(300);
        ASSERT_TRUE(log().Picture12.visible());
    }
    // A name tile pressed with the right button: the engine is chosen, no
    // menu opens.
    void choose(int i) { log().Label26[i].userMouseDown(MouseEvent{2}); }
    bool runningWithSetpoint(int i) { return s().LEPhase[i] == 5 && s().SetpointLoaded[i] == 1; }

    // Every start entry pressed while the pane is up: nothing reaches a line.
    void pressEveryStartWhileLocked(const char* when) {
        SCOPED_TRACE(when);
        Dialogs::instance().reset();
        EXPECT_FALSE(log().StartAllLE.visible());
        EXPECT_TRUE(log().StoptAllLE.visible());
        EXPECT_FALSE(log().CommHalOperator.visible());
        const long long t0 = loop.nowMs();
        log().StartAllLE.userClick();
        log().MListeStartAllLE.userClick();
        log().CommHalOperator.userClick();
        station().SelectionStart().startButton(1).userClick();  // LE2's row is marked Normal
        advance(3000);

        EXPECT_FALSE(station().OperationDuration.loaded());
        // The start-selection window takes no click: not even a refusal.
        EXPECT_TRUE(Dialogs::instance().shown().empty());
        EXPECT_EQ(s().QthStarted, 0);
        for (int i : {0, 1}) {
            for (const Answer& a : answersFrom(i, t0)) {
                EXPECT_EQ(a.bytes[sim::SlotQthRelay], 0) << "LE" << i + 1;
                if (i == 1) {
                    EXPECT_EQ(a.bytes[sim::SlotStartStop], 0);
                    EXPECT_EQ(a.bytes[sim::SlotBankIndex], 0);  // no read request either
                }
            }
        }
        EXPECT_EQ(engineBoard(1).phase(), 0);
    }
};

// What every user action the platform knows does to a window and its
// controls (clicks, presses, moves, double clicks, typing, choosing an item,
// moving a bar, the focus, Tab, Enter, Escape, the close box), with every
// control's handlers counted instead of run.
struct Tried {
    int handlersRun = 0;
    bool moved = false;   // the window or one of its controls changed
    bool closed = false;  // the close unloaded it
};

// The COM-port window's boxes saying that its file cannot be written.
int comFileBoxes() {
    int n = 0;
    for (const ShownBox& b : Dialogs::instance().shown())
        n += b.text.find("ParamComx2.ini can't be written") != std::string::npos;
    return n;
}

Tried tryEveryUserAction(FormSlotBase& slot) {
    Form& f = slot.form();
    auto runs = std::make_shared<int>(0);
    struct Saved {
        Control* c;
        std::function<void()> click, dblClick;
        std::function<void(const MouseEvent&)> down, move, up;
        std::function<void(int&)> key;
    };
    std::vector<Saved> saved;
    for (Control* c : f.controls()) {
        saved.push_back({c, c->onClick, c->onDblClick, c->onMouseDown, c->onMouseMove, c->onMouseUp, c->onKeyPress});
        c->onClick = c->onDblClick = [runs] { ++*runs; };
        c->onMouseDown = c->onMouseMove = c->onMouseUp = [runs](const MouseEvent&) { ++*runs; };
        c->onKeyPress = [runs](int&) { ++*runs; };
    }
    const std::uint64_t before = f.revision();
    for (Control* c : std::vector<Control*>(f.controls())) {
        c->userMouseDown(MouseEvent{});
        c->userMouseMove(MouseEvent{});
        c->userMouseUp(MouseEvent{});
        c->userClick();
        c->userDblClick();
        if (auto* text = dynamic_cast<TextBox*>(c)) text->userType("7");
        if (auto* list = dynamic_cast<ListBox*>(c); list && list->listCount() > 0) {
            list->userSelect(0);
            list->userSelect(list->listCount() - 1);
        }
        if (auto* bar = dynamic_cast<ScrollBar*>(c)) {
            bar->userScroll(bar->min());
            bar->userScroll(bar->max());
        }
        f.userFocus(c);
    }
    f.userTab();
    f.userType("7\t\r\x1b");
    f.userKey(KeyEnter);
    f.userKey(KeyEscape);
    Tried t;
    t.moved = f.revision() != before;
    for (const Saved& h : saved) {
        h.c->onClick = h.click;
        h.c->onDblClick = h.dblClick;
        h.c->onMouseDown = h.down;
        h.c->onMouseMove = h.move;
        h.c->onMouseUp = h.up;
        h.c->onKeyPress = h.key;
    }
    t.handlersRun = *runs;
    f.userClose();
    t.closed = slot.peekForm() != &f;
    return t;
}

// Logged in as service, the COM-port window left open by its "can't be
// written" box, "Start in User Mode" brings the pane back: the window then
// takes no click, and LE1's port stays closed however it is used. Nor does
// any other window, loaded before or after, shown or not (the datalogger
// window shown while the pane is up among them). The pane logs in, and then
// the COM-port window opens the port.
TEST_F(LockedStationTest, NoWindowButTheMainOneTakesInputWhileThePaneIsUp) {
    errorsExpected = true;  // the COM-port window's file cannot be written
    startUp();
    addEngine(0);
    MemoryLink& line = link(1);
    login("Serv2");
    ASSERT_EQ(log().mnuStartperatorMode.caption(), "Start in User Mode");
    fs::remove(programPath("ParamComx2.ini"));
    fs::create_directories(programPath("ParamComx2.ini") / "x");
    log().ActiveDesactiveRS232.userClick();
    ConfigurationRS232Form& com = station().ConfigurationRS232();
    ASSERT_TRUE(com.visible());
    com.Command1.userClick();
    ASSERT_EQ(comFileBoxes(), 1);  // the window stays
    ASSERT_TRUE(com.visible());

    lock();
    com.Text1[0].userType("1");
    com.Check1[0].userClick();
    com.Command1.userClick();
    com.userClose();
    advance(2000);
    EXPECT_FALSE(line.stationOpen());
    EXPECT_TRUE(answersFrom(0).empty());
    ASSERT_EQ(station().ConfigurationRS232.peek(), &com);
    EXPECT_TRUE(com.visible());
    EXPECT_EQ(com.Check1[0].value(), 0);
    EXPECT_EQ(com.Text1[0].text(), "0");
    EXPECT_EQ(comFileBoxes(), 1);

    // Shown while the pane is up (the trace menu opens it no more then).
    station().Datalog2().show();
    ASSERT_TRUE(station().Datalog2().visible());
    for (FormSlotBase* slot : station().windowSlots()) {
        if (slot == &station().Log) continue;
        SCOPED_TRACE(slot->name());
        const Tried t = tryEveryUserAction(*slot);
        EXPECT_EQ(t.handlersRun, 0);
        EXPECT_FALSE(t.moved);
        EXPECT_FALSE(t.closed);
    }
    EXPECT_EQ(engineBoard(0).phase(), 0);

    // The pane itself takes the password; the COM-port window then opens
    // the port (and says again that its file cannot be written).
    login("Op1");
    com.Check1[0].userClick();
    EXPECT_EQ(com.Check1[0].value(), 1);
    com.Text1[0].setText("1");
    com.Command1.userClick();
    advance(1500);
    EXPECT_TRUE(line.stationOpen());
    EXPECT_FALSE(answersFrom(0).empty());
    EXPECT_EQ(comFileBoxes(), 2);
    // The same actions now reach the window.
    EXPECT_GT(tryEveryUserAction(station().ConfigurationRS232).handlersRun, 0);
    // The error log holds the file that cannot be written, and nothing else.
    const std::string errors = file("Errors.log");
    for (std::size_t at = 0, end; at < errors.size(); at = end + 2) {
        end = std::min(errors.find("\r\n", at), errors.size());
        EXPECT_NE(errors.substr(at, end - at).find("ParamComx2.ini: can't be written"), std::string::npos)
            << errors.substr(at, end - at);
    }
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

TEST_F(LockedStationTest, NothingStartsBehindThePaneAndStopAllStillStops) {
    startUp();
    ASSERT_TRUE(log().Picture12.visible());
    addEngine(0);
    addEngine(1);
    // At start-up, before any login.
    pressEveryStartWhileLocked("at start-up");

    // A service login: the ports opened, LE2's row marked Normal, LE1
    // started from its row and chosen.
    login("Serv2");
    connect({0, 1});
    for (int i : {1, 0}) {
        choose(i);
        log().MListeNormal.userClick();
        advance(500);  // the window writes the row's mode
    }
    station().SelectionStart().startButton(0).userClick();
    choose(0);
    for (int t = 0; t < 20 && !runningWithSetpoint(0); ++t) advance(500);
    ASSERT_TRUE(runningWithSetpoint(0));
    advance(400);
    ASSERT_TRUE(log().CommHalOperator.visible());

    lock();
    advance(400);  // the panel refresh has run
    pressEveryStartWhileLocked("after Start in Mode (Password)");

    // "Stop All LE" stays in front of the curtain and stops LE1.
    const long long stopAt = loop.nowMs();
    log().StoptAllLE.userClick();
    advance(3000);
    ASSERT_FALSE(answersFrom(0, stopAt).empty());
    EXPECT_EQ(answersFrom(0, stopAt).front().bytes[sim::SlotStartStop], 2);
    EXPECT_EQ(engineBoard(0).phase(), 0);

    // After an operator login "Start All LE" opens its dialog and starts
    // both engines, and "QTH-Start" switches the lamps on.
    login("Op1");
    ASSERT_TRUE(log().StartAllLE.visible());
    log().StartAllLE.userClick();
    advance(50);
    ASSERT_TRUE(station().OperationDuration().visible());
    station().OperationDuration().Text1.userType("1");
    station().OperationDuration().STARTLEOpDuration.userClick();
    for (int t = 0; t < 20 && !(runningWithSetpoint(0) && runningWithSetpoint(1)); ++t) advance(500);
    ASSERT_TRUE(runningWithSetpoint(0) && runningWithSetpoint(1));
    advance(400);
    ASSERT_TRUE(log().CommHalOperator.visible());
    log().CommHalOperator.userClick();
    const long long qthAt = loop.nowMs();
    advance(1500);
    for (int i : {0, 1}) {
        ASSERT_FALSE(answersFrom(i, qthAt).empty());
        EXPECT_EQ(answersFrom(i, qthAt).back().bytes[sim::SlotQthRelay], 1) << "LE" << i + 1;
    }
    EXPECT_TRUE(handlerErrors.empty());
}

// While the pane stands the trace menu changes nothing: opened then, it
// offers "Stop LE" and "Cancel" alone, the other items shown disabled; chosen
// from a menu opened before the pane came, they do nothing either. The error
// list keeps its lines, no datalogger window opens, no strip is erased or
// frozen, the screen mode, "Scroll", "Auto-Save" and "Trace SHT" stay as they
// were. "Stop LE" still stops the engine of its strip on its board.
TEST_F(LockedStationTest, TraceMenuChangesNothingBehindThePaneButStopLeStops) {
    MenuItem* popped = nullptr;
    Form::popupHook() = [&popped](Form&, MenuItem& m) { popped = &m; };
    struct HookBack {
        ~HookBack() { Form::popupHook() = nullptr; }
    } hookBack;
    startUp();
    addEngine(0);
    login("Serv2");
    connect({0});
    ASSERT_TRUE(LectParamStamp(station(), 0));
    advance(4000);
    ASSERT_EQ(engineBoard(0).phase(), 5);
    log().List4.addItem("LE1  a line the operator must find");
    log().Picture13.box(7005, 2107, 9340, 4214, ColorYellow, true);  // LE8's strip, at rest

    LogForm& l = log();
    MenuItem* const changers[] = {&l.mnuScroll,      &l.mnuAutoSaveScreen, &l.mnuFrozen,    &l.mnuTraceSHT,
                                  &l.mnuClearScreen, &l.mnuClearScreenAll, &l.mnuMultiEcran, &l.mnuMonoEcran,
                                  &l.mnuDatalogger,  &l.mnuEraseListe4};
    struct Seen {
        int listLines;
        bool scroll, autoSave, frozen, sht, multi, mono, datalogShown;
        Color le8;
        long cursor8;
        bool operator==(const Seen&) const = default;
    };
    auto seen = [&] {
        return Seen{l.List4.listCount(),          l.mnuScroll.checked(),     s().AutoSaveOn != 0,
                    s().TraceFrozen[7] != 0,      s().ShtTraceOn != 0,       l.mnuMultiEcran.checked(),
                    l.mnuMonoEcran.checked(),     station().Datalog2.peek() && station().Datalog2().visible(),
                    l.Picture13.point(8000, 3000), s().TraceCursor[7]};
    };
    const MouseEvent onLe8{1, 0, 8000, 3000};

    // Opened before the pane comes, chosen behind it.
    l.Picture13.userMouseDown(onLe8);
    ASSERT_EQ(popped, &l.mnuFonctions);
    for (MenuItem* item : changers) ASSERT_TRUE(item->enabled()) << item->caption();
    lock();
    const Seen before = seen();
    for (MenuItem* item : changers) {
        item->userClick();
        advance(400);
        EXPECT_TRUE(seen() == before) << item->caption();
    }

    // Opened behind the pane.
    popped = nullptr;
    l.Picture13.userMouseDown(onLe8);
    ASSERT_EQ(popped, &l.mnuFonctions);
    for (MenuItem* item : changers) {
        EXPECT_FALSE(item->enabled()) << item->caption();
        item->userClick();
        advance(400);
        EXPECT_TRUE(seen() == before) << item->caption();
    }
    EXPECT_TRUE(l.mnuStopLEx.enabled());
    EXPECT_TRUE(l.mnuCancel.enabled());
    EXPECT_EQ(engineBoard(0).phase(), 5);

    // "Stop LE" from LE1's strip stops LE1.
    l.Picture13.userMouseDown(MouseEvent{1, 0, 1000, 1000});
    const long long stopAt = loop.nowMs();
    l.mnuStopLEx.userClick();
    advance(3000);
    ASSERT_FALSE(answersFrom(0, stopAt).empty());
    EXPECT_EQ(answersFrom(0, stopAt).front().bytes[sim::SlotStartStop], 2);
    EXPECT_NE(engineBoard(0).phase(), 5);
    EXPECT_TRUE(l.Picture12.visible());

    // After the login the items act again.
    login("Op1");
    l.Picture13.userMouseDown(onLe8);
    for (MenuItem* item : changers) EXPECT_TRUE(item->enabled()) << item->caption();
    l.mnuEraseListe4.userClick();
    EXPECT_EQ(l.List4.listCount(), 0);
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

}  // namespace
}  // namespace le
