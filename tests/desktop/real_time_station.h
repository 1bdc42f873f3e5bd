#pragma once
// The whole station in real time on the test's own desktop (DesktopSession:
// Xvfb, openbox, xdotool): the station's loop on the real clock, bound to
// Qt's loop as the program binds it, its windows shown by the renderer, its
// ports on the pseudo-terminals of a dravo-sim of the test's own, which
// sends each frame at line speed in pieces. The boards' true state is read
// from what dravo-sim logs of each answer it takes. Skipped where the
// desktop cannot be made.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QWidget>

#include "desktop_session.h"
#include "e2e/e2e_support.h"
#include "e2e/simulator_process.h"
#include "gui/form_view.h"
#include "gui/loop_driver.h"
#include "gui/renderer.h"
#include "platform/event_loop.h"
#include "platform/paths.h"
#include "shell/configuration_rs232_form.h"
#include "shell/log_form.h"
#include "shell/software_settings_form.h"
#include "station/station.h"

extern char** environ;

namespace le::gui {

// Microseconds on the monotonic clock, the one dravo-sim dates its log with.
inline long long monotonicUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// xdotool run without waiting for it: the station's loop goes on while the
// X server takes its input. Every one started is waited for at the end.
class XInputInFlight {
public:
    ~XInputInFlight() {
        for (pid_t p : pids_) ::waitpid(p, nullptr, 0);
    }
    void give(const std::vector<std::string>& args) {
        std::vector<std::string> all{"xdotool"};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = -1;
        if (::posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) == 0) pids_.push_back(pid);
    }
    void moveTo(QPoint p) { give({"mousemove", std::to_string(p.x()), std::to_string(p.y())}); }
    void clickAt(QPoint p) { give({"mousemove", std::to_string(p.x()), std::to_string(p.y()), "click", "1"}); }
    void click() { give({"click", "1"}); }

private:
    std::vector<pid_t> pids_;
};

// One answer dravo-sim logged: when board `board` took it (monotonic µs)
// and its 32 values (slot 1 the phase of the frame it answers, slot 2 the
// start and stop command).
struct TakenAnswer {
    int board = 0;
    long long atUs = 0;
    std::vector<int> values;
};

inline std::vector<TakenAnswer> takenAnswers(const std::string& log) {
    std::vector<TakenAnswer> out;
    std::istringstream lines(log);
    std::string line;
    long long pendingAt = 0;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string head, what;
        int board = 0;
        if (!(words >> head >> board >> what) || head != "board") continue;
        if (what == "answer") {
            words >> pendingAt;
        } else if (what == "rx") {
            TakenAnswer a{board, pendingAt, {}};
            int v = 0;
            while (words >> v) a.values.push_back(v);
            if (a.values.size() == 32) out.push_back(a);
        }
    }
    return out;
}

struct RealTimeStationOnDesktop : ::testing::Test {
    static void SetUpTestSuite() { DesktopSession::start(); }
    static void TearDownTestSuite() { DesktopSession::stop(); }

    void SetUp() override {
        if (!DesktopSession::missing().empty()) GTEST_SKIP() << DesktopSession::missing();
    }
    void TearDown() override {
        Form::hooks().modal = nullptr;
        while (QWidget* open = QApplication::activePopupWidget()) open->close();
        st.reset();
        renderer.reset();
        driver.reset();
        sim.reset();
        if (loop) {
            EventLoop::setCurrent(nullptr);
            loop.reset();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        home.reset();
    }

    // The station up with `engines` boards sending a frame every
    // `periodMs`, LE1 to LE<engines> connected by the user's road
    // (settings, "Connect/Disconnect", the COM-port window's "OK").
    LogForm& stationWithBoards(int engines, int periodMs) {
        home = std::make_unique<e2e::TempHome>();
        e2e::prepareRealStation();
        loop = std::make_unique<EventLoop>(EventLoop::Mode::Real);
        EventLoop::setCurrent(loop.get());
        loop->onHandlerError = [this](const HandlerError& e) { handlerErrors.push_back(e.text()); };
        driver = std::make_unique<QtLoopDriver>(*loop);
        Form::hooks() = {};
        Control::changeHook() = nullptr;
        Form::popupHook() = nullptr;
        renderer = std::make_unique<Renderer>();
        driver->onActivity = [this] { renderer->requestSyncIfChanged(); };
        sim = std::make_unique<e2e::Simulator>(std::vector<std::string>{
            e2e::simulatorPath(), "--boards", std::to_string(engines), "--period-ms", std::to_string(periodMs),
            "--pace", "--fast", "--timing", "--home", home->path.string()});
        EXPECT_TRUE(sim->waitForText("ready\n", 30000)) << sim->output();
        // The start-selection window, which a list mode or a walk brings up,
        // opens below the engine rows' tiles.
        EXPECT_TRUE(writeFileAtomic(hostPath("C:\\Station\\AdressesFenetresStart.ini"), "4500\r\n6300\r\n\r\n\r\n\r\n\r\n"));
        st = std::make_unique<Station>();
        LogForm& log = st->Log();
        log.show();
        EXPECT_TRUE(DesktopSession::waitFor([&] { return log.ActiveDesactiveRS232.enabled(); }));
        for (int i = 0; i < EngineCount; ++i) st->SoftwareSettings().Check1[i].setValue(i < engines ? 1 : 0);
        log.ActiveDesactiveRS232.userClick();
        ConfigurationRS232Form& ports = st->ConfigurationRS232();
        for (int i = 0; i < EngineCount; ++i) {
            ports.Text1[i].setText(i < engines ? std::to_string(i + 1) : "0");
            ports.Check1[i].setValue(i < engines ? 1 : 0);
        }
        ports.Command1.userClick();
        EXPECT_TRUE(DesktopSession::waitFor([&] {
            for (int i = 0; i < engines; ++i)
                if (st->s.FrameValidMarker[i] != FrameSyncValue) return false;
            return DesktopSession::frameOf(window(log)).has_value();
        })) << "the boards' frames were not taken";
        return log;
    }

    QWidget* window(const Form& f) const { return renderer->windowOf(f); }
    QWidget* widget(const Form& f, const Control& c) const {
        FormView* v = renderer->viewOf(f);
        return v ? v->widgetOf(c) : nullptr;
    }

    // What dravo-sim has logged of the answers its boards took.
    std::vector<TakenAnswer> answers() { return takenAnswers(sim->output()); }
    // The phase of board n as its last frame answered said it.
    std::optional<int> boardPhase(int n) {
        std::optional<int> phase;
        for (const TakenAnswer& a : answers())
            if (a.board == n) phase = a.values[1];
        return phase;
    }

    std::string history() { return readFileBytes(hostPath("C:\\Station\\Histo.txt")).value_or(""); }

    std::unique_ptr<e2e::TempHome> home;
    std::unique_ptr<EventLoop> loop;
    std::unique_ptr<QtLoopDriver> driver;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<e2e::Simulator> sim;
    std::unique_ptr<Station> st;
    std::vector<std::string> handlerErrors;
};

}  // namespace le::gui
