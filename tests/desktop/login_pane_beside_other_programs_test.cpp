// The login pane beside another program on a real desktop (an X server of
// the test's own with openbox, real X input through xdotool, and another X
// program started by the test): the pane stands in front of the station's
// own windows only. Whichever window holds the keyboard is in front of the
// other; the other program's window comes in front when it is activated and
// takes what is typed there; the pane clicked comes in front again and the
// password typed lands in it, never in the other program. A box with only
// OK raised after a click on the pane is answered by Enter, and by the first
// click on OK. Screenshots are kept where LE_STATION_KEEP_SHOTS names a
// folder. Fails where Xvfb, openbox or xdotool is missing
// (skipped with LE_SKIP_DESKTOP_TESTS=1).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>

#include "desktop_session.h"
#include "gui/station_gui_fixture.h"
#include "platform/dialogs.h"
#include "platform/modal_stack.h"
#include "shell/log_form.h"
#include "shell/login.h"

namespace le::gui {
namespace {

struct LoginPaneBesideOtherProgramsTest : StationGuiFixture {
    static void SetUpTestSuite() { DesktopSession::start(); }
    static void TearDownTestSuite() { DesktopSession::stop(); }
    void SetUp() override {
        LE_DESKTOP_OR_FAIL();
    }
    void TearDown() override {
        if (other.state() != QProcess::NotRunning) {
            other.kill();
            other.waitForFinished(5000);
        }
    }

    static xcb_window_t idOf(QWidget* w) { return w ? static_cast<xcb_window_t>(w->winId()) : 0; }

    // Where a window stands in the window manager's stacking, from the
    // bottom (-1: not managed).
    static int stackPlace(xcb_window_t id) {
        const std::vector<std::uint32_t> order = DesktopSession::stacking();
        const auto it = std::find(order.begin(), order.end(), id);
        return it == order.end() ? -1 : static_cast<int>(it - order.begin());
    }

    static void keepShot(const char* name) {
        DesktopSession::waitFor([] { return false; }, 300);  // painted
        const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        if (const char* dir = std::getenv("LE_STATION_KEEP_SHOTS"))
            shot.save(QString::fromStdString((std::filesystem::path(dir) / name).string()), "PNG");
    }

    // The station with the start-up password option set, its login pane up.
    LogForm& stationAtItsPane() {
        std::vector<std::string> lines(52, "0");
        for (int i = 0; i < 8; ++i) lines[i] = "1";
        lines[22] = "1";  // the start-up password option
        lines[33] = "Quenterak";
        lines[34] = lines[35] = lines[36] = "255";
        std::string settings;
        for (const auto& l : lines) settings += l + "\r\n";
        putProgramFile("Param4LogStart.ini", settings);
        std::filesystem::create_directories(hostPath("C:\\WINDOWS\\system32"));
        EXPECT_TRUE(writeFileAtomic(hostPath(PasswordFilePath), "\"Op1\"\r\n\"Serv2\"\r\n"));
        LogForm& log = station().Log();
        log.show();
        advance(1500);
        EXPECT_TRUE(log.Picture12.visible());
        EXPECT_TRUE(DesktopSession::waitFor([&] { return DesktopSession::frameOf(window(log)).has_value(); }));
        return log;
    }

    // The other program's window at this place, once the window manager
    // manages it (0: it did not come).
    xcb_window_t startOther(QRect at) {
        other.setProcessChannelMode(QProcess::SeparateChannels);
        other.start(QStringLiteral(LE_OTHER_PROGRAM), {QString::number(at.x()), QString::number(at.y()),
                                                       QString::number(at.width()), QString::number(at.height())});
        xcb_window_t id = 0;
        DesktopSession::waitFor([&] {
            otherSaid += other.readAllStandardOutput().toStdString();
            const std::size_t w = otherSaid.find("window ");
            if (w != std::string::npos && otherSaid.find('\n', w) != std::string::npos)
                id = static_cast<xcb_window_t>(std::stoull(otherSaid.substr(w + 7)));
            return id != 0 && stackPlace(id) >= 0;
        });
        return id != 0 && stackPlace(id) >= 0 ? id : 0;
    }

    // What the other program's text box holds, as it last said.
    std::string otherText() {
        otherSaid += other.readAllStandardOutput().toStdString();
        const std::size_t at = otherSaid.rfind("text ");
        if (at == std::string::npos) return {};
        return otherSaid.substr(at + 5, otherSaid.find('\n', at) - at - 5);
    }

    QProcess other;
    std::string otherSaid;
};

// The pane beside another program: the window with the keyboard is always
// in front of the other; the other program activated (as Alt+Tab or its task
// bar entry does) comes in front and takes the keys typed; the pane clicked
// comes in front again and takes the password, the other program nothing.
TEST_F(LoginPaneBesideOtherProgramsTest, ThePaneStandsOverTheStationOnlyAndThePasswordLandsInIt) {
    LogForm& log = stationAtItsPane();
    QWidget* main = window(log);
    QWidget* password = widget(log, log.Text1);
    ASSERT_TRUE(main && password);
    ASSERT_TRUE(DesktopSession::clickOn(password));
    ASSERT_TRUE(DesktopSession::waitFor([&] { return DesktopSession::activeWindow() == idOf(main); }));

    // The other program opens over a corner of the main window, away from
    // the pane.
    const std::optional<QRect> mainFrame = DesktopSession::frameOf(main);
    ASSERT_TRUE(mainFrame);
    const xcb_window_t o = startOther(QRect(mainFrame->left() + 20, mainFrame->top() + 60, 260, 90));
    ASSERT_NE(o, 0u) << "the other program's window did not come: " << otherSaid;
    auto keyboardInFront = [&] {
        const std::uint32_t active = DesktopSession::activeWindow();
        if (active == o) return stackPlace(o) > stackPlace(idOf(main));
        if (active == idOf(main)) return stackPlace(idOf(main)) > stackPlace(o);
        return false;
    };
    EXPECT_TRUE(DesktopSession::waitFor(keyboardInFront))
        << "the window with the keyboard lies behind the other: active " << DesktopSession::activeWindow()
        << ", the other program " << o << " at " << stackPlace(o) << ", the main window at "
        << stackPlace(idOf(main));
    keepShot("login-pane-other-program-opened.png");

    // The other program activated: in front, with the keys.
    ASSERT_TRUE(DesktopSession::xdotool({"windowactivate", std::to_string(o)}));
    EXPECT_TRUE(DesktopSession::waitFor(
        [&] { return DesktopSession::activeWindow() == o && stackPlace(o) > stackPlace(idOf(main)); }))
        << "the other program activated stays behind the pane";
    DesktopSession::waitFor([] { return false; }, 300);  // the station's answer to it, if any
    EXPECT_EQ(DesktopSession::activeWindow(), o) << "the station took the keyboard back";
    ASSERT_TRUE(DesktopSession::xdotool({"type", "--delay", "30", "abc"}));
    EXPECT_TRUE(DesktopSession::waitFor([&] { return otherText() == "abc"; })) << otherSaid;
    keepShot("login-pane-other-program-activated.png");
    advance(50);
    EXPECT_EQ(log.Text1.text(), "");

    // The pane clicked: in front again; the password lands in it.
    ASSERT_FALSE(DesktopSession::frameOf(main)->isEmpty());
    ASSERT_TRUE(DesktopSession::clickOn(password));
    ASSERT_TRUE(DesktopSession::waitFor([&] {
        return DesktopSession::activeWindow() == idOf(main) && stackPlace(idOf(main)) > stackPlace(o);
    })) << "the pane clicked did not come in front";
    ASSERT_TRUE(DesktopSession::waitFor([&] { return password->hasFocus(); }));
    ASSERT_TRUE(DesktopSession::xdotool({"type", "--delay", "30", "Serv2"}));
    DesktopSession::waitFor([&] { return log.Text1.text() == "Serv2"; });
    advance(50);
    EXPECT_EQ(log.Text1.text(), "Serv2");
    EXPECT_EQ(otherText(), "abc") << "the password went into the other program";
    keepShot("login-pane-password-typed-beside-other-program.png");
    ASSERT_TRUE(DesktopSession::xdotool({"key", "Return"}));
    EXPECT_TRUE(DesktopSession::waitFor([&] { return !log.Picture12.visible(); })) << "the pane took no password";
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// A click on "Validation" while the password file cannot be read raises a
// box with only OK: Enter answers it; the next one is answered by the first
// click on its OK. Then, the file mended, the pane takes the password.
TEST_F(LoginPaneBesideOtherProgramsTest, ABoxWithOnlyOkAfterAClickOnThePaneTakesEnterAndTheFirstClick) {
    LogForm& log = stationAtItsPane();
    ASSERT_TRUE(writeFileAtomic(hostPath(PasswordFilePath), std::string("\"Op1\"\r\n\"Se\0rv2\"\r\n", 17)));
    QWidget* validation = widget(log, log.OkStart);
    ASSERT_TRUE(validation);
    for (const char* answer : {"Enter", "a click on OK"}) {
        SCOPED_TRACE(answer);
        ASSERT_TRUE(DesktopSession::clickOn(validation));
        QMessageBox* box = nullptr;
        ASSERT_TRUE(DesktopSession::waitFor([&] {
            box = shownBox();
            return box && DesktopSession::frameOf(box).has_value();
        })) << "no box within 30 s after the click on \"Validation\" (a box or modal window standing: "
            << ModalStack::standing() << ", boxes raised: " << Dialogs::instance().shown().size()
            << ", the button still down: " << static_cast<QAbstractButton*>(validation)->isDown() << ")";
        ASSERT_NE(box->text().toStdString().find("The password file cannot be read"), std::string::npos)
            << box->text().toStdString();
        keepShot("login-pane-box-after-a-click.png");
        if (std::string(answer) == "Enter") {
            ASSERT_TRUE(DesktopSession::xdotool({"key", "Return"}));
        } else {
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            ASSERT_TRUE(ok);
            ASSERT_TRUE(DesktopSession::clickOn(ok));
        }
        EXPECT_TRUE(DesktopSession::waitFor([] { return shownBox() == nullptr; }, 5000))
            << "the box is still up after " << answer << "; Qt's active window "
            << QApplication::activeWindow();
        if (QMessageBox* left = shownBox()) {
            left->accept();
            DesktopSession::waitFor([] { return shownBox() == nullptr; });
        }
        advance(50);
    }
    ASSERT_TRUE(writeFileAtomic(hostPath(PasswordFilePath), "\"Op1\"\r\n\"Serv2\"\r\n"));
    QWidget* password = widget(log, log.Text1);
    ASSERT_TRUE(password);
    ASSERT_TRUE(DesktopSession::clickOn(password));
    ASSERT_TRUE(DesktopSession::waitFor([&] { return password->hasFocus(); }));
    ASSERT_TRUE(DesktopSession::xdotool({"type", "--delay", "30", "Op1"}));
    ASSERT_TRUE(DesktopSession::xdotool({"key", "Return"}));
    EXPECT_TRUE(DesktopSession::waitFor([&] { return !log.Picture12.visible(); })) << "the pane took no password";
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

}  // namespace
}  // namespace le::gui
