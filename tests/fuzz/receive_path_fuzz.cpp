// Fuzz target of the serial receive path (libFuzzer): a whole station on the
// simulated clock with LE1's port set up as the port activation sets it up,
// and arbitrary bytes put on its line in arbitrary pieces and pauses.
//
// Input: one byte choosing how the line hands the characters over (0: each
// piece whole when its last character has arrived; n: n characters at a
// time), then records of
//   [length: 1 byte, 0 meaning 160] [pause: 1 byte, in 2 ms] [length bytes]
// (a last record cut short sends what there is). Each piece goes on the line
// after what is still on it; the pause runs from the moment it was written.
//
// Checked for every input, with no command given by the operator and no
// bank asked for (the properties of tests/station/link/framing_property_test
// on lines no generator thought of):
//  - every frame taken is 160 characters the line carried one after the
//    other, without a pause of the line among them;
//  - no bank reply is taken (none was asked for);
//  - every write to the board is one answer: 34 bytes ending CR LF;
//  - no answer carries a transfer request, a start, a QTH or alarm relay, a
//    service code, a motor speed or a special command (a stop may come from
//    the board's own stop request or error code);
//  - every answer echoes a frame taken (slot 30 = 123);
//  - what the link keeps of the line stays within two frames' characters;
//  - no run-time error escapes a handler.
// A failed check aborts, so libFuzzer keeps the input.
//
// The station is built once; every input starts from the shared state as
// the start-up left it, on a new line and a freshly opened port.
//
// Built with libFuzzer (clang, -DLE_FUZZ=ON, scripts/fuzz) it fuzzes; built
// with the normal compiler it is linked with replay_main.cpp, and CTest runs
// it over the kept corpus (tests/fuzz/corpus), so that it cannot rot.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "link/frame_conversion.h"
#include "link/line_framing.h"
#include "link/link_times.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/form.h"
#include "platform/memory_link.h"
#include "platform/paths.h"
#include "shell/log_form.h"
#include "station/station.h"

namespace {

using namespace le;

constexpr long long kMostSimulatedMs = 30000;  // per input

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "receive path fuzz: %s\n", why.c_str());
    std::abort();
}

// What the line carried since the port opened, and where it paused (the
// places before which nothing came for at least LinePauseMs, and those
// before which it may have: a silence too close to it to tell).
struct Carried {
    std::string text;
    std::vector<std::pair<long long, bool>> silences;  // place, surely a pause
    std::vector<le::FrameValues> taken;
};
Carried carried;

void checkTaken(const le::FrameValues& v) {
    if (v[le::SlotBankIndex] == le::BankReplyIndex) fail("a bank reply taken, none asked for");
    const std::string& t = carried.text;
    for (std::size_t p = 0; p + 160 <= t.size(); ++p) {
        bool acrossAPause = false;
        for (const auto& [place, sure] : carried.silences)
            acrossAPause = acrossAPause || (sure && static_cast<long long>(p) < place && place < static_cast<long long>(p + 160));
        if (acrossAPause) continue;
        if (const auto w = le::convertFrameAsWritten(std::string_view(t).substr(p, 160)); w && *w == v) {
            carried.taken.push_back(v);
            return;
        }
    }
    fail("a frame taken that is no 160 characters the line carried without a pause");
}

void checkAnswer(const std::string& bytes) {
    if (bytes.size() != 34) fail("a write of " + std::to_string(bytes.size()) + " bytes");
    if (bytes.compare(32, 2, "\r\n") != 0) fail("an answer without CR LF");
    auto slot = [&](int k) { return static_cast<unsigned char>(bytes[static_cast<std::size_t>(k)]); };
    if (slot(0) != 0) fail("a transfer request nobody asked for");
    if (slot(2) != 0 && slot(2) != 2) fail("start/stop command " + std::to_string(slot(2)));
    if (slot(6) != 0) fail("a QTH relay command");
    if (slot(8) != 0) fail("an alarm relay command");
    if (slot(12) != 0) fail("a service code");
    if (slot(24) != 0) fail("a motor speed");
    if (slot(31) != 0) fail("a special command");
    if (slot(30) != 123) fail("the echo of a frame out of step");
    bool echo = false;
    for (const le::FrameValues& v : carried.taken) {
        bool all = true;
        for (int k : {1, 3, 5, 7, 9, 10, 11, 13, 20, 26, 30}) all = all && slot(k) == v[static_cast<std::size_t>(k)];
        echo = echo || all;
    }
    if (!echo) fail("an answer echoing no frame taken");
}

// Between reads the link keeps at most two frames' characters (a bank
// reply waiting for the frame behind it), and expects a frame only among
// the characters come.
void checkKept(const LineFraming& f) {
    if (f.text.size() > 320) fail("the link keeps " + std::to_string(f.text.size()) + " characters");
    if (f.kind != StartKind::Search && (f.at < f.textAt || f.at > f.arrived))
        fail("a frame expected outside the line");
}

struct Bench {
    Bench() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "le-fuzz-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) fail("no temporary folder");
        home = tmpl;
        ::setenv("LE_STATION_HOME", tmpl.c_str(), 1);
        setDriveCRoot({});
        std::filesystem::create_directories(driveCRoot() / "Station");
        setCurrentDirectory("C:\\Station");

        EventLoop::setCurrent(&loop);
        loop.setWallClock(WallTime{2026, 12, 14, 8, 0, 0});
        loop.onHandlerError = [](const HandlerError& e) { fail("error in a handler: " + e.text()); };
        Dialogs::instance().reset();
        Form::hooks() = {};

        station = std::make_unique<Station>();
        station->Log();
        loop.advance(1500);  // the start-up
        pristine = station->s;

        // LE1's port as the port activation sets it up.
        CommControl& c = station->Log().MSComm(0);
        c.setCommPort(1);
        c.setHandshaking(HandshakeXonXoff);
        c.setRThreshold(160);
        c.setInputLen(160);
        c.setRTSEnable(false);
        c.setSettings("19200,n,8,1");
        c.setSThreshold(1);
    }
    ~Bench() {
        station.reset();
        links.reset();
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }

    // Back to the state after the start-up, on a new line: nothing of the
    // last input is left on the line, in the port or in the state.
    MemoryLink& freshLine() {
        Station& st = *station;
        LogForm& log = st.Log();
        CommControl& c = log.MSComm(0);
        if (c.portOpen()) c.setPortOpen(false);
        ResetLineFraming(st, 0);
        c.setRThreshold(160);  // as the port activation sets it at every open
        for (Timer* t : {&log.answerTimer(0), &log.readyResetTimer(0), &log.restTimer(0), &log.Timer44,
                         &log.Timer45, &log.Timer16})
            t->setEnabled(false);
        st.s = pristine;
        st.s.PortActive[0] = 1;
        log.List4.clear();
        std::error_code ec;
        std::filesystem::remove(hostPath("C:\\Station\\Histo.txt"), ec);

        links = std::make_unique<MemoryLinkRegistry>();
        links->install();
        MemoryLink& line = links->add(1);
        line.onDeviceReceive = checkAnswer;
        carried = Carried{};
        c.setPortOpen(true);
        st.s.Framing[0].onTaken = checkTaken;
        return line;
    }

    std::filesystem::path home;
    EventLoop loop{EventLoop::Mode::Simulated};
    std::unique_ptr<MemoryLinkRegistry> links;
    std::unique_ptr<Station> station;
    SharedState pristine;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Bench bench;
    MemoryLink& line = bench.freshLine();
    EventLoop& loop = bench.loop;
    const long long start = loop.nowMs();

    std::size_t at = 0;
    if (at < size) {
        const int piece = data[at++];
        line.setChunkSizes(piece == 0 ? std::vector<int>{} : std::vector<int>{piece});
    }
    long long lineFreeUs = 0;  // when the line has sent what it was given
    while (at < size && loop.nowMs() - start < kMostSimulatedMs) {
        const std::size_t length = data[at] == 0 ? 160 : data[at];
        ++at;
        const long long pauseMs = at < size ? 2LL * data[at++] : 0;
        const std::size_t n = std::min(length, size - at);
        if (n > 0) {
            // A silence on the line before these characters: surely a pause
            // when well over LinePauseMs, perhaps one near it.
            const long long startUs = std::max(loop.nowMs() * 1000, lineFreeUs);
            const long long silenceUs = startUs - lineFreeUs;
            if (!carried.text.empty() && silenceUs > (LinePauseMs - 5) * 1000)
                carried.silences.push_back({static_cast<long long>(carried.text.size()), silenceUs > (LinePauseMs + 5) * 1000});
            lineFreeUs = startUs + line.lineMicros(n);
            carried.text.append(reinterpret_cast<const char*>(data + at), n);
        }
        line.deviceWrite(std::string(reinterpret_cast<const char*>(data + at), n));
        at += n;
        loop.advance(pauseMs);
        checkKept(bench.station->s.Framing[0]);
    }
    // Whatever is still on the line arrives and is answered.
    loop.advance(line.lineMicros(size) / 1000 + 200);
    checkKept(bench.station->s.Framing[0]);
    return 0;
}
