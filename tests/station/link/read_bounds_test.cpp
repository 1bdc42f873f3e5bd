// A parameter read's reply, told by its place on the line, and the read's
// bounds: a reply that never comes ends the read 5 s after the answer that
// asked for it, and a port closed while the reply is awaited ends it at once;
// the window that asked says so, and a start waiting for it goes on.
#include <algorithm>
#include <string>

#include "common/start_on_wire.h"
#include "link/link_times.h"
#include "link/port_activation.h"
#include "link/read_requests.h"
#include "operation/engine_start.h"
#include "platform/dialogs.h"
#include "service/valeur_des_param_form.h"
#include "station/link_station_fixture.h"
#include "station/operation_fixture.h"

namespace le {
namespace {

const std::string kReadFailedOnLe1 = "Reading the settings on LE1 failed: its board did not reply ! ";

int boxesSaying(const std::string& text) {
    const auto& shown = Dialogs::instance().shown();
    return static_cast<int>(std::count_if(shown.begin(), shown.end(), [&](const ShownBox& b) { return b.text == text; }));
}

// LE1's board on its line, connected; the moment the answer carrying a read
// request reaches it, `heard` runs (after the board has it).
struct ReadBoundsTest : OperationTest {
    void SetUp() override {
        startUp();
        addEngine(0);
        connect({0});
        advance(1000);
        MemoryLink& line = link(1);
        auto toBoard = line.onDeviceReceive;
        line.onDeviceReceive = [this, toBoard](const std::string& bytes) {
            toBoard(bytes);
            if (bytes.size() == 34 && bytes[0] == FrameModeRead && requestHeardAt < 0) {
                requestHeardAt = loop.nowMs();
                if (heard) heard();
            }
        };
    }
    std::function<void()> heard;
    long long requestHeardAt = -1;
};

// The board hears the request and sends nothing more: no frame passes that
// could end the read, which ends by its bound, 5 s after the answer that
// carried the request, and is said then.
TEST_F(ReadBoundsTest, AReplyThatNeverComesIsSaidFailedAtTheReadsBound) {
    heard = [this] { engineBoard(0).setSilent(true); };
    station().ValeurDesParam().LireLP1.userClick();
    advance(1500);
    ASSERT_GE(requestHeardAt, 0);
    loop.advanceTo(requestHeardAt + BankReplyWaitMs - 300);
    EXPECT_EQ(boxesSaying(kReadFailedOnLe1), 0);
    EXPECT_GE(s().Framing[0].bank.from, 0) << "the reply is still awaited";
    loop.advanceTo(requestHeardAt + BankReplyWaitMs + 400);
    EXPECT_EQ(boxesSaying(kReadFailedOnLe1), 1);
    EXPECT_EQ(s().Framing[0].bank.from, -1);
    EXPECT_EQ(s().FrameMode, FrameModeNormal);
}

// The port is closed (as the COM-port window closes an engine it unticks)
// right after the board heard the request: what comes on the port later is
// told from nothing before, so the read has failed, and says so at once.
TEST_F(ReadBoundsTest, ClosingThePortFailsTheWindowsReadAtOnce) {
    heard = [this] { CloseEnginePort(station(), 0); };
    station().ValeurDesParam().LireLP1.userClick();
    advance(1500);
    ASSERT_GE(requestHeardAt, 0);
    loop.advanceTo(requestHeardAt + 600);
    EXPECT_EQ(boxesSaying(kReadFailedOnLe1), 1);
    EXPECT_EQ(s().Framing[0].bank.from, -1);
}

// The same for the read of a start: the start ends at once, said with its
// port closed, instead of waiting out its whole bound.
TEST_F(ReadBoundsTest, ClosingThePortEndsAStartsReadAtOnce) {
    heard = [this] { CloseEnginePort(station(), 0); };
    GiveStartCommand(s(), 0);  // as the Start button of a Normal row does
    const long long t0 = loop.nowMs();
    EXPECT_FALSE(LectParamStamp(station(), 0, StartBy::Operator));
    ASSERT_GE(requestHeardAt, 0);
    EXPECT_LT(loop.nowMs() - requestHeardAt, 1000);
    EXPECT_LT(loop.nowMs() - t0, 3000);
    EXPECT_EQ(log().List4.items().back(), "LE1  Port closed, LE not started ");
    EXPECT_EQ(s().StartStopCommand[0], 0);
}

}  // namespace

namespace linktest {
namespace {

// The board's reply is the first frame it begins once the request has
// reached it. The board sends on its own time, with pauses between frames:
//  - the station, busy, writes the answer that carries the request late,
//    and the board begins a frame right after, before the request can reach
//    it: that frame is no reply; the reply is the frame after it;
//  - the board begins a frame right after the one answered, and the port,
//    read lazily, still holds it as the answer goes; noise turned its slot 0
//    into 2: it came before the request, so it is no reply; the reply is the
//    frame after it.
struct ReadReplyPlaceTest : LinkStationTest {};

TEST_F(ReadReplyPlaceTest, TheReplyIsTheFirstFrameTheBoardBeginsOnceTheRequestHasReachedIt) {
    FrameValues bank{};
    for (int k = 1; k < 32; ++k) bank[static_cast<std::size_t>(k)] = (k * 37) % 256;
    bank[0] = BankReplyIndex;
    bank[30] = 50;
    FrameValues before = kRunning;
    before[10] = 44;
    FrameValues turned = before;
    turned[0] = BankReplyIndex;
    // Written left-aligned: no character after such a frame may be its own,
    // so its answer goes 30 ms after it whatever follows.
    auto leftText = [](const FrameValues& v) {
        std::string text;
        for (int x : v) {
            const std::string d = std::to_string(x);
            text += d + std::string(5 - d.size(), ' ');
        }
        return text;
    };
    // The first frame ends at 84 ms, its answer due at 114.
    struct Case {
        const char* what;
        std::string first;
        long long busyFrom, busyMs;  // the station busy
        long long holdMs;            // the port hands characters over that late
        long long secondAt;          // the second frame's start, from the first's
        std::string second;
    };
    const Case cases[] = {
        {"a frame begun just after the late answer", frameText(kRunning), 90, 40, 0, 132, frameText(before)},
        {"a frame the port held as the answer went, slot 0 turned to 2", leftText(kRunning), 0, 0, 30, 90,
         leftText(turned)}};
    int port = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int i = port++;
        openPort(i);
        MemoryLink& line = link(i + 1);
        line.setChunkSizes({8});  // as through a USB adapter
        line.setHoldMs(c.holdMs);
        s().TransferLE = i + 1;
        s().FrameMode = FrameModeRead;
        ReadRequested(*st, i + 1, false);
        const long long t0 = loop.nowMs() + 100;
        line.deviceWriteAt(t0, c.first);  // answered 30 ms after its end, with the request
        if (c.busyMs > 0) loop.postAt(t0 + c.busyFrom, [this, ms = c.busyMs] { loop.busyFor(ms); });
        line.deviceWriteAt(t0 + c.secondAt, c.second);
        line.deviceWriteAt(t0 + 750, frameText(bank));
        line.deviceWriteAt(t0 + 1250, frameText(kRunning));
        loop.advanceTo(t0 + 1800);

        ASSERT_GE(answers(i).size(), 1u);
        EXPECT_EQ(answers(i)[0][0], FrameModeRead);
        EXPECT_EQ(s().BankReplyCount[i], 1);
        EXPECT_EQ(s().BankReadFailures[i], 0);
        for (int k = 0; k < 32; ++k) EXPECT_EQ(s().ParamTable(i, k), bank[static_cast<std::size_t>(k)]) << k;
    }
}

// At ten frames a second the reply comes, and noise turns slot 0 of the
// status frame right after it into 2: the reply cannot be told whole and is
// not taken (nothing reaches the registers), but the window that asked does
// not say that the board did not reply.
TEST_F(ReadReplyPlaceTest, AReplyFollowedByANoisyFrameIsNotTakenNorSaidMissing) {
    FrameValues bank{};
    for (int k = 1; k < 32; ++k) bank[static_cast<std::size_t>(k)] = (k * 37) % 256;
    bank[0] = BankReplyIndex;
    bank[30] = 50;
    FrameValues turned = kRunning;
    turned[0] = BankReplyIndex;
    openPort(0);
    MemoryLink& line = link(1);
    s().TransferLE = 1;
    s().FrameMode = FrameModeRead;
    ReadRequested(*st, 1, true);
    const long long t0 = loop.nowMs() + 100;
    // A frame every 100 ms: the first is answered with the request, the
    // second began before the request reached the board, the third is the
    // reply.
    line.deviceWriteAt(t0, frameText(kRunning));
    line.deviceWriteAt(t0 + 100, frameText(kRunning));
    line.deviceWriteAt(t0 + 200, frameText(bank));
    line.deviceWriteAt(t0 + 300, frameText(turned));
    for (int k = 4; k < 12; ++k) line.deviceWriteAt(t0 + 100 * k, frameText(kRunning));
    loop.advanceTo(t0 + 1700);

    ASSERT_GE(answers(0).size(), 1u);
    EXPECT_EQ(answers(0)[0][0], FrameModeRead);
    EXPECT_EQ(s().BankReplyCount[0], 0);
    EXPECT_EQ(s().BankReadFailures[0], 1);
    int same = 0;
    for (int k = 1; k < 32; ++k) same += s().ParamTable(0, k) == bank[static_cast<std::size_t>(k)];
    EXPECT_LT(same, 31) << "the reply reached the registers";
    const auto& shown = Dialogs::instance().shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text,
              "Reading the settings on LE1 failed: what may be its reply came, but the frame after it was not in "
              "step, so it was not taken ! ");
}

}  // namespace
}  // namespace linktest
}  // namespace le
