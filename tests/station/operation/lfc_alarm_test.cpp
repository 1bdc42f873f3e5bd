// The LFC alarm window: the band test behind each engine's verdict and
// LfcAlarmFlag, the icon and the alarm relay of the engine out of the band,
// the drawing, the columns, "Reset Alarm",
// "Quit", the blinking armed text, the alarm raised through a board, and
// nothing raised on the last level of a board that fell silent.
#include <filesystem>
#include <string>

#include "common/alarm_relay.h"
#include "operation/control_lfc_alarm_form.h"
#include "operation/engine_start.h"
#include "operation/lfc_alarm.h"
#include "platform/color.h"
#include "platform/dialogs.h"
#include "shell/software_settings_form.h"
#include "station/operation_fixture.h"

namespace le {
namespace {

struct LfcAlarmTest : OperationTest {
    ControlLfcAlarmForm& w() { return station().ControlLfcAlarm(); }

    // Start-up done, the window loaded and its settings read; no engine
    // ticked, every engine off.
    void ready() {
        startUp();
        w();
        advance(100);
        for (int i = 0; i < 6; ++i) w().Check1[i].setValue(0);
    }
    void band(int min, int max) {
        w().VScroll1[0].setValue(min);
        w().VScroll1[1].setValue(max);
    }
    // Engine i in phase `phase` reporting `level`, ticked or not.
    void engine(int i, int phase, int level, bool ticked) {
        s().LEPhase[i] = phase;
        s().LfcValue[i] = level;
        w().Check1[i].setValue(ticked ? 1 : 0);
    }
    void tick() { advance(200); }
};

struct BandCase {
    const char* name;
    int phase;
    int level;
    bool ticked;
    int flag;
};

class LfcBandTest : public LfcAlarmTest, public ::testing::WithParamInterface<BandCase> {};

// Band 100..150 on LE2; the relay that follows the verdict is that of the
// engine out of the band, LE2, never that of the active engine LE4.
TEST_P(LfcBandTest, FlagIconAndRelayOfTheEngineOutOfTheBand) {
    const BandCase& c = GetParam();
    ready();
    band(100, 150);
    s().AlarmActiveLE = 3;
    engine(1, c.phase, c.level, c.ticked);
    tick();
    EXPECT_EQ(s().LfcAlarmFlag, c.flag);
    EXPECT_EQ(s().LfcOutOfBand[1], c.flag);
    EXPECT_EQ(w().Picture5.visible(), c.flag == 1);
    EXPECT_EQ(alarmRelayRequested(s(), 1), c.flag == 1);
    EXPECT_FALSE(alarmRelayRequested(s(), 3));
    EXPECT_EQ(w().Label2.caption(), "LE Active : 4");
    EXPECT_TRUE(handlerErrors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LfcBandTest,
    ::testing::Values(BandCase{"AtMin", 5, 100, true, 0}, BandCase{"BelowMin", 5, 99, true, 1},
                      BandCase{"AtMax", 5, 150, true, 0}, BandCase{"AboveMax", 5, 151, true, 1},
                      BandCase{"NotTicked", 5, 0, false, 0}, BandCase{"NotRunning", 4, 0, true, 0},
                      BandCase{"Stopping", 6, 255, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The file the start-up creates (Min 130 above Max 30): both labels red and
// every level outside the band, but nothing ticked, so no alarm.
TEST_F(LfcAlarmTest, DefaultFileRaisesNothingAndMarksTheCrossedLimits) {
    startUp();
    ASSERT_EQ(file("ConsSliderLCF.ini"), " 130 \r\n 30 \r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    for (int i = 0; i < 6; ++i) {
        s().LEPhase[i] = 5;
        s().LfcValue[i] = 80;
    }
    w();
    advance(300);
    EXPECT_EQ(w().VScroll1[0].value(), 130);
    EXPECT_EQ(w().VScroll1[1].value(), 30);
    EXPECT_EQ(s().LfcAlarmFlag, 0);
    EXPECT_EQ(w().Label3[0].backColor(), ColorRed);
    EXPECT_EQ(w().Label3[1].backColor(), ColorRed);

    band(30, 130);
    tick();
    EXPECT_EQ(w().Label3[0].backColor(), ColorIdle);
    EXPECT_EQ(w().Label3[1].backColor(), ColorIdle);
    EXPECT_EQ(w().Label3[0].caption(), "30");
    EXPECT_EQ(w().Label3[1].caption(), "130");
}

// A quiet tick withdraws only this window's requests: another alarm
// window's request for the active engine stands.
TEST_F(LfcAlarmTest, QuietTickLeavesOtherSourcesRelaysAlone) {
    ready();
    band(0, 255);
    s().AlarmActiveLE = 2;
    engine(0, 5, 20, true);
    requestAlarmRelay(s(), RelaySource::Lfc, 0, true);
    requestAlarmRelay(s(), RelaySource::Qth, 2, true);
    requestAlarmRelay(s(), RelaySource::Sht, 4, true);
    tick();
    EXPECT_FALSE(alarmRelayRequested(s(), 0));
    EXPECT_TRUE(alarmRelayRequested(s(), 2));
    EXPECT_TRUE(alarmRelayRequested(s(), 4));
}

// "Reset Alarm" and the icon's click switch the icon and this window's
// relay requests off (another source's stand); the flag stays, so the next
// tick brings both back while the level stays out.
TEST_F(LfcAlarmTest, ResetLastsUntilTheNextTick) {
    ready();
    band(100, 150);
    s().AlarmActiveLE = 0;
    engine(5, 5, 200, true);
    tick();
    ASSERT_TRUE(w().Picture5.visible());
    ASSERT_TRUE(alarmRelayRequested(s(), 5));
    requestAlarmRelay(s(), RelaySource::Sht, 2, true);
    for (MenuItem* reset : {&w().mnuResetAlarm, static_cast<MenuItem*>(nullptr)}) {
        if (reset) reset->userClick();
        else w().Picture5.userClick();
        EXPECT_FALSE(w().Picture5.visible());
        for (int i = 0; i < 6; ++i) EXPECT_FALSE(alarmRelayRequestedBy(s(), RelaySource::Lfc, i)) << i;
        EXPECT_TRUE(alarmRelayRequested(s(), 2));
        EXPECT_EQ(s().LfcAlarmFlag, 1);
        tick();
        EXPECT_TRUE(w().Picture5.visible());
        EXPECT_TRUE(alarmRelayRequested(s(), 5));
        EXPECT_FALSE(alarmRelayRequested(s(), 0));
    }
}

// Bars 19 twips a unit high, green in phase 5 and dark blue otherwise, also
// for engines not ticked; the dotted limit lines follow the scroll bars.
TEST_F(LfcAlarmTest, DrawsLevelsAndLimits) {
    ready();
    band(50, 200);
    engine(0, 5, 100, false);
    engine(1, 0, 10, false);
    tick();
    const Color green = qbColor(2), blue = qbColor(1);
    PictureBox& bar0 = w().Picture3[0];
    EXPECT_EQ(bar0.point(60, 4750), green);
    EXPECT_EQ(bar0.point(60, 4750 - 19 * 100 + 15), green);
    EXPECT_NE(bar0.point(60, 4750 - 19 * 100 - 30), green);
    EXPECT_EQ(w().Picture3[1].point(60, 4750 - 19 * 10 + 15), blue);
    EXPECT_NE(w().Picture3[1].point(60, 4750 - 19 * 10 - 30), blue);

    // The limits: dotted dark-blue lines across the window, in front of the
    // frames they cross.
    const auto expectLine = [&](const Line& l, int limit, int right) {
        EXPECT_EQ(l.x1(), 480);
        EXPECT_EQ(l.x2(), right);
        EXPECT_EQ(l.y1(), 7640 - 18 * limit);
        EXPECT_EQ(l.y2(), 7640 - 18 * limit);
        EXPECT_EQ(l.borderColor(), blue);
        EXPECT_EQ(l.borderStyle(), 3);  // dotted
        EXPECT_TRUE(l.overControls());
        EXPECT_TRUE(l.visible());
    };
    expectLine(w().MinLine, 50, 6000);
    expectLine(w().MaxLine, 200, 7000);
    band(60, 200);
    tick();
    expectLine(w().MinLine, 60, 6000);
    EXPECT_EQ(w().Label3[0].caption(), "60");
    EXPECT_EQ(w().Label3[1].caption(), "200");
}

// Min and Max read as their bars stand from the load, also when the file
// holds a bar's design value (130), which moves nothing.
TEST_F(LfcAlarmTest, LimitsReadFromTheLoad) {
    ready();
    advance(100);
    EXPECT_EQ(w().VScroll1[0].value(), 130);
    EXPECT_EQ(w().Label3[0].caption(), "130");
    EXPECT_EQ(w().Label3[1].caption(), std::to_string(w().VScroll1[1].value()));
}

TEST_F(LfcAlarmTest, ColumnsFollowTheActivatedEngines) {
    ready();
    SoftwareSettingsForm& settings = station().SoftwareSettings();
    settings.Check1[2].setValue(1);
    settings.Check1[3].setValue(0);
    band(100, 150);
    engine(3, 5, 10, true);
    advance(300);
    EXPECT_TRUE(w().Picture3[2].visible());
    EXPECT_TRUE(w().Check1[2].visible());
    EXPECT_TRUE(w().Label8.visible());
    EXPECT_FALSE(w().Picture3[3].visible());
    EXPECT_FALSE(w().Check1[3].visible());
    EXPECT_FALSE(w().Label9.visible());
    EXPECT_EQ(s().LfcAlarmFlag, 1);
}

// "Quit" saves the nine lines and hides the window, which keeps ticking; a
// later load reads them back. Each line differs from the lines beside it, so
// that two of them taken in each other's place show.
TEST_F(LfcAlarmTest, QuitSavesTheSettingsAndKeepsTicking) {
    ready();
    band(120, 200);
    for (int i : {0, 2, 4}) w().Check1[i].setValue(1);
    w().Check2.setValue(1);
    w().show();
    w().mnuQuit.userClick();
    EXPECT_EQ(file("ConsSliderLCF.ini"), "120\r\n200\r\n1\r\n0\r\n1\r\n0\r\n1\r\n0\r\n1\r\n");
    EXPECT_FALSE(w().visible());
    ASSERT_TRUE(station().ControlLfcAlarm.loaded());
    engine(4, 5, 10, true);
    tick();
    EXPECT_EQ(s().LfcAlarmFlag, 1);

    station().ControlLfcAlarm.unload();
    band(0, 0);  // loads the window afresh; its own read comes 50 ms later
    advance(100);
    EXPECT_EQ(w().VScroll1[0].value(), 120);
    EXPECT_EQ(w().VScroll1[1].value(), 200);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(w().Check1[i].value(), 1 - i % 2) << i;
    EXPECT_EQ(w().Check2.value(), 1);
}

// A file that cannot be written is reported and the window stays shown.
TEST_F(LfcAlarmTest, QuitThatCannotSaveSaysSo) {
    ready();
    std::filesystem::remove(programPath("ConsSliderLCF.ini"));
    std::filesystem::create_directory(programPath("ConsSliderLCF.ini"));
    w().show();
    w().mnuQuit.userClick();
    ASSERT_EQ(Dialogs::instance().shown().size(), 1u);
    EXPECT_EQ(Dialogs::instance().shown()[0].text, "The file C:\\Station\\ConsSliderLCF.ini can't be written ! ");
    EXPECT_TRUE(w().visible());
}

// A settings file removed after start-up leaves the controls as designed.
TEST_F(LfcAlarmTest, LoadWithoutSettingsFileKeepsTheDesign) {
    startUp();
    std::filesystem::remove(programPath("ConsSliderLCF.ini"));
    w();
    advance(400);
    EXPECT_EQ(w().VScroll1[0].value(), 130);
    EXPECT_EQ(w().VScroll1[1].value(), 130);
    EXPECT_TRUE(handlerErrors.empty());
}

// The main menu's "LFC" arms the blinking text and disarms it.
TEST_F(LfcAlarmTest, ArmedTextBlinks) {
    ready();
    log().mnuAlarmLFC.userClick();
    advance(500);
    EXPECT_EQ(w().Label12.caption(), "LFC Activated");
    advance(500);
    EXPECT_EQ(w().Label12.caption(), std::string(13, ' '));
    advance(500);
    EXPECT_EQ(w().Label12.caption(), "LFC Activated");
    log().mnuAlarmLFC.userClick();
    advance(1500);
    EXPECT_EQ(w().Label12.caption(), std::string(18, ' '));
}

// Through a board: a running LE1 below Min raises the receive handler's LFC
// alarm once, and its own alarm relay reaches its board.
TEST_F(LfcAlarmTest, BoardOutsideTheBandRaisesTheAlarm) {
    startUp();
    addEngine(0);
    connect({0});
    station().SoftwareSettings().Check1[0].setValue(1);
    ASSERT_TRUE(LectParamStamp(station(), 0));
    advance(4000);
    ASSERT_EQ(s().LEPhase[0], 5);
    s().AlarmActiveLE = 0;
    log().mnuAlarmLFC.userClick();  // loads the window, which reads its file 50 ms later
    advance(100);
    w().Check1[0].setValue(1);
    band(255, 255);
    const long long armedAt = loop.nowMs();
    advance(1200);
    EXPECT_EQ(s().LfcAlarmFlag, 1);
    EXPECT_EQ(s().LfcAlarmRaised[0], 1);
    EXPECT_EQ(log().mnuAlarmLFC.caption(), "LFC *");
    int lines = 0;
    for (const std::string& l : log().List4.items()) lines += l.find("LE1  Alarm LFC ") != std::string::npos;
    EXPECT_EQ(lines, 1);
    bool relaySent = false;
    for (const Answer& a : answersFrom(0, armedAt)) relaySent = relaySent || a.bytes[sim::SlotAlarmRelay] == 1;
    EXPECT_TRUE(relaySent);
    EXPECT_TRUE(handlerErrors.empty());
}

// A silent board's last level is no level: LE2, supervised and out of the
// band when it fell silent, is not found out of the band (no flag, icon or
// alarm relay); once LE2 talks again its level counts and raises its alarm.
TEST_F(LfcAlarmTest, SilentBoardsLastLevelRaisesNothing) {
    startUp();
    addEngine(0);
    sim::Board& le2 = addEngine(1);
    connect({0, 1});
    for (int i = 0; i < 2; ++i) station().SoftwareSettings().Check1[i].setValue(1);
    ASSERT_TRUE(LectParamStamp(station(), 0));
    ASSERT_TRUE(LectParamStamp(station(), 1));
    advance(4000);
    ASSERT_EQ(s().LEPhase[0], 5);
    ASSERT_EQ(s().LEPhase[1], 5);
    le2.setSilent(true);
    advance(4000);

    s().AlarmActiveLE = 0;
    log().mnuAlarmLFC.userClick();
    advance(100);
    w().Check1[1].setValue(1);
    band(255, 255);
    advance(3000);
    EXPECT_EQ(s().LEPhase[1], 5) << "the row keeps the last values";
    EXPECT_EQ(s().LfcOutOfBand[1], 0);
    EXPECT_EQ(s().LfcAlarmFlag, 0);
    EXPECT_FALSE(w().Picture5.visible());
    EXPECT_FALSE(alarmRelayRequested(s(), 1));

    le2.setSilent(false);
    advance(1500);
    EXPECT_EQ(s().LfcOutOfBand[1], 1);
    EXPECT_EQ(s().LfcAlarmRaised[1], 1);
    EXPECT_EQ(log().List4.items().back(), "LE2  Alarm LFC ");
    EXPECT_TRUE(handlerErrors.empty());
}

}  // namespace
}  // namespace le
