#pragma once
// What the in-process benchmarks share: a whole station on a throw-away
// drive C: and the simulated clock, its engines' ports opened by the user's
// road ("Connect/Disconnect", the COM-port window, "OK") on in-memory lines
// that keep what the station writes, and one status frame taken the way the
// station takes it from the line: the receive event, the frame's
// conversion, commit and status processing, then the answer built and
// written.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "link/answer_timer.h"
#include "link/line_framing.h"
#include "link/link_times.h"
#include "platform/comm_control.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/event_loop.h"
#include "platform/form.h"
#include "platform/line_item_file.h"
#include "platform/paths.h"
#include "shell/configuration_rs232_form.h"
#include "shell/log_form.h"
#include "shell/software_settings_form.h"
#include "sim/frame_codec.h"
#include "station/station.h"

namespace le::bench {

// An in-memory line without timing: what the station writes is kept (and
// dropped now and then), the benchmark hands frames to the station's end.
class BenchLine : public SerialBackend {
public:
    std::string open(const std::string&, int) override { return {}; }
    void close() override {}
    bool write(const std::string& bytes) override {
        if (written.size() > (1u << 16)) written.clear();
        written += bytes;
        ++writes;
        return true;
    }
    std::string written;
    long long writes = 0;
};

class BenchStation {
public:
    // A station with `engines` engines in use, their ports open, after its
    // start-up on the simulated clock.
    explicit BenchStation(int engines) : engines_(engines) {
        if (const char* old = std::getenv("LE_STATION_HOME")) oldHome_ = old;
        std::string tmpl = (std::filesystem::temp_directory_path() / "le-bench-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("no temporary folder for the station home");
        home_ = tmpl;
        ::setenv("LE_STATION_HOME", home_.c_str(), 1);
        setDriveCRoot({});
        std::filesystem::create_directories(driveCRoot() / "Station");
        setCurrentDirectory("C:\\Station");
        EventLoop::setCurrent(&loop);
        loop.setWallClock(WallTime{2026, 12, 14, 8, 0, 0});
        loop.onHandlerError = [this](const HandlerError& e) { ++handlerErrors; lastError = e.text(); };
        Dialogs::instance().reset();
        Form::hooks() = {};
        serialBackendFactory() = [this](int port) -> std::unique_ptr<SerialBackend> {
            if (port < 1 || port > EngineCount) return nullptr;
            auto line = std::make_unique<BenchLine>();
            lines[port - 1] = line.get();
            return line;
        };
    }

    ~BenchStation() {
        if (st) st->discardAll();
        st.reset();
        serialBackendFactory() = nullptr;
        Dialogs::instance().reset();
        Form::hooks() = {};
        EventLoop::setCurrent(nullptr);
        setCurrentDirectory("");
        if (oldHome_.empty()) ::unsetenv("LE_STATION_HOME");
        else ::setenv("LE_STATION_HOME", oldHome_.c_str(), 1);
        setDriveCRoot({});
        std::error_code ec;
        std::filesystem::remove_all(home_, ec);
    }

    // Builds the station, runs its start-up and opens the ports as the user
    // does. `show` is called once the main window exists (the renderer
    // benchmark shows it there).
    void start(const std::function<void(LogForm&)>& show = {}) {
        LineItemWriter setpoints;  // the phase-5 power setpoints of LE1..LE8
        for (int i = 0; i < EngineCount; ++i) setpoints.number(80);
        if (!setpoints.save("C:\\Station\\ConsignePW2.ini")) throw std::runtime_error("no setpoint file");
        st = std::make_unique<Station>();
        LogForm& log = st->Log();
        if (show) show(log);
        loop.advance(3500);  // the start-up
        SoftwareSettingsForm& settings = st->SoftwareSettings();
        for (int i = 0; i < EngineCount; ++i) settings.Check1[i].setValue(i < engines_ ? 1 : 0);
        log.ActiveDesactiveRS232.userClick();
        ConfigurationRS232Form& w = st->ConfigurationRS232();
        for (int i = 0; i < EngineCount; ++i) {
            w.Text1[i].setText(i < engines_ ? std::to_string(i + 1) : "0");
            w.Check1[i].setValue(i < engines_ ? 1 : 0);
        }
        w.Command1.userClick();
        loop.advance(1000);
        for (int i = 0; i < engines_; ++i)
            if (!lines[i] || !log.MSComm(i).portOpen()) throw std::runtime_error("port of LE" + std::to_string(i + 1) + " not open");
    }

    // A running engine's status frame; `k` moves its readings and
    // temperatures, as live frames do.
    static std::string runningFrame(int i, int k) {
        sim::SlotValues v{0, 5, 1, 0, 77, 12, 0, 0, 0, 0, 45, 38, 100, 150, 17, 19,
                          10, 13, 60, 0, 0, 0, 0, 0, 90, 0, 23, 100, 80, 80, 123, 0};
        v[10] = 40 + (k + i) % 20;       // temperatures
        v[11] = 30 + (k * 3 + i) % 20;
        v[12] = 90 + (k * 7 + i) % 60;   // light and humidity readings
        v[13] = 140 + (k * 5 + i) % 60;
        v[14] = 10 + (k + 2 * i) % 30;
        v[15] = 10 + (k * 2 + i) % 30;
        v[16] = 5 + (k + i) % 20;
        v[17] = 5 + (k * 3 + i) % 20;
        v[18] = 40 + (k + i) % 40;
        return sim::encodeStatusFrame(v);
    }

    // One frame of engine i from the line to its answer on the line: the
    // receive event that completes it (framing, conversion, commit and
    // status processing), the answer's delay on the simulated clock (no
    // other timer runs), then the answer timer's tick, and the line
    // drained.
    void frame(int i, const std::string& text) {
        BenchLine& line = *lines[i];
        line.sink(text, loop.nowMs(), 0);
        loop.busyFor(AnswerDelayMs);
        AnswerTick(*st, i);
        if (line.sent) line.sent();
    }

    int engines() const { return engines_; }
    EventLoop loop{EventLoop::Mode::Simulated};
    std::unique_ptr<Station> st;
    BenchLine* lines[EngineCount] = {};
    long long handlerErrors = 0;
    std::string lastError;

private:
    int engines_;
    std::filesystem::path home_;
    std::string oldHome_;
};

}  // namespace le::bench
