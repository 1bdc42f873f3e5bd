// The answer to every board frame: its timing, its bytes, when none goes out,
// and what a frame that fails to convert leaves behind.
#include "common/start_life.h"
#include "common/start_on_wire.h"
#include "common/board_silence.h"
#include "station/link_station_fixture.h"

#include "shell/software_settings_form.h"
#include "state/colors.h"

namespace le::linktest {
namespace {

class LinkAnswerTest : public LinkStationTest {
protected:
    void SetUp() override {
        LinkStationTest::SetUp();
        openPort(0);
        s().TransferLE = 1;
        s().FrameMode = 0;
        ReleaseStartToWire(station(), 0);
        s().QthRelayCommand[0] = 1;
        s().ServiceCode[0] = 0;
        s().MotorSpeedCommand[0] = 100;
        s().SpecialCommand[0] = 0;
    }

    // Records when engine i's frames are handled and when its answer timer
    // writes.
    void watchTiming(int i = 0) {
        auto onComm = log().MSComm(i).onComm;
        log().MSComm(i).onComm = [this, onComm, i] {
            if (log().MSComm(i).commEvent() == CommEvReceive) handledAt.push_back(loop.nowMs());
            onComm();
        };
        auto tick = log().answerTimer(i).onTimer;
        log().answerTimer(i).onTimer = [this, tick, i] {
            const auto before = link(i + 1).writtenByStation().size();
            tick();
            if (link(i + 1).writtenByStation().size() != before)
                writes.push_back({loop.nowMs(), link(i + 1).writtenByStation().substr(before)});
        };
    }

    std::vector<long long> handledAt;
    std::vector<Written> writes;
};

TEST_F(LinkAnswerTest, WorkedExample30msAfterTheFrame) {
    watchTiming();
    sendFrame(0, kRunning);

    ASSERT_EQ(handledAt.size(), 1u);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].atMs - handledAt[0], 30);
    const unsigned char expected[34] = {0x00, 0x05, 0x01, 0x00, 0x50, 0x0C, 0x01, 0x00, 0x00, 0x00, 0x2D, 0x26,
                                        0x00, 0x96, 0x11, 0x13, 0x0A, 0x0D, 0x3C, 0x00, 0x00, 0x00, 0x00, 0x00,
                                        0x64, 0x00, 0x17, 0x64, 0x50, 0x50, 0x7B, 0x00, 0x0D, 0x0A};
    EXPECT_EQ(writes[0].bytes, std::string(reinterpret_cast<const char*>(expected), 34));
    // The power of 80 came from the setpoint file at the first phase-5 frame.
    EXPECT_EQ(s().PowerCommand[0], 80);
    EXPECT_EQ(log().Label15[0].caption(), "800");
    EXPECT_EQ(log().Label21[0].caption(), "yes");
    EXPECT_EQ(log().Label21[0].backColor(), ColorRunning);
    for (int k = 0; k < 32; ++k) EXPECT_EQ(s().LastSentFrame(k, 0), static_cast<unsigned char>(expected[k])) << k;

    FrameValues phase4 = kRunning;
    phase4[1] = 4;
    sendFrame(0, phase4);
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(static_cast<unsigned char>(writes[1].bytes[1]), 4);
    EXPECT_EQ(static_cast<unsigned char>(writes[1].bytes[4]), 77);
}

TEST_F(LinkAnswerTest, ReadyCellTurnsBackToNoAfterItsInterval) {
    struct Case { int engine; long long readyMs; };
    for (const Case& c : {Case{0, 980}, Case{1, 980}, Case{2, 970}, Case{7, 970}}) {
        if (c.engine != 0) openPort(c.engine);
        watchTiming(c.engine);
        sendFrame(c.engine, kRunning);
        Label& ready = log().Label21[c.engine];
        ASSERT_EQ(ready.caption(), "yes") << c.engine;
        const long long answeredAt = writes.back().atMs;
        loop.advanceTo(answeredAt + c.readyMs - 1);
        EXPECT_EQ(ready.caption(), "yes") << c.engine;
        loop.advanceTo(answeredAt + c.readyMs);
        EXPECT_EQ(ready.caption(), "no") << c.engine;
        EXPECT_EQ(ready.backColor(), ColorIdle) << c.engine;
    }
}

// Eight boards at two frames a second, every frame answered: no Ready cell
// reads "no" between two answers, nor does the lost-link watchdog count one
// tick (each answer counts the Ready-reset interval afresh). A board that
// falls silent shows "no" that interval after its last answer, and the
// watchdog declares its link lost on its 26th tick from then.
TEST_F(LinkAnswerTest, ReadyStaysYesWhileEveryFrameIsAnswered) {
    SoftwareSettingsForm& settings = st->SoftwareSettings();
    for (int i = 0; i < 8; ++i) settings.Check1[i].setValue(1);
    settings.Check3.setValue(1);  // the lost-link watchdog
    std::vector<sim::Board*> boards;
    for (int i = 0; i < 8; ++i) {
        if (i != 0) openPort(i);
        sim::BoardConfig config;
        config.periodMs = 500;
        config.firstFrameMs = loop.nowMs() + 500 * i / 8;  // spread as independent boards
        config.seed = static_cast<std::uint32_t>(i + 1);
        boards.push_back(&addBoard(i + 1, config));
    }
    loop.advance(2000);
    for (int ms = 0; ms < 10000; ++ms) {
        loop.advance(1);
        for (int i = 0; i < 8; ++i) {
            ASSERT_EQ(log().Label21[i].caption(), "yes") << "LE" << i + 1 << " at " << ms << " ms";
            ASSERT_EQ(s().NoCommTicks[i], 0) << "LE" << i + 1 << " at " << ms << " ms";
        }
    }

    // LE4 falls silent.
    boards[3]->setSilent(true);
    const std::size_t answers4 = link(4).stationWritesAtMs().size();
    long long noAt = -1, lostAt = -1;
    for (int ms = 0; ms < 15000 && lostAt < 0; ++ms) {
        loop.advance(1);
        if (noAt < 0 && log().Label21[3].caption() == "no") noAt = loop.nowMs();
        if (lostAt < 0 && s().NoCommFlag[3] == 1) lostAt = loop.nowMs();
        for (int i = 0; i < 8; ++i) {
            if (i == 3) continue;
            ASSERT_EQ(log().Label21[i].caption(), "yes") << "LE" << i + 1;
        }
    }
    // (The answer to its last frame went out after it fell silent.)
    ASSERT_LE(link(4).stationWritesAtMs().size(), answers4 + 1);
    const long long lastAnswer = link(4).stationWritesAtMs().back();
    EXPECT_EQ(noAt - lastAnswer, 970);
    EXPECT_GE(lostAt, noAt + 25 * 500);
    EXPECT_LT(lostAt, noAt + 26 * 500);
    EXPECT_EQ(log().List4.items().back(), "LE4  No communication with machine System!");
}

TEST_F(LinkAnswerTest, NoAnswerUntilTheFrameIsInStep) {
    FrameValues out = kRunning;
    out[30] = 122;
    s().TransferLE = 1;
    s().FrameMode = 2;
    sendFrame(0, out, 1000);
    EXPECT_TRUE(answers(0).empty());
    EXPECT_EQ(s().FrameValidMarker[0], 0);
    EXPECT_EQ(log().Label21[0].caption(), " ---");
    EXPECT_FALSE(log().answerTimer(0).enabled());  // nothing owed
    EXPECT_EQ(s().FrameMode, 2);                   // the request waits

    // Slot 30 written either way means 123.
    for (const std::string sync : {"  123", "00123"}) {
        std::string text = frameText(kRunning);
        text.replace(150, 5, sync);
        const auto before = answers(0).size();
        sendText(0, text);
        ASSERT_EQ(answers(0).size(), before + 1) << sync;
        EXPECT_EQ(s().FrameValidMarker[0], 123);
    }
    EXPECT_EQ(answers(0)[0][0], 2);  // the first answer carried the read request
    EXPECT_EQ(answers(0)[1][0], 0);
    EXPECT_EQ(s().FrameMode, 0);
}

TEST_F(LinkAnswerTest, OneAnswerPerFrameFromARunningBoard) {
    sim::BoardConfig config;
    config.periodMs = 500;
    sim::Board& board = addBoard(1, config);
    loop.advance(10'000);
    board.setSilent(true);
    loop.advance(200);  // the last answer has reached the board
    EXPECT_GE(board.framesSent(), 19);
    EXPECT_EQ(board.answersReceived(), board.framesSent());
    EXPECT_EQ(board.bytesDiscarded(), 0);
    EXPECT_EQ(link(1).writtenByStation().size(), 34u * static_cast<std::size_t>(board.answersReceived()));
}

// A whole frame that does not convert, or converts out of step, is not
// taken: no field, no cell, and the marker drops to 0. A single frame that
// fails to convert right after one in step is still answered, with the last
// whole frame's echo and the commands of the moment; a second one in a row,
// or a frame out of step, is not: its answer goes out with the next frame in
// step, echoing that frame with the commands of the moment (a start carried
// by the failed frame's answer is carried no more once the next frame shows
// the board heard it).
TEST_F(LinkAnswerTest, AFrameNotTakenIsAnsweredOnlyAsASingleFailure) {
    sendFrame(0, kRunning);
    const auto rowBefore = log().Label24[0].caption();

    FrameValues other = kRunning;
    other[1] = 6;     // a phase the station must not take
    other[11] = 99;
    struct Case { const char* why; int slot; const char* text; bool failsToConvert; };
    const Case cases[] = {{"no number", 5, "     ", true},      {"above 255", 7, "  256", true},
                          {"letter", 20, " 1x  ", true},         {"phase above 7", 1, "   54", false},
                          {"start/stop 3", 2, "    3", false},   {"activation 2", 3, "    2", false},
                          {"QTH relay 2", 6, "    2", false},    {"QTH state 3", 7, "    3", false},
                          {"alarm relay 2", 8, "    2", false},  {"slot 30 not 123", 30, "  122", false}};
    int command = 1;
    int commandNow = 1;
    FrameValues lastTaken = kRunning;
    auto expectNothingTaken = [&](const Case& c, const char* which) {
        EXPECT_EQ(s().FrameValidMarker[0], 0) << c.why << which;
        EXPECT_EQ(s().LEPhase[0], 5) << c.why << which;
        EXPECT_EQ(s().ShtTemperature[0], 38) << c.why << which;
        EXPECT_EQ(s().RestStarted[0], 0) << c.why << which;
        EXPECT_EQ(log().Label24[0].caption(), rowBefore) << c.why << which;
        EXPECT_EQ(log().Label41[0].caption(), "38") << c.why << which;
        for (int k = 0; k < 32; ++k) EXPECT_EQ(s().LastReceivedFrame(k, 0), lastTaken[k]) << c.why << " slot " << k;
        EXPECT_EQ(s().ReceiveText[0], "") << c.why << which;
    };
    auto expectEcho = [&](const std::vector<int>& a, const FrameValues& of, const Case& c, const char* which) {
        for (int k : {1, 3, 5, 7, 9, 10, 11, 13, 20, 30}) EXPECT_EQ(a[k], of[k]) << c.why << which << " slot " << k;
        EXPECT_EQ(a[2], commandNow) << c.why << which;
        EXPECT_EQ(a[4], 80) << c.why << which;
    };
    for (const Case& c : cases) {
        std::string text = frameText(other);
        text.replace(static_cast<std::size_t>(c.slot) * 5, 5, c.text);
        auto before = answers(0).size();
        command = 3 - command;  // a command changed since the last answer
        commandNow = command;
        if (command == 1)
            ReleaseStartToWire(station(), 0);  // a start the start road let out
        else
            s().StartStopCommand[0] = command;
        sendText(0, text, 400);

        expectNothingTaken(c, "");
        if (c.failsToConvert) {
            ASSERT_EQ(answers(0).size(), before + 1) << c.why;
            expectEcho(answers(0).back(), lastTaken, c, "");
            EXPECT_EQ(log().Label21[0].caption(), "yes") << c.why;

            // The same failure again, the marker being 0: no answer.
            before = answers(0).size();
            sendText(0, text, 400);
            expectNothingTaken(c, " (again)");
        }
        EXPECT_EQ(answers(0).size(), before) << c.why;
        EXPECT_FALSE(log().answerTimer(0).enabled()) << c.why;  // nothing owed

        FrameValues next = kRunning;
        next[10] = lastTaken[10] + 1;  // a new MAT reading
        // A board that runs with its start echoed has heard a start that an
        // answer carried.
        if (c.failsToConvert && command == 1) commandNow = 0;
        sendFrame(0, next);
        EXPECT_EQ(s().FrameValidMarker[0], 123) << c.why;
        ASSERT_EQ(answers(0).size(), before + 1) << c.why;
        expectEcho(answers(0).back(), next, c, " (next)");
        lastTaken = next;
    }
}

// After a silence of 3 s the board may have been reset: a whole frame that
// fails to convert is then answered by nothing, though the frame before it
// was in step (its echo is no longer the board's news).
TEST_F(LinkAnswerTest, AFrameThatFailsToConvertAfterASilenceIsNotAnswered) {
    sendFrame(0, kRunning);
    ASSERT_EQ(answers(0).size(), 1u);
    ASSERT_EQ(s().FrameValidMarker[0], 123);
    advance(SilentAfterMs + 500);
    std::string text = frameText(kRunning);
    text.replace(5 * 5, 5, "  x  ");
    sendText(0, text, 400);
    EXPECT_EQ(answers(0).size(), 1u);
    EXPECT_EQ(s().FrameValidMarker[0], 0);
}

// The read request rides the next answer of its own engine only; a bank
// reply is taken only from the engine asked, after that answer, and is
// answered by no frame of its own: no answer echoes a bank reply's 2.
TEST_F(LinkAnswerTest, SlotZeroCarriesTheRequestOnlyForTheEngineOfTheTransfer) {
    openPort(4);
    sendFrame(0, kRunning);
    sendFrame(4, kRunning);
    FrameValues bank = kRunning;  // a bank reply: slot 0 = 2, register 62 = 123
    bank[0] = 2;
    bank[29] = 77;
    s().TransferLE = 1;
    s().FrameMode = 2;

    // LE5 was asked nothing: its bank reply is no frame.
    sendFrame(4, bank, 600);
    EXPECT_EQ(answers(4).size(), 1u);
    EXPECT_NE(s().ParamTable(4, 29), 77);
    EXPECT_EQ(s().FrameMode, 2);  // LE1's request is still pending
    sendFrame(4, kRunning, 600);
    ASSERT_EQ(answers(4).size(), 2u);
    EXPECT_EQ(answers(4).back()[0], 0);

    // LE1's next answer carries it; LE1's bank reply is then taken.
    sendFrame(0, kRunning, 600);
    EXPECT_EQ(answers(0).back()[0], 2);
    EXPECT_EQ(s().FrameMode, 0);
    const auto answered = answers(0).size();
    sendFrame(0, bank, 600);
    EXPECT_EQ(s().ParamTable(0, 29), 77);
    EXPECT_EQ(answers(0).size(), answered);
    sendFrame(0, kRunning, 600);
    EXPECT_EQ(answers(0).back()[0], 0);
}

TEST_F(LinkAnswerTest, NothingWrittenMeansNoYesAndTheRequestWaits) {
    s().FrameMode = 2;
    link(1).deviceWrite(frameText(kRunning));
    loop.advance(110);  // the frame is in (84 ms) and taken, its answer due at 114 ms
    ASSERT_TRUE(log().answerTimer(0).enabled());
    log().MSComm(0).setPortOpen(false);
    loop.advance(100);
    EXPECT_TRUE(answers(0).empty());
    EXPECT_EQ(log().Label21[0].caption(), " ---");
    EXPECT_EQ(s().FrameMode, 2);
    EXPECT_FALSE(log().answerTimer(0).enabled());
    loop.advance(1000);
    EXPECT_EQ(log().Label21[0].caption(), "no");
}

}  // namespace
}  // namespace le::linktest
