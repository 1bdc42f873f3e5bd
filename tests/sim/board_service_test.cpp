/*
 * Checks what the simulated board does with the answers it receives: register transfers, service
 * requests, wear counters, live readings, test outputs and the splitting of incoming bytes into
 * answers. Slot 0 decides how an answer is read: 1 makes the other slots register values, while 2
 * asks for the registers and leaves the other slots as commands. Special command 4 is a service
 * request, with its code in the service slot. A register reply or an acknowledge takes the place
 * of one status frame, so the tests fetch it with the very next frame and expect plain status
 * after it.
 */
#include <gtest/gtest.h>

#include <set>

#include "board_harness.h"

namespace le::sim {
namespace {

using testing::BoardHarness;

TEST(BoardTransfer, ReadRequestGetsTheDefaultBankOnceThenStatusAgain) {
    BoardHarness h;
    h.nextFrame();
    h.answer({{SlotBankIndex, 2}, {SlotStartStop, 1}});  // read, and already the start
    const SlotValues bank = h.nextFrame();
    // Slot k carries register 32 + k, except slot 0, which repeats the 2 of the request. Slots 18
    // to 20 hold 50, 20 and 15, the start delays that give the default step numbers.
    const SlotValues expected = {2, 0,  0,  0,  0, 0, 0,  0,  16, 0,   0,  0,  0, 0,  0,  0,
                                 0, 0, 50, 20, 15, 3, 0, 50, 35, 70, 115, 25, 60, 0, 50, 15};
    EXPECT_EQ(bank, expected);  // slot 30 carries register 62 (50), not the sync value
    EXPECT_EQ(h.board.phase(), 1);
    const SlotValues after = h.nextFrame();
    EXPECT_EQ(after[SlotBankIndex], 0);
    EXPECT_EQ(after[SlotSync], FrameSyncValue);
}

TEST(BoardTransfer, WriteFrameStoresRegisters33To63AndReadGivesThemBack) {
    BoardHarness h;
    h.nextFrame();
    AnswerBytes write{};
    write[SlotBankIndex] = 1;
    // Values 201 to 231 fit a byte and differ from slot to slot, so a shifted or swapped register
    // would show.
    for (int k = 1; k < kSlotCount; ++k) write[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(200 + k);
    write[9] = 13;  // CR and LF are data inside the frame
    write[10] = 10;
    h.board.receive(encodeAnswerFrame(write));
    EXPECT_EQ(h.board.answersReceived(), 1);
    // Nothing discarded and one answer counted: the CR and LF in slots 9 and 10 did not end the
    // answer early.
    EXPECT_EQ(h.board.bytesDiscarded(), 0);
    EXPECT_EQ(h.board.registers()[0], 0);  // the bank index is not a register write
    for (int k = 1; k < kSlotCount; ++k) EXPECT_EQ(h.board.registers()[static_cast<std::size_t>(k)], write[static_cast<std::size_t>(k)]) << k;

    h.answer({{SlotBankIndex, 2}});
    const SlotValues bank = h.nextFrame();
    EXPECT_EQ(bank[SlotBankIndex], 2);
    for (int k = 1; k < kSlotCount; ++k) EXPECT_EQ(bank[static_cast<std::size_t>(k)], write[static_cast<std::size_t>(k)]) << k;
}

TEST(BoardService, ReadCounterRequestIsAcknowledgedWithTheWearCounters) {
    BoardConfig c = BoardHarness::quickConfig();
    // The first counter is 62285 minutes, 5 past a full hour, so that hours() is seen to drop the
    // remainder; the last stays below one hour.
    c.counterMinutes = {1038 * 60 + 5, 14 * 60, 59};
    BoardHarness h(c);
    h.nextFrame();
    // Code 5 asks for the counters without clearing them.
    h.answer({{SlotServiceCode, 5}, {SlotSpecialCommand, 4}});
    const SlotValues ack = h.nextFrame();
    EXPECT_EQ(ack[SlotSpecialCommand], ServiceDone);
    // The acknowledge carries three bytes for each counter from slot 13 on, in the order S lamp, H
    // lamp, magnetron.
    const WearCounter s{static_cast<std::uint8_t>(ack[13]), static_cast<std::uint8_t>(ack[14]), static_cast<std::uint8_t>(ack[15])};
    const WearCounter hl{static_cast<std::uint8_t>(ack[16]), static_cast<std::uint8_t>(ack[17]), static_cast<std::uint8_t>(ack[18])};
    const WearCounter m{static_cast<std::uint8_t>(ack[19]), static_cast<std::uint8_t>(ack[20]), static_cast<std::uint8_t>(ack[21])};
    EXPECT_EQ(s.hours(), 1038);
    EXPECT_EQ(hl.hours(), 14);
    EXPECT_EQ(m, (WearCounter{59, 0, 0}));
    EXPECT_EQ(ack[SlotSync], FrameSyncValue);
    // The station clears its request on the acknowledge; the board says 5 once.
    h.answer({{SlotSpecialCommand, 0}});
    EXPECT_EQ(h.nextFrame()[SlotSpecialCommand], 0);
}

TEST(BoardService, ResetCodesClearOneCounterEach) {
    const std::pair<int, WearCounterIndex> cases[] = {
        {2, CounterSLamp}, {3, CounterHLamp}, {4, CounterMagnetron}};
    for (auto [code, cleared] : cases) {
        // A new board for each code, so that the counters cleared by earlier codes do not hide a
        // reset that clears too much.
        BoardHarness h;
        h.nextFrame();
        h.answer({{SlotServiceCode, code}, {SlotSpecialCommand, 4}});
        const SlotValues ack = h.nextFrame();
        EXPECT_EQ(ack[SlotSpecialCommand], ServiceDone);
        for (int g = 0; g < 3; ++g) {
            const long long minutes = h.board.wearCounter(static_cast<WearCounterIndex>(g)).minutes();
            // The low byte counts minutes and the other two count blocks of 240 minutes. Bytes
            // 125, 3, 1 stand for 125 + 240 * (3 + 256 * 1) = 62285 minutes. The acknowledge must
            // already show the counter after the reset.
            const long long sent = ack[13 + 3 * g] + 240LL * (ack[14 + 3 * g] + 256LL * ack[15 + 3 * g]);
            EXPECT_EQ(sent, minutes) << "code " << code << " counter " << g;
            if (g == cleared) EXPECT_EQ(minutes, 0);
            else EXPECT_GT(minutes, 0) << "code " << code << " counter " << g;
        }
    }
}

TEST(BoardService, CountersRunWithLampMagnetronAndQthRelay) {
    BoardConfig c = BoardHarness::quickConfig();
    // Starting from zero makes the minutes read at the end the time run in this test.
    c.counterMinutes = {0, 0, 0};
    BoardHarness h(c);
    h.runToPhase5();  // phases 2 to 4 took 3 s with the magnetron on
    // The relay goes on only now, in phase 5, so the H lamp counter covers just the 2 minutes that
    // follow.
    h.answer({{SlotStartStop, 1}, {SlotQthRelay, 1}});
    h.advanceBy(2 * 60000);
    EXPECT_EQ(h.board.wearCounter(CounterSLamp).minutes(), 2);
    EXPECT_EQ(h.board.wearCounter(CounterHLamp).minutes(), 2);
    EXPECT_EQ(h.board.wearCounter(CounterMagnetron).minutes(), 2);  // 2 min 3 s
}

TEST(BoardService, FreezeHoldsTheReadingsUntilReleased) {
    BoardHarness h;
    h.runToPhase5();
    h.answer({{SlotStartStop, 1}, {SlotServiceCode, 1}, {SlotSpecialCommand, 4}});
    EXPECT_TRUE(h.board.frozen());
    h.nextFrame();  // the acknowledge
    // The reference is the first status frame after the acknowledge; the five frames after it must
    // repeat its readings exactly although the lamp is running.
    const SlotValues a = h.nextFrame();
    for (int i = 0; i < 5; ++i) {
        const SlotValues b = h.nextFrame();
        for (int k = SlotMatTemperature; k <= SlotRh; ++k) EXPECT_EQ(b[static_cast<std::size_t>(k)], a[static_cast<std::size_t>(k)]) << k;
    }
    // Code 0 with the same special command releases the readings; the start is carried on so that
    // the engine keeps running.
    h.answer({{SlotStartStop, 1}, {SlotServiceCode, 0}, {SlotSpecialCommand, 4}});
    EXPECT_FALSE(h.board.frozen());
}

TEST(BoardReadings, LiveValuesArePlausibleAndMove) {
    BoardHarness h;
    const SlotValues idle = h.nextFrame();
    EXPECT_EQ(idle[SlotLpc], 0);
    EXPECT_EQ(idle[SlotTachoM], 0);
    EXPECT_GT(idle[SlotMatTemperature], 15);
    h.runToPhase5();
    h.answer({{SlotStartStop, 1}, {SlotPowerSetpoint, 100}});
    EXPECT_EQ(h.board.power(), 100);
    h.advanceBy(3000);  // let the light settle on the new setpoint
    std::set<int> lpcSeen;
    for (int i = 0; i < 50; ++i) {
        const SlotValues v = h.nextFrame();
        lpcSeen.insert(v[SlotLpc]);
        // Readings must stay below 255, the top of a byte, so a value stuck at the limit fails.
        for (int k = SlotMatTemperature; k <= SlotTachoV2; ++k) {
            EXPECT_GE(v[static_cast<std::size_t>(k)], 0);
            EXPECT_LT(v[static_cast<std::size_t>(k)], 255);
        }
        EXPECT_GT(v[SlotLpc], 70);        // above the board's phase-5 light level
        EXPECT_GT(v[SlotLfc], 15);        // above the LFC level of phase 5
        EXPECT_LT(v[SlotShtTemperature], 60);  // below the holder limit
        EXPECT_NEAR(v[SlotTachoM], 84, 3);
        EXPECT_NEAR(v[SlotTachoV1], 50, 3);
    }
    // A constant reading would pass the bounds above; over these 50 frames, 5 s, the light must
    // take at least two values.
    EXPECT_GT(lpcSeen.size(), 1u);
}

TEST(BoardReadings, HardwareTestOutputsRunMotorAndFansInPhaseZero) {
    struct Case {
        int special;
        bool motor, fans;
    };
    // Special command 1 runs motor and fans, 2 the motor only, 3 the fans only, and 0 neither.
    for (const Case& c : {Case{1, true, true}, Case{2, true, false}, Case{3, false, true}, Case{0, false, false}}) {
        BoardHarness h;
        h.nextFrame();
        h.answer({{SlotSpecialCommand, c.special}});
        h.advanceBy(3000);
        const SlotValues v = h.nextFrame();
        // Above 40 counts as running, well under the 84 and 50 expected in phase 5. Comparing with
        // the flag also checks that an output not asked for stays off.
        EXPECT_EQ(v[SlotTachoM] > 40, c.motor) << c.special;
        EXPECT_EQ(v[SlotTachoV1] > 40 && v[SlotTachoV2] > 40, c.fans) << c.special;
        EXPECT_EQ(v[SlotPhase], 0);
    }
}

TEST(BoardReceive, AnswersAreFramedByLengthAndResynchronised) {
    BoardHarness h;
    h.nextFrame();
    const std::string a = encodeAnswerFrame(h.echo({{SlotQthRelay, 1}}));
    // In pieces.
    h.board.receive(a.substr(0, 10));
    // The first two pieces make 33 of the 34 bytes, so no answer may count yet; the last byte
    // completes it. The clock stands still between the pieces, unlike with the fragment further
    // down.
    h.board.receive(a.substr(10, 23));
    EXPECT_EQ(h.board.answersReceived(), 0);
    h.board.receive(a.substr(33));
    EXPECT_EQ(h.board.answersReceived(), 1);
    EXPECT_EQ(h.board.qthRelay(), 1);
    // A stray byte before an answer is slid over.
    h.board.receive("\x07" + encodeAnswerFrame(h.echo({{SlotAlarmRelay, 1}})));
    EXPECT_EQ(h.board.answersReceived(), 2);
    // Only the stray byte is lost: the 34 bytes behind it still give a whole answer.
    EXPECT_EQ(h.board.bytesDiscarded(), 1);
    EXPECT_EQ(h.board.alarmRelay(), 1);
    EXPECT_EQ(h.board.lastAnswer().value()[SlotAlarmRelay], 1);
    // A fragment left over from long ago is dropped before the next answer.
    h.board.receive(a.substr(0, 5));
    // Half a second of silence makes the 5 bytes stale. Without the drop they would be joined to
    // the start of the next answer.
    h.advanceBy(500);
    h.board.receive(encodeAnswerFrame(h.echo({{SlotMotorSpeed, 90}})));
    EXPECT_EQ(h.board.answersReceived(), 3);
    // The one stray byte from before plus the 5 of the fragment.
    EXPECT_EQ(h.board.bytesDiscarded(), 6);
    EXPECT_EQ(h.board.motorSpeedCommand(), 90);
}

}  // namespace
}  // namespace le::sim
