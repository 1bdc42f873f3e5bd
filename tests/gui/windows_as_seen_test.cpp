// What the user sees and reaches of the station's windows, on grabs of the
// real Qt widgets (offscreen): the main window's stacking after a login, the
// alarm windows' labels over their drawing, typing into the login pane, a
// modal window in front of the always-on-top ones, the title-bar boxes, the
// focus after a refused entry, a dialog wide enough for its title, the
// message boxes wide enough for theirs, the COM-port window's engine names
// level with their port and "Activated" boxes.
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPrinterInfo>
#include <QPushButton>

#include "gui/print_sink.h"
#include "operation/control_lfc_alarm_form.h"
#include "platform/printer.h"
#include "operation/halogen_form.h"
#include "service/tests_materiel_form.h"
#include "shell/software_settings_form.h"
#include "operation/shtpc_form.h"
#include "scheduler/operation_duration_form.h"
#include "service/ok_transfert_form.h"
#include "service/valeur_des_param_form.h"
#include "shell/configuration_rs232_form.h"
#include "shell/log_form.h"
#include "shell/login.h"
#include "shell/saisie_form.h"
#include "station_gui_fixture.h"

namespace le::gui {
namespace {

const QColor Curtain(192, 192, 192);  // the curtain's grey, 12632256

// The settings file: LE1 and LE2 in use, the start-up password option as given.
std::string settings(bool passwordOption) {
    std::vector<std::string> lines(52, "0");
    lines[0] = lines[1] = "1";
    lines[22] = passwordOption ? "1" : "0";
    lines[33] = "Quenterak";
    lines[34] = lines[35] = lines[36] = "255";
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

struct WindowsAsSeenTest : StationGuiFixture {
    // The station started as the program starts, with the login pane up.
    LogForm& startWithLoginPane() {
        putProgramFile("Param4LogStart.ini", settings(true));
        std::filesystem::create_directories(hostPath("C:\\WINDOWS\\system32"));
        EXPECT_TRUE(writeFileAtomic(hostPath(PasswordFilePath), "\"Op1\"\r\n\"Serv2\"\r\n"));
        LogForm& log = station().Log();
        log.show();
        advance(400);  // the pane opens at 200 ms, the focus timer 30 ms later
        return log;
    }
    // A key typed by the user: to the widget that has Qt's focus.
    void type(const QString& text) {
        for (QChar ch : text) {
            QWidget* target = QApplication::focusWidget();
            ASSERT_NE(target, nullptr) << "no widget has the focus";
            const int key = ch == u'\r'   ? int(Qt::Key_Return)
                            : ch == u'\t' ? int(Qt::Key_Tab)
                                           : int(ch.toUpper().unicode());
            const QString t = ch == u'\r' || ch == u'\t' ? QString() : QString(ch);
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, t);
            QApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, t);
            if (QApplication::focusWidget()) QApplication::sendEvent(QApplication::focusWidget(), &release);
            processQt();
        }
    }
    // The widget a click at the middle of a control lands on (the topmost
    // one there), as the user's pointer finds it.
    QWidget* hitAt(const Form& f, const Control& c) {
        QWidget* w = widget(f, c);
        if (!w) return nullptr;
        auto* client = static_cast<FormWindow*>(window(f))->client();
        return client->childAt(w->mapTo(client, w->rect().center()));
    }
    // The pixel a little off the middle of a control (the middle of the
    // trace area is a grid line).
    QColor pixelAt(const QImage& img, const Form& f, const Control& c) {
        QWidget* w = widget(f, c);
        auto* client = static_cast<FormWindow*>(window(f))->client();
        return img.pixelColor(w->mapTo(client, w->rect().center() + QPoint(w->width() / 8, w->height() / 8)));
    }
    void click(QWidget* target) {
        const QPointF at = QRectF(target->rect()).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(target, &release);
        processQt();
    }
};

// Typed keys reach the password box once the pane is up; Enter presses
// "Validation", not a button behind the curtain.
TEST_F(WindowsAsSeenTest, TypingIntoTheLoginPaneFillsThePasswordAndEnterValidates) {
    LogForm& log = startWithLoginPane();
    int starts = 0;
    log.StartAllLE.onClick = [&starts] { ++starts; };
    ASSERT_TRUE(window(log)->isVisible());
    EXPECT_TRUE(log.Picture12.visible());
    EXPECT_EQ(QApplication::focusWidget(), widget(log, log.Text1));
    type("op1");
    EXPECT_EQ(log.Text1.text(), "op1");
    EXPECT_EQ(widget<QLineEdit>(log, log.Text1)->text(), "op1");
    EXPECT_EQ(station().s.AccessMode, ServiceMode);  // nothing validated yet
    type("\r");
    EXPECT_EQ(station().s.AccessMode, OperatorMode);
    EXPECT_FALSE(log.Picture12.visible());
    EXPECT_EQ(starts, 0) << "\"Start All LE\" behind the curtain was not pressed";
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// After an operator login the curtain stays spread, behind the controls the
// operator works with: their pixels are theirs, and a click reaches them.
TEST_F(WindowsAsSeenTest, OperatorSeesAndReachesTheControlsInFrontOfTheCurtain) {
    LogForm& log = startWithLoginPane();
    type("Op1\r");
    ASSERT_EQ(station().s.AccessMode, OperatorMode);
    advance(3500);  // "Connect/Disconnect" becomes usable
    ASSERT_EQ(log.Picture10.left(), 0) << "the curtain stays spread";
    const QImage img = grabAndKeep(log, "operator-mode");

    for (const Control* c : std::initializer_list<const Control*>{&log.StartAllLE, &log.StoptAllLE,
                                                                  &log.ActiveDesactiveRS232, &log.Picture13,
                                                                  &log.Picture1, &log.VScroll1, &log.List3}) {
        ASSERT_TRUE(c->visible()) << c->fullName();
        QWidget* hit = hitAt(log, *c);
        EXPECT_TRUE(hit == widget(log, *c) || (hit && widget(log, *c)->isAncestorOf(hit))) << c->fullName();
        EXPECT_NE(pixelAt(img, log, *c), Curtain) << c->fullName();
    }
    EXPECT_EQ(pixelAt(img, log, log.Picture13), QColor(0, 0, 0)) << "the trace area";
    EXPECT_EQ(pixelAt(img, log, log.Picture1), QColor(0, 0, 0)) << "the thermometer bar";
    EXPECT_EQ(widget<QPushButton>(log, log.ActiveDesactiveRS232)->text(), "Connect/Disconnect");
    // The engine rows and the error list stay behind the curtain.
    EXPECT_EQ(pixelAt(img, log, log.List4), Curtain);
    EXPECT_EQ(hitAt(log, log.List4), widget(log, log.Picture10));
}

// While the login pane is up the station offers no start: where "Start All
// LE" stands the curtain shows and takes the click, while "Stop All LE"
// stays seen and reachable. The operator's login brings the start back.
TEST_F(WindowsAsSeenTest, LockedStationShowsStopAllButNoStartAll) {
    LogForm& log = startWithLoginPane();
    const QImage locked = grabAndKeep(log, "locked-station");
    EXPECT_EQ(pixelAt(locked, log, log.StartAllLE), Curtain);
    EXPECT_EQ(hitAt(log, log.StartAllLE), widget(log, log.Picture10));
    EXPECT_NE(pixelAt(locked, log, log.StoptAllLE), Curtain);
    EXPECT_EQ(hitAt(log, log.StoptAllLE), widget(log, log.StoptAllLE));
    EXPECT_EQ(widget<QPushButton>(log, log.StoptAllLE)->text(), "Stop All LE");

    type("Op1\r");
    ASSERT_EQ(station().s.AccessMode, OperatorMode);
    const QImage open = grabAndKeep(log, "after-operator-login");
    EXPECT_NE(pixelAt(open, log, log.StartAllLE), Curtain);
    EXPECT_EQ(hitAt(log, log.StartAllLE), widget(log, log.StartAllLE));
    EXPECT_EQ(widget<QPushButton>(log, log.StartAllLE)->text(), "Start All LE");
    EXPECT_TRUE(handlerErrors.empty());
}

// Logged in as service with the COM-port window open, "Start in User Mode"
// brings the pane back: the COM-port window stays on the screen as it was,
// pixel for pixel, but the pointer finds a cover over it, so a click on its
// "Activated" box and on "OK" leaves the box and its file as they were, the
// keys typed at it go nowhere and its close box does not close it. The
// start-selection window, opened while the pane is up, offers no menu. The
// pane takes the password, and then the same click ticks the box.
TEST_F(WindowsAsSeenTest, NoOtherWindowTakesInputWhileThePaneIsUp) {
    LogForm& log = startWithLoginPane();
    type("Serv2\r");
    ASSERT_EQ(station().s.AccessMode, ServiceMode);
    advance(3500);  // "Connect/Disconnect" becomes usable
    click(widget(log, log.ActiveDesactiveRS232));
    ConfigurationRS232Form& com = station().ConfigurationRS232();
    ASSERT_TRUE(com.visible());
    advance(100);
    const QImage before = grabAndKeep(com, "com-window-before-lock");
    const std::optional<std::string> file = readFileBytes(hostPath("C:\\Station\\ParamComx2.ini"));

    log.mnuStartperatorMode.userClick();  // "Start in User Mode"
    advance(300);
    ASSERT_TRUE(log.Picture12.visible());
    const QImage locked = grabAndKeep(com, "com-window-locked");
    EXPECT_EQ(locked, before) << "the window looks as it did";
    QWidget* hit = hitAt(com, com.Check1[0]);
    ASSERT_NE(hit, nullptr);
    EXPECT_NE(hit, widget(com, com.Check1[0]));
    click(hit);
    click(hitAt(com, com.Command1));
    QWidget* keys = window(com)->focusWidget();
    ASSERT_NE(keys, nullptr);
    for (int key : {int(Qt::Key_5), int(Qt::Key_Tab), int(Qt::Key_Space), int(Qt::Key_Return)}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_5 ? QStringLiteral("5") : QString());
        QApplication::sendEvent(window(com)->focusWidget(), &press);
    }
    QCloseEvent close;
    QApplication::sendEvent(window(com), &close);
    advance(300);
    ASSERT_EQ(station().ConfigurationRS232.peek(), &com);
    EXPECT_TRUE(window(com)->isVisible());
    EXPECT_EQ(com.Check1[0].value(), 0);
    EXPECT_EQ(readFileBytes(hostPath("C:\\Station\\ParamComx2.ini")), file);
    EXPECT_EQ(grabAndKeep(com, "com-window-clicked-while-locked"), before);

    markRow(0, 0);  // the start-selection window opens while the pane is up
    advance(100);
    auto* selection = static_cast<FormWindow*>(window(station().SelectionStart()));
    ASSERT_TRUE(selection && selection->isVisible());
    EXPECT_TRUE(selection->menuBar()->isVisible());
    EXPECT_FALSE(selection->menuBar()->isEnabled());
    EXPECT_NE(hitAt(station().SelectionStart(), station().SelectionStart().startButton(0)),
              widget(station().SelectionStart(), station().SelectionStart().startButton(0)));

    QApplication::setActiveWindow(window(log));
    widget(log, log.Text1)->setFocus();
    type("Serv2\r");
    ASSERT_FALSE(log.Picture12.visible());
    advance(100);
    EXPECT_TRUE(selection->menuBar()->isEnabled());
    ASSERT_EQ(hitAt(com, com.Check1[0]), widget(com, com.Check1[0]));
    click(hitAt(com, com.Check1[0]));
    EXPECT_EQ(com.Check1[0].value(), 1);
    EXPECT_NE(grabAndKeep(com, "com-window-after-login"), before);
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// After a login the main window is narrower than at start-up (12800 twips):
// on the grab, everything it shows still lies inside it, the power panel
// ("Single LE", "Set All LE", the read-out, the slider) and the COM list
// whole. The curtain, spread or parked, is the one exception.
void expectAllInside(WindowsAsSeenTest& t, LogForm& log, const char* grab) {
    t.advance(3500);  // "Connect/Disconnect" becomes usable
    EXPECT_EQ(log.width(), LogForm::LoggedInWidth);
    auto* client = static_cast<FormWindow*>(t.window(log))->client();
    const QImage img = t.grabAndKeep(log, grab);
    EXPECT_EQ(img.width(), LogForm::LoggedInWidth / 15);
    for (const Control* c : log.controls()) {
        if (!c->visibleOnWindow() || c == &log.Picture10) continue;
        const QWidget* w = t.widget(log, *c);
        if (!w) continue;  // a menu item
        const QRect r(w->mapTo(client, QPoint(0, 0)), w->size());
        EXPECT_TRUE(img.rect().contains(r)) << c->fullName() << " reaches x " << r.right() << " of "
                                            << img.width();
    }
    for (const Control* c : std::initializer_list<const Control*>{&log.VScroll1, &log.Label3, &log.PWIndividuel,
                                                                  &log.CopiePWSlider, &log.List3})
        EXPECT_TRUE(c->visibleOnWindow()) << c->fullName();
}

TEST_F(WindowsAsSeenTest, AfterAnOperatorLoginThePowerPanelAndTheComListAreWhole) {
    LogForm& log = startWithLoginPane();
    type("Op1\r");
    ASSERT_EQ(station().s.AccessMode, OperatorMode);
    expectAllInside(*this, log, "operator-login");
}

TEST_F(WindowsAsSeenTest, AfterAServiceLoginThePowerPanelAndTheComListAreWhole) {
    LogForm& log = startWithLoginPane();
    type("Serv2\r");
    ASSERT_EQ(station().s.AccessMode, ServiceMode);
    expectAllInside(*this, log, "service-login");
    // With the curtain away the panel's frame is drawn: its right line stands
    // inside the window.
    const QImage img = grabClient(log);
    const QColor line = img.pixelColor(LogForm::RightEdge / 15, 5000 / 15);
    EXPECT_LT(line.red() + line.green() + line.blue(), 200) << "the power panel's right edge";
}

// The QTH alarm window: the channel numbers 0 to 3 stand below the frame's
// caption "  Channel  (AD1-X) " and leave it whole: the caption's band looks
// the same with and without them and their boxes.
TEST_F(WindowsAsSeenTest, QthWindowChannelNumbersLeaveTheFrameCaptionWhole) {
    station().Log();
    advance(1500);
    HalogenForm& w = station().Halogen();
    w.show();
    advance(0);
    auto* client = static_cast<FormWindow*>(window(w))->client();
    const QImage with = grabAndKeep(w, "qth-window");
    QWidget* frame = widget(w, w.Frame1);
    ASSERT_NE(frame, nullptr);
    const QRect band(frame->mapTo(client, QPoint(0, 0)), QSize(frame->width(), frame->fontMetrics().height()));
    for (int k = 0; k < 4; ++k) {
        for (const Control* c : std::initializer_list<const Control*>{&w.Label1[k], &w.Check1[k]}) {
            const QWidget* cw = widget(w, *c);
            ASSERT_NE(cw, nullptr);
            EXPECT_TRUE(cw->isVisible()) << c->fullName();
            EXPECT_FALSE(QRect(cw->mapTo(client, QPoint(0, 0)), cw->size()).intersects(band)) << c->fullName();
        }
        w.Label1[k].setVisible(false);
        w.Check1[k].setVisible(false);
    }
    advance(0);
    EXPECT_EQ(grabClient(w).copy(band), with.copy(band)) << "the caption's band holds the caption alone";
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// The SHT alarm window draws its scale on its own surface: the labels stand
// over the drawing and "Alarm  (Reset)" takes a click.
TEST_F(WindowsAsSeenTest, ShtWindowLabelsAreSeenAndClickable) {
    station().Log();
    advance(1500);
    SHTPCForm& w = station().SHTPC();
    w.show();
    advance(300);  // monitor ticks draw the reference line
    ASSERT_TRUE(w.hasDrawing());
    w.Picture5.setVisible(true);
    advance(0);
    const QImage img = grabAndKeep(w, "sht-window");
    for (const Label* l : {&w.Label4, &w.Label1, &w.Label3}) {
        EXPECT_EQ(hitAt(w, *l), widget(w, *l)) << l->caption();
        // Its caption shows: dark text pixels within the label.
        QWidget* lw = widget(w, *l);
        const QRect r(lw->mapTo(static_cast<FormWindow*>(window(w))->client(), QPoint(0, 0)), lw->size());
        int dark = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) dark += img.pixelColor(x, y).lightness() < 80;
        EXPECT_GT(dark, 10) << l->caption();
    }
    // The reference line, dotted dark blue, is drawn on the window itself.
    const int y = (6440 - 18 * w.VScroll1[0].value()) / 15;
    bool blue = false;
    for (int x = 32; x < 200; ++x) blue = blue || img.pixelColor(x, y) == QColor(0, 0, 128);
    EXPECT_TRUE(blue) << "reference line at y " << y;

    click(widget(w, w.Label1));
    EXPECT_FALSE(w.Picture5.visible()) << "a click on \"Alarm  (Reset)\" hides the icon";
}

// The LFC alarm window: the labels take their clicks; the Min and Max
// limits read as their scroll bars stand from the first showing (the
// created file holds 130 and 30, 130 being the bars' design value), and
// their dotted lines lie in front of the two frames they cross, over the
// level bars and the scroll bars, which still take the clicks there.
TEST_F(WindowsAsSeenTest, LfcWindowShowsItsLimitsInFrontOfTheFrames) {
    station().Log();
    advance(1500);
    ControlLfcAlarmForm& w = station().ControlLfcAlarm();
    for (int i = 0; i < 6; ++i) station().SoftwareSettings().Check1[i].setValue(1);
    station().s.LEPhase[0] = 5;
    station().s.LfcValue[0] = 200;  // a bar that reaches over both lines
    w.show();
    advance(500);
    const QImage img = grabAndKeep(w, "lfc-window");
    for (const Label* l : {&w.Label1, &w.Label2}) EXPECT_EQ(hitAt(w, *l), widget(w, *l)) << l->caption();
    EXPECT_EQ(widget<QLabel>(w, w.Label2)->text(), "LE Active : 1");
    EXPECT_EQ(widget<QLabel>(w, w.Label3[0])->text(), "130") << "Min";
    EXPECT_EQ(widget<QLabel>(w, w.Label3[1])->text(), "30") << "Max";

    auto* client = static_cast<FormWindow*>(window(w))->client();
    const QColor blue(0, 0, 128);
    for (const auto& [name, limit] : {std::pair{"Min", 130}, {"Max", 30}}) {
        const int y = (7640 - 18 * limit) / 15;
        for (const Control* over : std::initializer_list<const Control*>{&w.Frame1, &w.Frame2, &w.Picture3[0]}) {
            QWidget* ow = widget(w, *over);
            ASSERT_NE(ow, nullptr);
            const QRect r(ow->mapTo(client, QPoint(0, 0)), ow->size());
            if (y < r.top() || y > r.bottom()) continue;
            int dots = 0;
            for (int x = std::max(r.left(), 480 / 15); x <= std::min(r.right(), 6000 / 15); ++x)
                dots += img.pixelColor(x, y) == blue;
            EXPECT_GT(dots, 0) << name << " line over " << over->fullName() << " at y " << y;
        }
    }
    // Where the Min line crosses the Min scroll bar, a click reaches the bar.
    QWidget* bar = widget(w, w.VScroll1[0]);
    ASSERT_NE(bar, nullptr);
    const QPoint onLine(bar->mapTo(client, QPoint(bar->width() / 2, 0)).x(), (7640 - 18 * 130) / 15);
    QWidget* hit = client->childAt(onLine);
    EXPECT_TRUE(hit == bar || (hit && bar->isAncestorOf(hit))) << "the scroll bar under the line";
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// "LE Power" reads the slider (the selected engine's setpoint, LE1's at
// start-up) times 10 from the start, whatever the setpoint file holds.
TEST_F(WindowsAsSeenTest, PowerReadOutShowsTheSetpointFromTheStart) {
    struct Case {
        const char* file;  // nullptr: no file, created with 50 for every engine
        const char* shown;
    };
    for (const Case& c : {Case{nullptr, "500"}, Case{"50\r\n50\r\n50\r\n50\r\n50\r\n50\r\n50\r\n50\r\n", "500"},
                          Case{"80\r\n60\r\n50\r\n50\r\n50\r\n50\r\n50\r\n50\r\n", "800"}}) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        st.reset();
        std::filesystem::remove(hostPath("C:\\Station\\ConsignePW2.ini"));
        if (c.file) putProgramFile("ConsignePW2.ini", c.file);
        LogForm& log = station().Log();
        log.show();
        advance(1500);
        EXPECT_EQ(widget<QLabel>(log, log.Label3)->text().toStdString(), c.shown);
    }
    grabAndKeep(station().Log(), "power-read-out");
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// The transfer notice is modal: it opens as the active window, kept in
// front of every window, the always-on-top read-settings window included,
// and the other windows take no input meanwhile.
TEST_F(WindowsAsSeenTest, ModalNoticeOpensInFrontOfAlwaysOnTopWindows) {
    station().Log();
    advance(1500);
    ValeurDesParamForm& read = station().ValeurDesParam();
    read.show();
    advance(100);
    ASSERT_TRUE(read.alwaysOnTop());
    ASSERT_TRUE(window(read)->windowFlags() & Qt::WindowStaysOnTopHint);

    bool seen = false;
    Form::hooks().modal = [&](Form& f) {
        if (f.name() != "OKTransfert") return;
        renderer->syncNow();
        processQt();
        QWidget* notice = window(f);
        ASSERT_NE(notice, nullptr);
        seen = true;
        EXPECT_TRUE(notice->isVisible());
        EXPECT_TRUE(notice->windowFlags() & Qt::WindowStaysOnTopHint) << "in front of the always-on-top ones";
        // It holds the other windows' input by the platform's rule, the
        // stops excepted, not by Qt's own modality.
        EXPECT_EQ(notice->windowModality(), Qt::NonModal);
        EXPECT_TRUE(read.heldByModal());
        EXPECT_TRUE(station().Log().heldByModal());
        EXPECT_EQ(QApplication::activeWindow(), notice);
    };
    station().s.NoticeText = "Backup completed successfully ! ";
    station().Log().Timer44.setEnabled(true);
    advance(2500);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(station().OKTransfert.loaded()) << "the notice closes by itself";
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// The border style and the control box decide the title-bar boxes.
TEST_F(WindowsAsSeenTest, TitleBarBoxesFollowTheDesign) {
    station().Log().show();
    advance(1500);
    auto flagsOf = [&](Form& f) {
        f.show();
        advance(0);
        return window(f)->windowFlags();
    };
    const Qt::WindowFlags log = flagsOf(station().Log());
    EXPECT_TRUE(log & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(log & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(log & Qt::WindowMaximizeButtonHint);
    const Qt::WindowFlags settings = flagsOf(station().SoftwareSettings());  // fixed dialog
    EXPECT_TRUE(settings & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(settings & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    const Qt::WindowFlags sht = flagsOf(station().SHTPC());  // no control box
    EXPECT_FALSE(sht & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(sht & Qt::WindowStaysOnTopHint);
}

// The alarm windows open centred on the screen, not at its corner.
TEST_F(WindowsAsSeenTest, CentredWindowsOpenCentred) {
    station().Log();
    advance(1500);
    for (Form* f : std::initializer_list<Form*>{&station().SHTPC(), &station().Halogen(),
                                                &station().ControlLfcAlarm(), &station().TestsMateriel()}) {
        f->show();
        advance(0);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QPoint centre = window(*f)->geometry().center();
        EXPECT_NEAR(centre.x(), screen.center().x(), 2) << f->name();
        EXPECT_NEAR(centre.y(), screen.center().y(), 2) << f->name();
        f->hide();
    }
}

// The hours of a timed start that are refused (an empty box by Enter in it,
// a letter by Enter on START): after the warning the dialog is still up, and
// the typing goes back into the hours box, where it replaces the refused
// text.
TEST_F(WindowsAsSeenTest, RefusedHoursLeaveTheDialogUpWithTheFocusInTheBox) {
    LogForm& log = station().Log();
    log.show();
    advance(1500);
    click(widget(log, log.StartAllLE));
    advance(100);  // the dialog's one-shot after its load
    OperationDurationForm& d = station().OperationDuration();
    QWidget* box = widget(d, d.Text1);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(window(d)->isVisible());
    if (QApplication::focusWidget() != box) click(box);

    // The warning answered as the user does. Whichever window the window
    // manager then activates, the dialog takes the activation back, with
    // the focus in its box.
    QStringList warnings;
    auto answerTheWarning = [&] {
        QTimer::singleShot(0, [&] {
            if (QMessageBox* mb = shownBox()) {
                warnings << mb->text();
                mb->button(QMessageBox::Ok)->click();
                window(log)->activateWindow();  // as the window manager may do
                processQt();
            }
        });
    };
    auto backToTheDialog = [&] {
        advance(0);
        processQt();
        return station().OperationDuration.loaded();
    };
    const QString refusal = "Operation duration: the hours must be a whole number from 1 to 9999 ";
    answerTheWarning();
    type("\r");
    ASSERT_TRUE(backToTheDialog()) << "the dialog stays up";
    EXPECT_EQ(warnings, QStringList{refusal});
    EXPECT_EQ(QApplication::activeWindow(), window(d));
    EXPECT_EQ(QApplication::focusWidget(), box) << "after Enter in the box";

    type("x\t");  // the focus on START
    ASSERT_EQ(QApplication::focusWidget(), widget(d, d.STARTLEOpDuration));
    answerTheWarning();
    type("\r");
    ASSERT_TRUE(backToTheDialog()) << "the dialog stays up";
    EXPECT_EQ(warnings, (QStringList{refusal, refusal}));
    EXPECT_EQ(QApplication::activeWindow(), window(d));
    EXPECT_EQ(QApplication::focusWidget(), box) << "after START pressed";

    EXPECT_TRUE(window(d)->isVisible());
    EXPECT_TRUE(widget<QPushButton>(d, d.STARTLEOpDuration)->isEnabled());
    // The refused text is selected in the box: what is typed replaces it.
    EXPECT_EQ(widget<QLineEdit>(d, d.Text1)->selectedText(), "x");
    type("2");
    EXPECT_EQ(d.Text1.text(), "2");
    EXPECT_EQ(widget<QLineEdit>(d, d.Text1)->text(), "2");
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// Without a printer a printout goes into a PDF file: the error list says
// which.
TEST_F(WindowsAsSeenTest, PrintIntoAFileNamesTheFile) {
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a printer is set up on this machine";
    LogForm& log = station().Log();
    advance(1500);
    installPrintSink();
    const int before = log.List4.listCount();
    printer().print("  08:00:00    14/12/2026    000    Start");
    printer().endDoc();
    printer().reset();
    ASSERT_EQ(log.List4.listCount(), before + 1);
    const std::string line = log.List4.list(before);
    const std::string prefix = "Printed into the file ";
    ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
    const std::filesystem::path file = line.substr(prefix.size());
    EXPECT_EQ(file.extension(), ".pdf");
    EXPECT_TRUE(std::filesystem::exists(file)) << file;
}

// The timed-operation dialog is wide enough for its title in a window
// manager's title bar (a small bold sans, beside a window icon and two or
// three boxes, about 90 pixels in all), and its controls keep the middle of
// the wider window.
TEST_F(WindowsAsSeenTest, OperationDurationIsWideEnoughForItsTitle) {
    LogForm& log = station().Log();
    log.show();
    advance(1500);
    click(widget(log, log.StartAllLE));
    advance(100);
    OperationDurationForm& d = station().OperationDuration();
    QWidget* w = window(d);
    ASSERT_TRUE(w && w->isVisible());
    QFont titleFont(QStringLiteral("Sans"));
    titleFont.setPointSize(8);
    titleFont.setBold(true);
    const int title = QFontMetrics(titleFont).horizontalAdvance(w->windowTitle());
    EXPECT_GE(w->width(), title + 90) << "title " << title << " px";

    const QImage img = grabClient(d);
    auto* client = static_cast<FormWindow*>(w)->client();
    const QRect start(widget(d, d.STARTLEOpDuration)->mapTo(client, QPoint(0, 0)),
                      widget(d, d.STARTLEOpDuration)->size());
    const QRect cancel(widget(d, d.CANCELLEOpDuration)->mapTo(client, QPoint(0, 0)),
                       widget(d, d.CANCELLEOpDuration)->size());
    EXPECT_TRUE(img.rect().contains(start.united(cancel)));
    // As designed, the right margin a little wider than the left.
    EXPECT_NEAR(start.left(), img.width() - 1 - cancel.right(), 8) << "the buttons keep the middle";
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}


// Every message box is wide enough for its title in a window manager's title
// bar (as the timed-operation dialog above), however short its text: the
// station's titles over the shortest texts they stand over, and a box
// without a title of its own (the program's name).
TEST_F(WindowsAsSeenTest, MessageBoxesAreWideEnoughForTheirTitles) {
    station().Log().show();
    advance(1500);
    struct Case {
        const char* text;
        int flags;
        const char* title;
    };
    const Case cases[] = {
        {"COMx unactivated", BoxExclamation, " Warning!"},
        {"Port numbers 1 to 14 (max) ", BoxCritical, " Warning! "},
        {"No", BoxOkOnly, " Warning ! "},
        {"No", BoxOkOnly, " Warning"},
        {"No", BoxOkOnly, "  Warning"},
        {"No", BoxYesNo + BoxQuestion, " Warning!"},
        {"No", BoxExclamation, ""},
    };
    QFont titleFont(QStringLiteral("Sans"));
    titleFont.setPointSize(8);
    titleFont.setBold(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " under \"" + c.title + "\"");
        QMessageBox* seen = nullptr;
        int width = 0, needed = 0;
        auto look = [&] {
            seen = shownBox();
            if (!seen) return;
            width = seen->width();
            needed = QFontMetrics(titleFont).horizontalAdvance(seen->windowTitle()) + 90;
            seen->button(seen->buttons().first() == seen->button(QMessageBox::Ok) ? QMessageBox::Ok
                                                                                   : QMessageBox::Yes)
                ->click();
        };
        if ((c.flags & 7) == BoxOkOnly)
            MsgBox(c.text, c.flags, c.title);
        else
            Ask(c.text, c.flags, c.title, [](int) {});
        processQt();
        look();
        ASSERT_NE(seen, nullptr) << "the box was not on the screen";
        EXPECT_GE(width, needed) << "the title needs " << needed << " px";
        processQt();
    }
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// The COM-port window's rows: "LE-1" to "LE-8" stand level with their port
// box's number and their "Activated" box's caption, and their grey label in
// the middle of the row, as the boxes are.
TEST_F(WindowsAsSeenTest, ComPortRowsHaveTheirEngineNameLevelWithTheirBoxes) {
    station().Log().show();
    advance(1500);
    ConfigurationRS232Form& com = station().ConfigurationRS232();
    for (int i = 0; i < 8; ++i) com.Text1[i].setText(std::to_string(i + 1));
    com.show();
    advance(100);
    const QImage img = grabAndKeep(com, "com-port-window");
    auto* client = static_cast<FormWindow*>(window(com))->client();
    auto rectOf = [&](const Control& c) {
        QWidget* w = widget(com, c);
        return w ? QRect(w->mapTo(client, QPoint(0, 0)), w->size()) : QRect();
    };
    // The middle of the dark pixels (text) inside a rectangle, from its top.
    auto inkMiddle = [&](const QRect& r) {
        int sum = 0, n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (img.pixelColor(x, y).lightness() < 90) {
                    sum += y;
                    ++n;
                }
        return n ? static_cast<double>(sum) / n : -1.0;
    };
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE("LE-" + std::to_string(i + 1));
        const QRect name = rectOf(com.rowLabel(i)), port = rectOf(com.Text1[i]), box = rectOf(com.Check1[i]);
        ASSERT_TRUE(name.isValid() && port.isValid() && box.isValid());
        const double nameInk = inkMiddle(name);
        const double portInk = inkMiddle(port.adjusted(4, 3, -4, -3));  // the number, not the box's frame
        const double boxInk = inkMiddle(box.adjusted(box.height() + 2, 0, 0, 0));  // the caption, not the box
        ASSERT_GT(nameInk, 0) << "no engine name drawn";
        EXPECT_NEAR(nameInk, portInk, 1.5) << "the name is not level with the port number";
        EXPECT_NEAR(nameInk, boxInk, 1.5) << "the name is not level with \"Activated\"";
        EXPECT_NEAR(name.center().y(), port.center().y(), 1) << "the grey label is not in the middle of the row";
    }
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

}  // namespace
}  // namespace le::gui
