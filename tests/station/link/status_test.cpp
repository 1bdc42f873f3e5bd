// Status frames taken into the shared state and the engine rows: board error
// codes, the alarms a frame raises, wear-counter replies, failures that must
// not stop a frame, and the differences between the engines.
#include "common/start_life.h"
#include "common/start_on_wire.h"
#include "station/link_station_fixture.h"

#include "common/automatic_restarts.h"
#include "common/error_log.h"
#include "common/error_report.h"
#include "link/port_activation.h"
#include "service/usures_form.h"
#include "shell/boite_dialogue_form.h"
#include "shell/software_settings_form.h"

namespace le::linktest {
namespace {

int countOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class LinkStatusTest : public LinkStationTest {
protected:
    // Engine i activated, running, with both alarms armed and its SHT
    // limit at 60.
    void armAlarms(int i) {
        openPort(i);
        st->SoftwareSettings().Check1[i].setValue(1);
        log().mnuAlarmPlateau.setChecked(true);
        log().mnuAlarmLFC.setChecked(true);
        s().ShtAlarmLE = i;
        s().ShtLimit[i] = 60;
        ReleaseStartToWire(station(), i);
    }
    static FrameValues running(int sht) {
        FrameValues v = kRunning;
        v[11] = sht;
        return v;
    }
};

// A board error code is reported once (error list and history) however many
// frames carry it, once three frames agree on it; codes 3 to 6 (fan speed
// faults) also stop the engine from then on in every answer, the codes around
// them do not.
TEST_F(LinkStatusTest, ErrorCodesAreReportedOnceAndOnlyThreeToSixStop) {
    struct Case {
        int code;
        bool stops;
        int engine;  // a fresh engine for each code
    };
    const Case cases[] = {{2, false, 0}, {3, true, 1}, {4, true, 5}, {6, true, 2}, {7, false, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const int i = c.engine;
        openPort(i);
        ReleaseStartToWire(station(), i);
        const int linesBefore = log().List4.listCount();
        const std::string name = "LE" + std::to_string(i + 1) + "  ";
        const std::string historyCode = "    00" + std::to_string(c.code) + "    " + name;
        FrameValues v = kRunning;
        v[9] = c.code;
        for (int n = 0; n < 5; ++n) sendFrame(i, v, 500);

        EXPECT_EQ(log().List4.listCount(), linesBefore + 1);
        EXPECT_EQ(log().List4.list(linesBefore).rfind(" Error " + name, 0), 0u) << log().List4.list(linesBefore);
        EXPECT_EQ(countOf(historyText(), historyCode), 1) << historyText();
        ASSERT_EQ(answers(i).size(), 5u);
        for (std::size_t k = 0; k < answers(i).size(); ++k) {
            if (c.stops && k >= 2)
                EXPECT_EQ(answers(i)[k][2], 2) << "answer " << k;
            else
                EXPECT_NE(answers(i)[k][2], 2) << "answer " << k;
        }
        EXPECT_EQ(s().LEErrorCode[i], c.code);
    }
}

// Frames of a running board whose start/stop slot (2: the board asks to be
// stopped) or error code (4: a fan speed fault) a fault wrote, among clean
// ones, each after a pause (its place known): one such frame, or two (alike
// and in a row, or apart), stop nothing and write no error; three of four
// stop the engine and write the error once.
TEST_F(LinkStatusTest, OnlyFramesThatAgreeStopTheEngineOrWriteAnError) {
    const struct {
        const char* name;
        std::vector<bool> faulty;  // each frame, after four clean ones
        bool stops;
    } cases[] = {
        {"one", {true, false, false, false, false}, false},
        {"two in a row", {true, true, false, false, false}, false},
        {"two, one clean frame apart", {true, false, true, false, false}, false},
        {"two, two clean frames apart, twice", {true, false, false, true, false, false, true}, false},
        {"three of four", {true, true, false, true, false}, true},
    };
    for (const bool errorCode : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (errorCode ? ", error code 4" : ", slot 2 read as 2"));
            const int i = 0;
            openPort(i);
            ReleaseStartToWire(station(), i);
            ClearErrorReports(s(), i);
            log().List4.clear();
            FrameValues faulty = kRunning;
            (errorCode ? faulty[SlotErrorCode] : faulty[SlotStartStop]) = errorCode ? 4 : 2;
            for (int n = 0; n < 4; ++n) sendFrame(i, kRunning, 500);
            const std::size_t from = answers(i).size();
            for (bool f : c.faulty) sendFrame(i, f ? faulty : kRunning, 500);
            int stops = 0;
            for (std::size_t k = from; k < answers(i).size(); ++k) stops += answers(i)[k][SlotStartStop] == 2;
            EXPECT_EQ(stops > 0, c.stops);
            EXPECT_EQ(s().StartStopCommand[i], c.stops ? 2 : 1);
            EXPECT_EQ(log().List4.listCount(), c.stops && errorCode ? 1 : 0);
            EXPECT_EQ(AutomaticRestartsDisarmed(s(), i), c.stops && errorCode);
            CloseEnginePort(*st, i);
            RearmAutomaticRestarts(s(), i);
            advance(4000);
        }
    }
}

TEST_F(LinkStatusTest, ShtAboveTheBoardLimitRaisesTheAlarmOnce) {
    armAlarms(0);
    log().mnuAlarmLFC.setChecked(false);
    struct Case { int sht; bool raised; };
    for (const Case& c : {Case{60, false}, Case{255, false}, Case{61, true}}) {
        SCOPED_TRACE(c.sht);
        s().ShtAlarmRaised[0] = 0;
        log().mnuAlarmPlateau.setCaption("SHT (DRAVO and PC)");
        log().Timer16.setEnabled(false);
        const int linesBefore = log().List4.listCount();
        const int historyBefore = countOf(historyText(), "LE1  Alarm SHT (DRAVO) ");
        for (int n = 0; n < 3; ++n) sendFrame(0, running(c.sht));

        EXPECT_EQ(log().List4.listCount(), linesBefore + (c.raised ? 1 : 0));
        EXPECT_EQ(countOf(historyText(), "000    LE1  Alarm SHT (DRAVO) "), historyBefore + (c.raised ? 1 : 0));
        EXPECT_EQ(s().ShtAlarmRaised[0], c.raised ? 1 : 0);
        EXPECT_EQ(log().Timer16.enabled(), c.raised);
        if (!c.raised) continue;
        EXPECT_EQ(log().List4.list(linesBefore), "LE1  Alarm SHT (DRAVO) ");
        EXPECT_EQ(log().List4.foreColor(), ColorRed);
        EXPECT_EQ(log().mnuAlarmPlateau.caption(), "SHT (DRAVO and PC) *");
        EXPECT_EQ(st->BoiteDialogue().Label2.caption(), "LE1 SHT (DRAVO and PC)");
        EXPECT_TRUE(st->BoiteDialogue().visible());
        EXPECT_EQ(s().HistoCode, "0");
    }
}

TEST_F(LinkStatusTest, NoShtAlarmForAnEngineNotSupervised) {
    armAlarms(6);
    log().mnuAlarmLFC.setChecked(false);
    s().ShtAlarmLE = 6;  // "Deactivated"
    const int linesBefore = log().List4.listCount();
    sendFrame(6, running(99));
    EXPECT_EQ(log().List4.listCount(), linesBefore);
    EXPECT_EQ(s().ShtAlarmRaised[6], 0);
}

TEST_F(LinkStatusTest, WearCounterReplyShowsHoursAndClearsTheServiceRequest) {
    sim::BoardConfig config;
    config.counterMinutes = {125 + 240 * 3, 0, 0};  // S_Lamp: L 125, M 3, H 0
    openPort(0);
    addBoard(1, config);
    loop.advance(1200);
    const std::string lpcBefore = log().Label31[0].caption();
    s().ServiceCode[0] = 5;
    s().SpecialCommand[0] = 4;
    loop.advance(1500);

    UsuresForm& u = st->Usures();
    EXPECT_EQ(u.Label25[0].caption(), "01111101");
    EXPECT_EQ(u.Label25[1].caption(), "00000011");
    EXPECT_EQ(u.Label25[2].caption(), "00000000");
    EXPECT_EQ(u.Label25[3].caption(), "14");
    EXPECT_EQ(u.Label25[3].foreColor(), ColorGreen);
    EXPECT_EQ(s().SpecialCommand[0], 0);
    EXPECT_EQ(log().Label31[0].caption(), lpcBefore);  // readings left as they were

    // Answers carried the request until the acknowledge, then 0.
    const auto all = answers(0);
    std::size_t firstRequest = all.size();
    for (std::size_t n = 0; n < all.size(); ++n)
        if (all[n][31] == 4) { firstRequest = n; break; }
    ASSERT_LT(firstRequest, all.size());
    ASSERT_LT(firstRequest + 1, all.size());
    EXPECT_EQ(all[firstRequest + 1][31], 0);
    EXPECT_EQ(all.back()[31], 0);
}

// A failure in one step never stops the rest of the frame's handling.
struct FaultCase {
    const char* name;
    void (*arrange)(Station&, FrameValues&);
};

class LinkFaultTest : public LinkStatusTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(LinkFaultTest, AlarmsAndLaterCellsStillProcessed) {
    armAlarms(0);
    s().LfcAlarmFlag = 1;
    s().LfcOutOfBand[0] = 1;
    FrameValues v = running(61);
    GetParam().arrange(*st, v);
    sendFrame(0, v);

    EXPECT_EQ(s().ShtAlarmRaised[0], 1);
    EXPECT_EQ(s().LfcAlarmRaised[0], 1);
    EXPECT_EQ(log().mnuAlarmLFC.caption(), "LFC *");
    EXPECT_EQ(log().Label41[0].caption(), "61");
    EXPECT_EQ(log().Label32[0].caption(), "150");
    EXPECT_EQ(log().Label39[0].caption(), "23");
    EXPECT_EQ(s().TachoV2[0], 80);
    EXPECT_EQ(answers(0).size(), 1u);
}

void removeSetpoints(Station&, FrameValues&) { removeFile(hostPath("C:\\Station\\ConsignePW2.ini")); }
void shortSetpoints(Station&, FrameValues&) {
    LineItemWriter w;
    w.number(80).number(80).number(80);
    w.save("C:\\Station\\ConsignePW2.ini");
}
void setpointAbove255(Station&, FrameValues&) {
    LineItemWriter w;
    for (int j = 0; j < 8; ++j) w.number(j == 3 ? 300 : 80);
    w.save("C:\\Station\\ConsignePW2.ini");
}
void errorCode25(Station&, FrameValues& v) { v[9] = 25; }
void coefficientNoNumber(Station& st, FrameValues&) {
    st.s.CoefficientTable(0, 0) = "abc";
    st.s.CoefficientTable(1, 0) = "1";
    st.SoftwareSettings().Check2.setValue(1);
}

INSTANTIATE_TEST_SUITE_P(Faults, LinkFaultTest,
                         ::testing::Values(FaultCase{"SetpointFileMissing", removeSetpoints},
                                           FaultCase{"SetpointFileShort", shortSetpoints},
                                           FaultCase{"SetpointAbove255", setpointAbove255},
                                           FaultCase{"ErrorCodeAbove20", errorCode25},
                                           FaultCase{"CoefficientNoNumber", coefficientNoNumber}),
                         [](const auto& info) { return std::string(info.param.name); });

// A setpoint file that cannot be read at the first phase-5 frame: the
// engine keeps its last setpoint (50 on a first run), which its answers
// carry, the panel becomes usable, and the station says so once.
TEST_F(LinkStatusTest, UnreadableSetpointFileKeepsTheLastSetpoint) {
    errorsExpected = true;  // the unreadable file is logged
    openPort(0);
    removeFile(hostPath("C:\\Station\\ConsignePW2.ini"));
    const int lines = log().List4.listCount();
    sendFrame(0, kRunning);
    EXPECT_EQ(s().SetpointLoaded[0], 1);
    EXPECT_EQ(s().PowerCommand[0], 50);
    EXPECT_EQ(log().Label15[0].caption(), "500");
    EXPECT_EQ(answers(0).back()[4], 50);
    s().SetpointLoaded[0] = 0;  // a new run
    sendFrame(0, kRunning);
    ASSERT_EQ(log().List4.listCount(), lines + 1);
    EXPECT_EQ(log().List4.list(lines),
              " Error in Log.ReadPowerSetpoints: ConsignePW2.ini: can't be read, the power setpoints are kept");
    const std::string logged = file(ErrorLogName);
    EXPECT_EQ(countOf(logged, " | Log | ReadPowerSetpoints | ConsignePW2.ini: can't be read"), 1) << logged;
    EXPECT_EQ(countOf(logged, "\r\n"), 1) << logged;
    EXPECT_EQ(countOf(historyText(), "ConsignePW2.ini"), 0);
    advance(400);
    EXPECT_TRUE(log().VScroll1.enabled());
}

// The engines differ only where their data says so.
TEST_F(LinkStatusTest, PerEngineDifferences) {
    for (int i : {0, 2, 5, 6}) openPort(i);
    FrameValues noRh = kRunning;
    noRh[18] = 255;
    sendFrame(5, noRh);
    sendFrame(2, noRh);
    EXPECT_EQ(log().Label35[5].caption(), "255");  // LE6 shows its board's 255
    EXPECT_EQ(log().Label35[2].caption(), "0");
    st->SoftwareSettings().Check2.setValue(1);
    s().CoefficientTable(3, 5) = "2";
    sendFrame(5, noRh);
    EXPECT_EQ(log().Label35[5].caption(), "0");

    // A frame out of step is taken by no engine: both keep their SHT cells.
    FrameValues outOfStep = kRunning;
    outOfStep[30] = 122;
    outOfStep[11] = 40;
    log().Label41[0].setCaption("38");
    log().Label41[6].setCaption("37");
    sendFrame(0, outOfStep);
    sendFrame(6, outOfStep);
    EXPECT_EQ(log().Label41[0].caption(), "38");
    EXPECT_EQ(log().Label41[6].caption(), "37");
    EXPECT_EQ(s().FrameValidMarker[0], 0);
    EXPECT_EQ(s().FrameValidMarker[6], 0);

    // A phase-0 frame of LE1 marks the head of its trace strip; LE3's does not.
    FrameValues off = kRunning;
    off[1] = 0;
    log().Picture13.box(345, 259, 445, 275, ColorWhite, true);
    sendFrame(2, off);
    EXPECT_EQ(log().Picture13.point(400, 265), ColorWhite);
    sendFrame(0, off);
    EXPECT_EQ(log().Picture13.point(400, 265), ColorBlack);

    // LE7 has no wear-counter column.
    FrameValues wear = kRunning;
    wear[31] = 5;
    st->Usures.unload();
    sendFrame(6, wear);
    EXPECT_FALSE(st->Usures.loaded());
    EXPECT_EQ(s().SpecialCommand[6], 0);
}

}  // namespace
}  // namespace le::linktest
