// The whole station against the board simulator program on pseudo-terminals,
// in real time: "Connect/Disconnect", the COM-port window's OK, the ports
// opened at 19200 8N1, the rows updating, "Ready" blinking, and the
// simulator killed seen as a lost link. About 20 s: the button is usable 3 s
// after start-up and a link counts as lost 26 monitor ticks (13 s) after its
// last answer.
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "e2e/e2e_support.h"
#include "e2e/simulator_process.h"
#include "shell/boite_dialogue_form.h"
#include "shell/configuration_rs232_form.h"
#include "shell/log_form.h"
#include "shell/software_settings_form.h"
#include "station/station.h"

namespace le::e2e {
namespace {

// The line settings of the station's own descriptor on a device.
std::optional<termios> lineSettingsOf(const fs::path& device) {
    std::error_code ec;
    const fs::path target = fs::canonical(device, ec);
    if (ec) return std::nullopt;
    for (const auto& e : fs::directory_iterator("/proc/self/fd", ec)) {
        if (fs::read_symlink(e.path(), ec) != target) continue;
        termios t{};
        if (::tcgetattr(std::stoi(e.path().filename().string()), &t) == 0) return t;
    }
    return std::nullopt;
}

TEST(StationSimTest, ConnectRunAndLoseTheLinks) {
    const std::string program = simulatorPath();
    ASSERT_TRUE(fs::exists(program)) << program;
    TempHome home;
    RealLoop real;
    prepareRealStation();

    Simulator sim({program, "--boards", "2", "--period-ms", "500", "--home", home.path.string()});
    ASSERT_TRUE(sim.started());
    ASSERT_TRUE(sim.waitForText("ready\n", kPatienceMs)) << sim.output();

    // The first engine's Ready cell, as it changes.
    std::vector<std::string> ready;
    {
        Station st;
        LogForm& log = st.Log();
        Control::changeHook() = [&](Control& c) {
            if (c.form() != &log || c.index() != 0 || c.name() != "Label21") return;
            const std::string& caption = static_cast<Label&>(c).caption();
            if (caption != " ---" && (ready.empty() || ready.back() != caption)) ready.push_back(caption);
        };

        CommandButton& connect = log.ActiveDesactiveRS232;
        ASSERT_TRUE(real.waitFor([&] { return connect.enabled(); }, kPatienceMs)) << "the button stays \"Please Wait\"";
        EXPECT_EQ(connect.caption(), "Connect/Disconnect");
        SoftwareSettingsForm& settings = st.SoftwareSettings();
        for (int i = 0; i < 8; ++i) settings.Check1[i].setValue(i < 2 ? 1 : 0);
        settings.Check3.setValue(1);  // the COM alarm option

        connect.userClick();
        ConfigurationRS232Form& w = st.ConfigurationRS232();
        ASSERT_TRUE(w.visible());
        for (int i = 0; i < 8; ++i) {
            w.Text1[i].setText(i < 2 ? std::to_string(i + 1) : "0");
            w.Check1[i].setValue(i < 2 ? 1 : 0);
        }
        ready.clear();
        w.Command1.userClick();

        for (int i = 0; i < 2; ++i) {
            CommControl& c = log.MSComm(i);
            ASSERT_TRUE(c.portOpen()) << c.lastOpenError();
            EXPECT_EQ(st.s.PortActive[i], 1);
            const auto line = lineSettingsOf(home.path / "ports" / ("COM" + std::to_string(i + 1)));
            ASSERT_TRUE(line.has_value()) << "no descriptor of the station on COM" << i + 1;
            EXPECT_EQ(::cfgetispeed(&*line), static_cast<speed_t>(B19200));
            EXPECT_EQ(::cfgetospeed(&*line), static_cast<speed_t>(B19200));
            EXPECT_EQ(line->c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
            EXPECT_EQ(line->c_cflag & (PARENB | CSTOPB), 0u);
        }

        // Frames in, answers out: "yes" (it stays while answers go out, each
        // counting the Ready-reset interval afresh: a station test holds it
        // on the simulated clock, which load cannot move); the watchdog's
        // check finds both in step.
        EXPECT_TRUE(real.waitFor([&] { return !ready.empty() && ready[0] == "yes"; }, kPatienceMs))
            << "Ready cell: " << ::testing::PrintToString(ready);
        EXPECT_TRUE(real.waitFor([&] { return log.List3.listCount() == 8; }, kPatienceMs));
        if (log.List3.listCount() == 8) {
            EXPECT_EQ(log.List3.list(0), " 123   COM(i) = 1   LE-1   ");
            EXPECT_EQ(log.List3.list(1), " 123   COM(i) = 1   LE-2   ");
        }
        // The row shows the board's readings: its phase (never started) and
        // its magnetron temperature, a whole number.
        EXPECT_EQ(log.Label24[0].caption(), "0") << "the phase cell does not show the board's phase";
        const std::string mat = log.Label40[0].caption();
        EXPECT_TRUE(!mat.empty() && std::all_of(mat.begin(), mat.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
            << "the MAT cell does not show the board's reading: " << mat;
        EXPECT_NE(sim.output().find("board 1 rx"), std::string::npos) << sim.output();
        EXPECT_NE(sim.output().find("board 2 rx"), std::string::npos) << sim.output();

        // The simulator dies: no frame comes any more, the Ready cells stay
        // "no", and 26 ticks later each link is declared lost.
        ASSERT_TRUE(real.waitFor([&] { return log.Label21[0].caption() == "yes"; }, kPatienceMs));
        EXPECT_EQ(st.s.NoCommFlag[0], 0);
        EXPECT_LE(st.s.NoCommTicks[0], 2);
        sim.kill();
        // Killed, it leaves its links to pseudo-terminal numbers the system
        // gives to the next one who asks (another test's simulator): they
        // lead nowhere now, as an unplugged board's port does, so that the
        // station, which opens a port again once its device has gone, finds
        // no other board there.
        for (int n : {1, 2}) {
            const fs::path link = home.path / "ports" / ("COM" + std::to_string(n));
            fs::remove(link);
            fs::create_symlink(home.path / "unplugged", link);
        }
        const auto lost = [&] { return st.s.NoCommFlag[0] == 1 && st.s.NoCommFlag[1] == 1; };
        ASSERT_TRUE(real.waitFor(lost, kPatienceMs)) << "ticks " << int(st.s.NoCommTicks[0]);
        EXPECT_EQ(log.Label21[0].caption(), "no");
        EXPECT_EQ(log.Label40[0].caption(), "---");
        const std::string history = readFileBytes(hostPath("C:\\Station\\Histo.txt")).value_or("");
        EXPECT_NE(history.find("LE1  No communication with machine System!"), std::string::npos) << history;
        EXPECT_NE(history.find("LE2  No communication with machine System!"), std::string::npos) << history;
        ASSERT_TRUE(st.BoiteDialogue.loaded());
        EXPECT_TRUE(st.BoiteDialogue.peek()->visible());
        EXPECT_EQ(st.BoiteDialogue.peek()->Label1.caption(), "No communication with machine");

        Control::changeHook() = nullptr;
    }
    serialBackendFactory() = nullptr;
    setCurrentDirectory("");
}

}  // namespace
}  // namespace le::e2e
