// A station too busy to read while a board's frame comes: the characters
// that came meanwhile are no pause. The station on a real port whose other
// end the test holds; a board's frame written in two parts: the first read
// by the station (its port then looks for the rest at its line time, finds
// none and watches the line), the second while the station is busy past the
// time its line-pause timer is due. The timer's look at the line takes the
// second part in first, so the frame is whole and answered with its own
// echo.
//
// Nothing here rests on how soon the station or the test runs: the busy
// spell is a task of the station's own loop, due after the port's look and
// before the line-pause timer the first part started (the loop runs what is
// due in the order it fell due, however late), and it lasts until that
// timer is overdue and the port holds the second part; every wait is for
// what the station did, not for a time. About 5 s.
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "e2e/e2e_support.h"
#include "e2e/one_engine_road.h"
#include "e2e/pty.h"
#include "link/link_times.h"
#include "shell/log_form.h"
#include "sim/frame_codec.h"
#include "station/station.h"

namespace le::e2e {
namespace {

constexpr int kMarkSlot = 14;  // a reading the answer echoes

std::string frameMarked(int mark) {
    sim::SlotValues v{};
    v[30] = 123;
    v[kMarkSlot] = mark;
    return sim::encodeStatusFrame(v);
}

TEST(LinePauseBusyTest, CharactersThatCameWhileTheStationWasBusyAreNoPause) {
    TempHome home;
    RealLoop real;
    prepareRealStation();
    Pty pty;
    ASSERT_FALSE(pty.slaveName.empty());
    home.linkPort(1, pty.slaveName);
    {
        Station st;
        openLe1ByTheUsersRoad(st, real);
        if (HasFatalFailure()) return;
        EventLoop& loop = EventLoop::current();
        const LineFraming& f = st.s.Framing[0];
        const auto answeredMark = [&] { return static_cast<int>(st.s.LastSentFrame(kMarkSlot, 0)); };
        // Every answer the board got, in order (the station writes nothing
        // else on this line).
        std::string got;
        const auto answerWithMark = [&](int mark) {
            got += pty.take();
            for (std::size_t at = 0; at + 34 <= got.size(); at += 34)
                if (static_cast<unsigned char>(got[at + kMarkSlot]) == mark) return true;
            return false;
        };

        // A board in step: frames until one is answered (the first may come
        // too soon after the port opened to be placed), then one more, which
        // a station in step answers however late.
        int mark = 0;
        do {
            pty.write(frameMarked(++mark));
            real.waitFor([&] { return answeredMark() == mark; }, 1000);
        } while (mark < 20 && answeredMark() != mark);
        ASSERT_EQ(answeredMark(), mark) << "the board's frames are not answered";
        pty.write(frameMarked(++mark));
        ASSERT_TRUE(real.waitFor([&] { return answeredMark() == mark; }, kPatienceMs)) << "not in step";
        ASSERT_EQ(st.s.FrameValidMarker[0], 123);

        const std::string frame = frameMarked(50);
        const long long arrivedBefore = f.arrived;
        bool busyDone = false;
        long long overdueBy = 0;
        // Busy from 150 ms after the station has the first part: after the
        // port's look for the rest (due at the rest's line time, 42 ms) and
        // before the line-pause timer (250 ms, on the next beat). The rest of
        // the frame comes meanwhile; the spell ends once the port holds it
        // and the line-pause timer is overdue.
        const std::function<void()> busySpell = [&] {
            // (On the real clock the timer falls due on a beat, up to one
            // beat after its interval.)
            const long long pauseDueMs = f.lastArrivalMs + LinePauseMs + EventLoop::kBeatMs;
            pty.write(frame.substr(80));
            const long long giveUpMs = loop.nowMs() + kPatienceMs;
            while (loop.nowMs() < giveUpMs &&
                   (loop.nowMs() <= pauseDueMs + 20 || st.Log().MSComm(0).heldByDevice() < 80))
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            overdueBy = loop.nowMs() - pauseDueMs;
            busyDone = true;
        };
        // (Looked for a millisecond after each look that did not find the
        // first part in: due no later than the moment it came in.)
        std::function<void()> once = [&] {
            if (f.arrived < arrivedBefore + 80) {
                loop.postAt(loop.nowMs() + 1, once);
                return;
            }
            loop.postAt(f.lastArrivalMs + 150, busySpell);
        };
        loop.post(once);
        pty.write(frame.substr(0, 80));
        ASSERT_TRUE(real.waitFor([&] { return busyDone; }, kPatienceMs));
        ASSERT_GT(overdueBy, 0) << "the second part never came into the port";
        EXPECT_TRUE(real.waitFor([&] { return answerWithMark(50); }, kPatienceMs))
            << "the frame that came while the station was busy was not answered (line-pause timer overdue by "
            << overdueBy << " ms when the station ran again)";
    }
    serialBackendFactory() = nullptr;
    setCurrentDirectory("");
}

}  // namespace
}  // namespace le::e2e
