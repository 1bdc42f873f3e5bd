// A station too busy to read while a board's frame comes: the characters
// that came meanwhile are no pause. The station on a real port whose other
// end the test holds, the board's frame written in three parts: the second
// while the station is busy past the time its line-pause timer is due, the
// third after. The timer's look at the line takes the second part in first,
// so the frame is whole and answered with its own echo. About 5 s.
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "e2e/e2e_support.h"
#include "e2e/one_engine_road.h"
#include "e2e/pty.h"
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
        const auto never = [] { return false; };
        // The mark echoed by the next answer, if one comes within 2 s.
        const auto answerMark = [&]() -> std::optional<int> {
            std::string got;
            real.waitFor([&] {
                got += pty.take();
                return got.size() >= 34;
            }, 2000);
            if (got.size() < 34) return std::nullopt;
            return static_cast<unsigned char>(got[kMarkSlot]);
        };
        // A board sending three frames a second until the station answers
        // them in step.
        int answered = 0;
        for (int k = 1; k <= 12 && answered < 2; ++k) {
            pty.write(frameMarked(k));
            real.waitFor(never, 300);
            const std::string got = pty.take();
            answered = got.size() == 34 && static_cast<unsigned char>(got[kMarkSlot]) == k ? answered + 1 : 0;
        }
        ASSERT_EQ(answered, 2) << "the board's frames are not answered";
        ASSERT_EQ(st.s.FrameValidMarker[0], 123);

        const std::string third = frameMarked(50);
        pty.write(third.substr(0, 80));
        ASSERT_TRUE(real.waitFor([&] { return st.Log().MSComm(0).inBufferCount() == 80; }, kPatienceMs));
        real.waitFor(never, 70);  // the device has looked for the rest, found none, and watches the line
        // Busy 500 ms: 40 characters come 30 ms in, written from within
        // the busy spell so that they come while it lasts however late it
        // begins; the line-pause timer (250 ms after the first part) is due
        // meanwhile. The rest comes 570 ms after them.
        std::thread board;
        EventLoop::current().post([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            pty.write(third.substr(80, 40));
            board = std::thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(570));
                pty.write(third.substr(120));
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(470));
        });
        const std::optional<int> mark = answerMark();
        if (board.joinable()) board.join();
        EXPECT_EQ(mark, 50) << "the frame written while the station was busy was not answered";
    }
    serialBackendFactory() = nullptr;
    setCurrentDirectory("");
}

}  // namespace
}  // namespace le::e2e
