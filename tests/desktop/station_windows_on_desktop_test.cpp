// The station's own windows under a real window manager (an X server of the
// test's own with openbox, real X input through xdotool): the timed-operation
// dialog's title shows whole in openbox's title bar, as do the message
// boxes' over their shortest texts ("COMx unactivated"); the start-selection
// window reopened from a stored position far off lies wholly on the screen,
// frame included; choosing a list mode while it stands behind the main window
// brings it forward and makes it the active window, as does its first
// opening from the row menu; moved by the user, it opens again where it was
// put; "DRAVO Parameters" opened over "Read LE Settings" (kept on top) comes
// in front of it; the login pane brought back comes over an always-on-top
// window, which then takes no real click until the login. Screenshots are
// kept where LE_STATION_KEEP_SHOTS names a folder. Fails where Xvfb,
// openbox or xdotool is missing (skipped with LE_SKIP_DESKTOP_TESTS=1).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "platform/form.h"
#include "platform/screen.h"
#include "scheduler/operation_duration_form.h"
#include "scheduler/selection_start_form.h"
#include "service/dravo_parameters_form.h"
#include "service/valeur_des_param_form.h"
#include "common/warning_box.h"
#include "gui/form_window.h"
#include "shell/boite_dialogue_form.h"
#include "shell/configuration_rs232_form.h"
#include "shell/log_form.h"
#include "shell/login.h"
#include "shell/software_settings_form.h"
#include "station_on_desktop.h"
#include "traces/datalog2_form.h"

namespace le::gui {
namespace {

// A window of the same kind as the timed-operation dialog (a fixed dialog
// without a control box) under the same title, wide enough for any title.
class WideDialog : public Form {
public:
    explicit WideDialog(const std::string& title) : Form("WideDialog") {
        setCaption(title);
        setBorderStyle(3);
        setControlBox(false);
        move(1500, 9000, 900 * 15, 1890);
    }
};

struct StationWindowsOnDesktopTest : StationOnDesktop {
    // The frame of a shown window once the window manager manages it.
    static std::optional<QRect> managedFrame(QWidget* window) {
        std::optional<QRect> frame;
        DesktopSession::waitFor([&] { return (frame = DesktopSession::frameOf(window)).has_value(); });
        return frame;
    }

    // The ink of a title in a title bar: the pixels of the label's band that
    // differ from their row's colour at the band's left end (the title is
    // centred, the bar's shading runs from top to bottom). Left and right
    // leave out the window icon and the boxes.
    struct Ink {
        int left = -1, right = -1, pixels = 0;
        int width() const { return left < 0 ? 0 : right - left + 1; }
    };
    static Ink titleInk(const QImage& shot, const QRect& frame, int titleHeight) {
        Ink ink;
        const int x0 = frame.left() + 26, x1 = frame.right() - 60;
        for (int y = frame.top() + 3; y < frame.top() + titleHeight - 3; ++y) {
            const QColor bg = shot.pixelColor(x0, y);
            for (int x = x0; x <= x1; ++x) {
                const QColor c = shot.pixelColor(x, y);
                const int d = std::abs(c.red() - bg.red()) + std::abs(c.green() - bg.green()) +
                              std::abs(c.blue() - bg.blue());
                if (d < 90) continue;
                ++ink.pixels;
                ink.left = ink.left < 0 ? x : std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
            }
        }
        return ink;
    }

    // The title bar of a window as it is drawn while the window is active.
    Ink activeTitleInk(QWidget* window, const std::string& shotName) {
        const xcb_window_t id = idOf(window);
        EXPECT_TRUE(DesktopSession::xdotool({"windowactivate", "--sync", std::to_string(id)}));
        DesktopSession::waitFor([id] { return DesktopSession::activeWindow() == id; });
        DesktopSession::waitFor([] { return false; }, 300);  // the title bar repainted
        const std::optional<QRect> frame = managedFrame(window);
        const std::vector<std::uint32_t> e = DesktopSession::property(id, "_NET_FRAME_EXTENTS");
        if (!frame || e.size() != 4) return {};
        const QImage shot = screenShot();
        keepShot(shot, shotName);
        return titleInk(shot, *frame, static_cast<int>(e[2]));
    }

    LogForm& startStation() {
        LogForm& log = station().Log();
        log.show();
        advance(1500);
        for (int i = 0; i < 8; ++i) st->SoftwareSettings().Check1[i].setValue(1);  // engines in use
        advance(1000);
        return log;
    }

    // The frame of a shown window once openbox manages it and the
    // renderer's watch over its placement is over.
    static std::optional<QRect> settledFrame(QWidget* window) {
        if (!managedFrame(window)) return std::nullopt;
        DesktopSession::waitFor([] { return false; }, 1200);
        return DesktopSession::frameOf(window);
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

// "Start All LE" opens the timed-operation dialog: openbox draws its title
// whole, as it draws the same title on a dialog wide enough for any title.
TEST_F(StationWindowsOnDesktopTest, OperationDurationTitleShowsWhole) {
    LogForm& log = startStation();
    log.StartAllLE.userClick();
    advance(100);
    OperationDurationForm& d = st->OperationDuration();
    ASSERT_TRUE(d.visible());
    WideDialog wide(d.caption());
    wide.show();
    advance(50);
    ASSERT_TRUE(managedFrame(window(d)));
    ASSERT_TRUE(managedFrame(window(wide)));

    const Ink whole = activeTitleInk(window(wide), "title-wide-dialog.png");
    const Ink shown = activeTitleInk(window(d), "operation-duration-title.png");
    ASSERT_GT(whole.pixels, 50) << "no title found on the wide dialog";
    EXPECT_NEAR(shown.width(), whole.width(), 1) << "the title is cut";
    EXPECT_NEAR(shown.pixels, whole.pixels, whole.pixels / 25) << "the title is cut";
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// A message box shows its title whole in openbox's title bar, as a dialog
// wide enough for any title shows it: "COMx unactivated" (the row menu's
// "Stop" on an engine whose port is closed) under " Warning!", and the other
// titles of the station's boxes over a short text.
TEST_F(StationWindowsOnDesktopTest, MessageBoxTitlesShowWhole) {
    LogForm& log = startStation();
    struct Case {
        const char* title;
        std::function<void()> raise;
    };
    const Case cases[] = {
        {" Warning!", [&] { chooseMode(log, 0, log.MListeStop); }},
        {" Warning! ", [] { MsgBox("Port numbers 1 to 14 (max) ", BoxCritical, " Warning! "); }},
        {" Warning ! ", [] { MsgBox("No", BoxExclamation, " Warning ! "); }},
        {"  Warning", [] { MsgBox("No", BoxExclamation, "  Warning"); }},
    };
    std::vector<std::unique_ptr<WideDialog>> wides;  // kept to the end, as the windows of a test are
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.title + "\"");
        c.raise();
        advance(50);
        QMessageBox* box = shownBox();
        ASSERT_NE(box, nullptr) << "no box";
        ASSERT_EQ(box->windowTitle(), QString(c.title));
        WideDialog& wide = *wides.emplace_back(std::make_unique<WideDialog>(c.title));
        wide.show();
        advance(50);
        ASSERT_TRUE(managedFrame(box));
        ASSERT_TRUE(managedFrame(window(wide)));
        const std::string name = QString(c.title).simplified().remove(' ').remove('!').toLower().toStdString();
        const Ink whole = activeTitleInk(window(wide), "box-title-wide-" + name + ".png");
        const Ink shown = activeTitleInk(box, "box-title-" + name + ".png");
        ASSERT_GT(whole.pixels, 30) << "no title found on the wide dialog";
        // Cut, the title is narrower ("W...ng!" for " Warning!").
        EXPECT_NEAR(shown.width(), whole.width(), 1) << "the title is cut";
        EXPECT_GT(shown.pixels, whole.pixels / 2) << "no title found on the box";
        wide.hide();
        box->button(QMessageBox::Ok)->click();
        advance(50);
    }
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// A position stored far below and right of the screen: the window opens with
// its whole frame (title bar, borders) on the screen, at its bottom right.
TEST_F(StationWindowsOnDesktopTest, StartSelectionFromAFarStoredPositionLiesOnTheScreen) {
    putProgramFile("AdressesFenetresStart.ini", " 90000 \r\n 90000 \r\n\r\n\r\n\r\n\r\n");
    LogForm& log = startStation();
    chooseMode(log, 2, log.MListeNormal);
    SelectionStartForm& w = st->SelectionStart();
    ASSERT_TRUE(w.visible());
    // The first frame seen gives the window's frame size; the next opening
    // goes by it (as every opening after the main window has shown does).
    ASSERT_TRUE(managedFrame(window(w)));
    DesktopSession::waitFor([] { return false; }, 1200);  // the placement watch is over
    w.userClose();
    advance(100);
    chooseMode(log, 2, log.MListeNormal);
    ASSERT_TRUE(w.visible());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    std::optional<QRect> frame;
    DesktopSession::waitFor(
        [&] {
            frame = DesktopSession::frameOf(window(w));
            return frame && frame->bottom() >= screen.bottom() - Screen::NominalFrameHeight / 15;
        },
        3000);
    ASSERT_TRUE(frame);
    DesktopSession::waitFor([] { return false; }, 300);  // painted
    const QImage shot = screenShot();
    keepShot(shot, "start-selection-from-far-position.png");
    EXPECT_TRUE(screen.contains(*frame)) << "frame " << frame->x() << "," << frame->y() << " " << frame->width()
                                         << "x" << frame->height();
    // Near the edges: within the nominal frame's room (taken until the
    // renderer has seen a real frame, never smaller than openbox's).
    EXPECT_GE(frame->bottom(), screen.bottom() - Screen::NominalFrameHeight / 15) << "at the bottom of the screen";
    EXPECT_GE(frame->right(), screen.right() - Screen::NominalFrameWidth / 15) << "at the right of the screen";
    // The bottom border of the frame is drawn, not the desktop's black.
    EXPECT_NE(shot.pixelColor(frame->center().x(), frame->bottom()), QColor(0, 0, 0));
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// The start-selection window open, then the main window clicked (real X
// input) so that it covers it; "asymmetric" chosen in the row menu with the
// mouse brings the window forward, active, each time.
TEST_F(StationWindowsOnDesktopTest, ChoosingAsymmetricBringsTheSelectionWindowForward) {
    LogForm& log = startStation();
    chooseMode(log, 2, log.MListeNormal);
    SelectionStartForm& w = st->SelectionStart();
    ASSERT_TRUE(w.visible());
    ASSERT_TRUE(managedFrame(window(w)));
    ASSERT_TRUE(managedFrame(window(log)));

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // A click on the main window where the selection window is not.
        const std::optional<QRect> logFrame = DesktopSession::frameOf(window(log));
        const std::optional<QRect> selFrame = DesktopSession::frameOf(window(w));
        ASSERT_TRUE(logFrame && selFrame);
        const QPoint at(logFrame->right() - 40, logFrame->bottom() - 40);
        ASSERT_FALSE(selFrame->contains(at)) << "no free spot of the main window to click";
        ASSERT_TRUE(DesktopSession::xdotool(
            {"mousemove", std::to_string(at.x()), std::to_string(at.y()), "click", "1"}));
        ASSERT_TRUE(DesktopSession::waitFor([&] { return stackPlace(window(log)) > stackPlace(window(w)); }))
            << "the main window did not come over the selection window";

        ASSERT_TRUE(chooseByMouse(log, 3 + round, "asymmetric"));  // LE4, then LE5
        const bool forward = DesktopSession::waitFor([&] {
            return stackPlace(window(w)) > stackPlace(window(log)) && DesktopSession::activeWindow() == idOf(window(w));
        });
        DesktopSession::waitFor([] { return false; }, 300);  // painted
        const QImage shot = screenShot();
        keepShot(shot, round == 0 ? "asymmetric-brings-selection-forward.png"
                                  : "asymmetric-brings-selection-forward-again.png");
        EXPECT_TRUE(forward) << "the selection window stays behind the main window: places " << stackPlace(window(w))
                             << " over " << stackPlace(window(log)) << ", active " << DesktopSession::activeWindow()
                             << " (the window " << idOf(window(w)) << ", the main window " << idOf(window(log)) << ")";
    }
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// Logged in as service with the COM-port window open (kept above the other
// windows), "Start in User Mode" brings the login pane back: the main window
// comes over the COM-port window, and the pane takes the password typed at
// it. Brought forward again, the COM-port window stays behind the main
// window, and takes no real click on its "Activated" box. After the login it stands above the main window again,
// and the same click ticks the box.
TEST_F(StationWindowsOnDesktopTest, LoginPaneComesOverTheComPortWindowWhichTakesNoClick) {
    std::vector<std::string> lines(52, "0");
    for (int i = 0; i < 8; ++i) lines[i] = "1";
    lines[22] = "1";  // the start-up password option
    lines[33] = "Quenterak";
    lines[34] = lines[35] = lines[36] = "255";
    std::string settings;
    for (const auto& l : lines) settings += l + "\r\n";
    putProgramFile("Param4LogStart.ini", settings);
    std::filesystem::create_directories(hostPath("C:\\WINDOWS\\system32"));
    ASSERT_TRUE(writeFileAtomic(hostPath(PasswordFilePath), "\"Op1\"\r\n\"Serv2\"\r\n"));
    LogForm& log = station().Log();
    log.show();
    advance(1500);
    ASSERT_TRUE(log.Picture12.visible());
    log.Text1.setText("Serv2");
    log.OkStart.userClick();
    advance(100);
    ConfigurationRS232Form& com = st->ConfigurationRS232();
    com.show();
    com.move(0, 0);  // at the top left of the screen: its "Activated" boxes lie beside the main window
    advance(100);
    ASSERT_TRUE(managedFrame(window(log)) && managedFrame(window(com)));
    ASSERT_TRUE(DesktopSession::waitFor([&] {
        return stackPlace(window(com)) > stackPlace(window(log)) && DesktopSession::activeWindow() == idOf(window(com));
    }));

    log.mnuStartperatorMode.userClick();  // "Start in User Mode"
    advance(300);
    ASSERT_TRUE(log.Picture12.visible());
    const bool paneInFront = DesktopSession::waitFor([&] { return stackPlace(window(log)) > stackPlace(window(com)); });
    DesktopSession::waitFor([] { return false; }, 300);  // painted
    keepShot(screenShot(), "login-pane-over-com-window.png");
    EXPECT_TRUE(paneInFront) << "the COM-port window stays over the login pane: places " << stackPlace(window(log))
                             << " under " << stackPlace(window(com)) << ", active " << DesktopSession::activeWindow()
                             << " (the main window " << idOf(window(log)) << ")";

    // The COM-port window brought forward (as Alt+Tab does): the main window
    // stays in front of it. Its "Activated" box, beside the main window,
    // clicked: it takes nothing.
    auto clickAt = [](QWidget* w) {
        const QPoint at = w->mapToGlobal(w->rect().center());
        return DesktopSession::xdotool({"mousemove", std::to_string(at.x()), std::to_string(at.y()), "click", "1"});
    };
    ASSERT_TRUE(DesktopSession::xdotool({"windowactivate", std::to_string(idOf(window(com)))}));
    DesktopSession::waitFor([] { return false; }, 500);
    EXPECT_TRUE(DesktopSession::waitFor([&] { return stackPlace(window(log)) > stackPlace(window(com)); }))
        << "the COM-port window came over the login pane";
    {
        QWidget* box = widget(com, com.Check1[0]);
        const std::optional<QRect> logNow = DesktopSession::frameOf(window(log));
        ASSERT_TRUE(box && logNow);
        ASSERT_FALSE(logNow->contains(box->mapToGlobal(box->rect().center()))) << "the box lies under the main window";
    }
    ASSERT_TRUE(clickAt(widget(com, com.Check1[0])));
    DesktopSession::waitFor([] { return false; }, 500);
    advance(100);
    keepShot(screenShot(), "com-window-clicked-while-locked.png");
    EXPECT_EQ(com.Check1[0].value(), 0);

    // The main window clicked where the COM-port window is not, then the
    // password typed: it goes to the pane.
    const std::optional<QRect> logFrame = DesktopSession::frameOf(window(log));
    const std::optional<QRect> comFrame = DesktopSession::frameOf(window(com));
    ASSERT_TRUE(logFrame && comFrame);
    const QPoint free(logFrame->left() + 40, logFrame->bottom() - 40);
    ASSERT_FALSE(comFrame->contains(free));
    ASSERT_TRUE(DesktopSession::xdotool({"mousemove", std::to_string(free.x()), std::to_string(free.y()), "click", "1"}));
    ASSERT_TRUE(DesktopSession::waitFor([&] { return DesktopSession::activeWindow() == idOf(window(log)); }));
    ASSERT_TRUE(DesktopSession::xdotool({"type", "--delay", "30", "Serv2"}));
    ASSERT_TRUE(DesktopSession::xdotool({"key", "Return"}));
    ASSERT_TRUE(DesktopSession::waitFor([&] { return !log.Picture12.visible(); })) << "the pane took no password";
    advance(100);

    ASSERT_TRUE(DesktopSession::waitFor([&] { return stackPlace(window(com)) > stackPlace(window(log)); }))
        << "the COM-port window is not above the main window again";
    ASSERT_TRUE(clickAt(widget(com, com.Check1[0])));
    EXPECT_TRUE(DesktopSession::waitFor([&] { return com.Check1[0].value() == 1; }));
    keepShot(screenShot(), "com-window-clicked-after-login.png");
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// The login pane at start-up stays in front of every window of the station
// until the login: the datalogger window and the warning box that timers
// show while it stands come up behind the main window, and one brought
// forward as a click or Alt+Tab does stays behind it. In the pane, Alt+F
// types nothing into the password box; Tab takes the focus to "Validation"
// and then "Quitt", each showing it (its face is drawn otherwise), and
// Space presses the one that has it: the right password logs in.
TEST_F(StationWindowsOnDesktopTest, LoginPaneStaysInFrontAndItsKeysTypeNothingHidden) {
    std::vector<std::string> lines(52, "0");
    for (int i = 0; i < 8; ++i) lines[i] = "1";
    lines[22] = "1";  // the start-up password option
    lines[33] = "Quenterak";
    lines[34] = lines[35] = lines[36] = "255";
    std::string settings;
    for (const auto& l : lines) settings += l + "\r\n";
    putProgramFile("Param4LogStart.ini", settings);
    std::filesystem::create_directories(hostPath("C:\\WINDOWS\\system32"));
    ASSERT_TRUE(writeFileAtomic(hostPath(PasswordFilePath), "\"Op1\"\r\n\"Serv2\"\r\n"));
    LogForm& log = station().Log();
    log.show();
    advance(1500);
    ASSERT_TRUE(log.Picture12.visible());
    ASSERT_TRUE(managedFrame(window(log)));

    // Shown by timers while the pane stands.
    Datalog2Form& datalog = st->Datalog2();
    datalog.show();
    st->BoiteDialogue().Label2.setCaption("LE1 : COM Port Alarm");
    AffAlarm(*st);
    advance(300);
    BoiteDialogueForm& box = st->BoiteDialogue();
    ASSERT_TRUE(managedFrame(window(datalog)) && managedFrame(window(box)));
    auto paneInFront = [&] {
        const int pane = stackPlace(window(log));
        return pane > stackPlace(window(datalog)) && pane > stackPlace(window(box));
    };
    EXPECT_TRUE(DesktopSession::waitFor(paneInFront)) << "a window shown by a timer came over the pane";
    DesktopSession::waitFor([] { return false; }, 300);  // painted
    keepShot(screenShot(), "login-pane-over-timer-windows.png");

    // Each brought forward (a click on it, Alt+Tab): the pane stays in front.
    for (Form* f : std::initializer_list<Form*>{&datalog, &box}) {
        SCOPED_TRACE(f->name());
        ASSERT_TRUE(DesktopSession::xdotool({"windowactivate", std::to_string(idOf(window(*f)))}));
        DesktopSession::waitFor([] { return false; }, 500);
        EXPECT_TRUE(DesktopSession::waitFor(paneInFront)) << "the window came over the pane";
    }
    keepShot(screenShot(), "login-pane-after-activations.png");

    // The pane's keys, with real X input.
    QWidget* password = widget(log, log.Text1);
    QWidget* validation = widget(log, log.OkStart);
    ASSERT_TRUE(password && validation);
    ASSERT_TRUE(DesktopSession::xdotool({"windowactivate", "--sync", std::to_string(idOf(window(log)))}));
    const QPoint at = password->mapToGlobal(password->rect().center());
    ASSERT_TRUE(DesktopSession::xdotool({"mousemove", std::to_string(at.x()), std::to_string(at.y()), "click", "1"}));
    ASSERT_TRUE(DesktopSession::waitFor([&] { return password->hasFocus(); }));
    ASSERT_TRUE(DesktopSession::xdotool({"type", "--delay", "30", "Op1"}));
    ASSERT_TRUE(DesktopSession::xdotool({"key", "alt+f", "alt+v", "super+q"}));
    DesktopSession::waitFor([] { return false; }, 500);
    advance(50);
    EXPECT_EQ(log.Text1.text(), "Op1") << "a key with Alt typed into the password box";
    // Alt+F opened no menu that would keep the next keys.
    if (QApplication::activePopupWidget()) {
        ASSERT_TRUE(DesktopSession::xdotool({"key", "Escape"}));
    }

    const QImage unfocused = validation->grab().toImage();
    ASSERT_TRUE(DesktopSession::xdotool({"key", "Tab"}));
    ASSERT_TRUE(DesktopSession::waitFor([&] { return validation->hasFocus(); })) << "Tab did not reach Validation";
    DesktopSession::waitFor([] { return false; }, 300);
    const QImage focused = validation->grab().toImage();
    keepShot(screenShot(), "login-pane-validation-focused.png");
    EXPECT_NE(focused, unfocused) << "Validation shows no keyboard focus";
    // On to "Quitt", which shows it in turn, and back.
    QWidget* quit = widget(log, log.QuitteProg);
    ASSERT_TRUE(quit);
    const QImage quitUnfocused = quit->grab().toImage();
    ASSERT_TRUE(DesktopSession::xdotool({"key", "Tab"}));
    ASSERT_TRUE(DesktopSession::waitFor([&] { return quit->hasFocus(); })) << "a second Tab did not reach Quitt";
    DesktopSession::waitFor([] { return false; }, 300);
    EXPECT_NE(quit->grab().toImage(), quitUnfocused) << "Quitt shows no keyboard focus";
    keepShot(screenShot(), "login-pane-quitt-focused.png");
    ASSERT_TRUE(DesktopSession::xdotool({"key", "shift+Tab"}));
    ASSERT_TRUE(DesktopSession::waitFor([&] { return validation->hasFocus(); }));
    EXPECT_FALSE(st->ended);
    ASSERT_TRUE(DesktopSession::xdotool({"key", "space"}));
    EXPECT_TRUE(DesktopSession::waitFor([&] { return !log.Picture12.visible(); })) << "Space did not log in";
    EXPECT_EQ(st->s.AccessMode, OperatorMode);
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// The start-selection window opened for the first time by the row menu's
// "normal", chosen with the mouse: in front of the main window, active.
TEST_F(StationWindowsOnDesktopTest, TheStartSelectionWindowOpenedFromTheRowMenuComesInFront) {
    LogForm& log = startStation();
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

// Moved by the user (its title bar dragged), the start-selection window
// stays where it was put when a list mode shows it again, and after it is
// closed and opened again; its position file holds that place.
TEST_F(StationWindowsOnDesktopTest, TheStartSelectionWindowStaysWhereTheUserMovedIt) {
    LogForm& log = startStation();
    chooseMode(log, 2, log.MListeNormal);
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
    chooseMode(log, 4, log.MListeNormal);
    std::optional<QRect> again = settledFrame(window(w));
    ASSERT_TRUE(again);
    keepPainted("start-selection-shown-again.png");
    EXPECT_EQ(again->topLeft(), put->topLeft()) << "shown again elsewhere than the user put it";
    w.userClose();
    advance(100);
    EXPECT_EQ(readFileBytes(hostPath("C:\\Station\\AdressesFenetresStart.ini")).value_or(""),
              " " + std::to_string(put->left() * 15) + " \r\n " + std::to_string(put->top() * 15) +
                  " \r\n\r\n\r\n\r\n\r\n");
    chooseMode(log, 5, log.MListeNormal);
    again = settledFrame(window(w));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->topLeft(), put->topLeft()) << "opened again elsewhere than it was closed";
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// "DRAVO Parameters" chosen in the menu bar while "Read LE Settings" (kept
// on top) stands comes in front of it, and goes back behind it once the
// user works in the main window.
TEST_F(StationWindowsOnDesktopTest, DravoParametersComesOverReadLeSettings) {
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
    ASSERT_TRUE(DesktopSession::xdotool({"mousemove", std::to_string(free.x()), std::to_string(free.y()), "click", "1"}));
    const bool back = DesktopSession::waitFor([&] { return stackPlace(window(settings)) > stackPlace(window(params)); });
    keepPainted("read-le-settings-on-top-again.png");
    EXPECT_TRUE(back) << "\"DRAVO Parameters\" stays above \"Read LE Settings\"";
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

}  // namespace
}  // namespace le::gui
