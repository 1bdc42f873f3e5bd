#pragma once
// The serial link's station tests: the station fixture with the start-up
// run, engine ports opened as the port activation opens them, frames written
// by hand, and the answers the station wrote.
#include <string>
#include <vector>

#include "link/frame_conversion.h"
#include "link/line_framing.h"
#include "link/port_activation.h"
#include "platform/comm_control.h"
#include "platform/line_item_file.h"
#include "service/ok_transfert_form.h"
#include "shell/log_form.h"
#include "station/station_fixture.h"

namespace le::linktest {

struct Written {
    long long atMs;
    std::string bytes;
};

class LinkStationTest : public StationFixture {
protected:
    void SetUp() override {
        station().Log();
        advance(1500);  // the start-up
        s().ProgramFolder = "C:\\Station";
        writeSetpoints(80);
    }

    // No handler of the station may fail with a run-time error.
    void TearDown() override { EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front(); }

    SharedState& s() { return st->s; }
    LogForm& log() { return st->Log(); }

    // The port of engine i set up as the port activation does it.
    void openPort(int i) {
        link(i + 1);
        openAsActivated(log().MSComm(i), i + 1);
        s().PortActive[i] = 1;
    }

    // A serial control set up and opened on COM `port` as the port
    // activation does it.
    static void openAsActivated(CommControl& c, int port) {
        c.setCommPort(port);
        c.setHandshaking(HandshakeXonXoff);
        c.setRThreshold(160);
        c.setInputLen(160);
        c.setRTSEnable(false);
        c.setSettings("19200,n,8,1");
        c.setSThreshold(1);
        c.setDeviceHoldSize(EnginePortHoldChars);
        c.setPortOpen(true);
    }

    // LE1 as a new line finds it: its port closed, its framing new, the
    // timers its frames arm off, no transfer notice, and the shared state as
    // `fresh` (the state after the start-up) with its port active. For tests
    // that run many lines on one station.
    void freshLe1(const SharedState& fresh) {
        CommControl& c = log().MSComm(0);
        if (c.portOpen()) c.setPortOpen(false);
        ResetLineFraming(*st, 0);
        for (Timer* t : {&log().answerTimer(0), &log().readyResetTimer(0), &log().restTimer(0), &log().Timer44,
                         &log().Timer45, &log().Timer16, &log().linePauseTimer(0), &log().Timer57})
            t->setEnabled(false);
        if (st->OKTransfert.loaded()) st->OKTransfert.unload();
        s() = fresh;
        s().PortActive[0] = 1;
    }

    void writeSetpoints(int value) {
        LineItemWriter w;
        for (int j = 0; j < 8; ++j) w.number(value);
        ASSERT_TRUE(w.save("C:\\Station\\ConsignePW2.ini"));
    }

    static std::string frameText(const FrameValues& v) {
        std::string text;
        for (int x : v) {
            const std::string d = std::to_string(x);
            text += std::string(5 - d.size(), ' ') + d;
        }
        return text;
    }

    // Puts a frame on engine i's line and runs the clock on, by default
    // until it has been handled and answered (or not).
    void sendText(int i, const std::string& text, long long runMs = 200) {
        link(i + 1).deviceWrite(text);
        advance(runMs);
    }
    void sendFrame(int i, const FrameValues& v, long long runMs = 200) { sendText(i, frameText(v), runMs); }

    // The answers the station wrote to engine i, as their 32 data bytes.
    std::vector<std::vector<int>> answers(int i) {
        const std::string& all = link(i + 1).writtenByStation();
        EXPECT_EQ(all.size() % 34, 0u);
        std::vector<std::vector<int>> out;
        for (std::size_t at = 0; at + 34 <= all.size(); at += 34) {
            EXPECT_EQ(all.substr(at + 32, 2), "\r\n");
            std::vector<int> b;
            for (std::size_t k = 0; k < 32; ++k) b.push_back(static_cast<unsigned char>(all[at + k]));
            out.push_back(b);
        }
        return out;
    }

    std::string historyText() { return file("Histo.txt"); }
};

// A running LE1 as in the worked example of the answer frame.
inline constexpr FrameValues kRunning{0, 5, 1, 0, 77, 12, 0, 0, 0, 0, 45, 38, 100, 150, 17, 19,
                                      10, 13, 60, 0, 0, 0, 0, 0, 90, 0, 23, 100, 80, 80, 123, 0};

}  // namespace le::linktest
