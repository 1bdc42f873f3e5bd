// The monitor tick of the main window: the selected engine's phase, step and
// speeds, the I/O frame viewer, the thermometer bar, and the lost-link
// watchdog with its list and history line and the warning box.
#include <gtest/gtest.h>

#include <array>

#include "link/io_viewer.h"
#include "platform/paths.h"
#include "station/ports_fixture.h"
#include "service/tests_materiel_form.h"
#include "service/valeur_des_param_form.h"
#include "shell/boite_dialogue_form.h"
#include "shell/software_settings_form.h"
#include "state/colors.h"

namespace le {
namespace {

struct PortsMonitorTest : PortsTest {
    // Engine e's last frame, received and as FrameTable holds it.
    void setFrame(int e, const std::array<int, 32>& v) {
        for (int k = 0; k < 32; ++k) {
            s().LastReceivedFrame(k, e) = v[static_cast<std::size_t>(k)];
            s().FrameTable(k, e) = v[static_cast<std::size_t>(k)];
            s().LastSentFrame(k, e) = 255 - v[static_cast<std::size_t>(k)];
        }
    }
};

// A frame with no SHT sensor and no AD1 readings, motor M at 50 (1500 rpm),
// fan V1 at 1 (too slow to show), fan V2 at 2.
constexpr std::array<int, 32> kFrame{0, 5, 1, 0, 77, 5, 0, 0, 0, 0, 45, 255, 100, 150, 17, 19,
                                     255, 255, 255, 255, 0, 0, 0, 0, 90, 0, 23, 50, 1, 2, 123, 0};

TEST_F(PortsMonitorTest, ViewerRowsLeaveOutMissingReadingsAndShowSpeeds) {
    startUp();
    setFrame(2, kFrame);
    s().TachoM[2] = 50;
    s().TachoV1[2] = 1;
    s().TachoV2[2] = 2;
    s().IoViewDirection = 0;

    const std::vector<std::string> rows = IoViewerRows(s(), 2);
    ASSERT_EQ(rows.size(), 27u);
    EXPECT_EQ(rows[5], " 05   005   No increase in MR     ");
    EXPECT_EQ(rows[10], " 10   045   °C Thermo DS1621 - MAT ");
    EXPECT_EQ(rows[11], " 12   100   AD0-0 LPC (PMS) ");  // 11 left out
    EXPECT_EQ(rows[15], " 20   000   AD2-0 (not used) ");  // 16 to 19 left out
    EXPECT_EQ(rows[22], " 27   050   Frequency Tachy M    =  1500 tr/min");
    EXPECT_EQ(rows[23], " 28   001   Frequency Tachy V1   ");
    EXPECT_EQ(rows[24], " 29   002   Frequency Tacho V2   =  60 tr/min");
    EXPECT_EQ(rows[25], " 30   123   Synchro RS232 (Stamp) ");

    // Readings present: all 32 rows; the other direction shows what was sent.
    std::array<int, 32> full = kFrame;
    full[11] = 38;
    for (int k = 16; k <= 19; ++k) full[static_cast<std::size_t>(k)] = 10;
    setFrame(2, full);
    s().IoViewDirection = 1;
    const std::vector<std::string> sent = IoViewerRows(s(), 2);
    ASSERT_EQ(sent.size(), 32u);
    EXPECT_EQ(sent[30], " 30   132   Synchro RS232 (Stamp) ");
    EXPECT_EQ(sent[11], " 11   217   °C Thermo DS1621 - SHT ");

    // The tick shows the selected engine's phase and step and the speeds
    // in the hardware-test window.
    s().SelectedLE = 3;
    s().LEPhase[2] = 5;
    s().LEStep[2] = 12;
    advance(500);
    EXPECT_EQ(log().Label7.caption(), "Ph = 5");
    EXPECT_EQ(log().Label5.caption(), "Step = 12");
    TestsMaterielForm& tests = station().TestsMateriel();
    EXPECT_EQ(tests.Label4.caption(), "M  =  1500 tr/min");
    EXPECT_EQ(tests.Label5.caption(), "");
    EXPECT_EQ(tests.Label6.caption(), "V2 =  60 tr/min");
    EXPECT_TRUE(handlerErrors.empty());
}

// A motor and fans at rest show no speed, also while a read of the board's
// registers stands as its last frame: the frame slots then hold registers
// 59 to 61, which are no speeds. Read from the read-settings window on a
// board that sends a frame every 1.3 s, so that monitor ticks fall between
// its bank reply and its next status frame; then the same board runs its
// hardware test (motor and fans on) and shows its speeds.
TEST_F(PortsMonitorTest, AnEngineAtRestShowsNoSpeedWhileItsRegistersAreRead) {
    sim::BoardConfig config;
    config.periodMs = 1300;
    config.registers[27] = 40;  // registers 59, 60 and 61, in the slots of M, V1 and V2
    config.registers[28] = 41;
    config.registers[29] = 42;
    addBoard(1, config);
    startUp();
    confirm({{0, "1", true}});
    advance(6000);
    s().SelectedLE = 1;
    TestsMaterielForm& tests = station().TestsMateriel();

    struct Tick {
        bool bankReply;
        std::string m, v1, v2, rows;
    };
    std::vector<Tick> ticks;
    auto monitor = log().Timer12.onTimer;
    log().Timer12.onTimer = [&] {
        monitor();
        std::string rows;
        for (const std::string& r : IoViewerRows(s(), 0))
            if (r.find("tr/min") != std::string::npos) rows += r + "|";
        ticks.push_back({s().LastReceivedFrame(0, 0) == 2, tests.Label4.caption(), tests.Label5.caption(),
                         tests.Label6.caption(), rows});
    };
    station().ValeurDesParam().readButton(1).userClick();
    advance(4000);
    int duringRead = 0;
    for (const Tick& t : ticks) {
        duringRead += t.bankReply ? 1 : 0;
        EXPECT_EQ(t.m + t.v1 + t.v2 + t.rows, "") << (t.bankReply ? "bank reply" : "status frame");
    }
    EXPECT_GE(duringRead, 1) << "no tick fell on the bank reply";
    EXPECT_EQ(s().ParamTable(0, 27), 40);

    // All outputs on: the speeds come as the board reports them.
    s().SpecialCommand[0] = 1;
    advance(8000);
    log().Timer12.onTimer = monitor;
    advance(500);
    EXPECT_EQ(tests.Label4.caption(), "M  = " + std::string(1, ' ') + std::to_string(s().TachoM[0] * 30) + " tr/min");
    EXPECT_NE(tests.Label5.caption(), "");
    EXPECT_NE(tests.Label6.caption(), "");
    EXPECT_TRUE(handlerErrors.empty());
}

// The hidden panel is not drawn at the tick; shown, it shows the rows of the
// latest tick, drawn as the tick draws them on a shown panel.
TEST_F(PortsMonitorTest, HiddenViewerIsDrawnWhenShownWithTheLatestTicksRows) {
    startUp();
    PictureBox& panel = log().Picture22;
    ASSERT_FALSE(panel.visible());
    setFrame(2, kFrame);
    s().SelectedLE = 3;
    s().IoViewDirection = 0;
    advance(500);
    EXPECT_TRUE(panel.printedTexts().empty());
    const std::vector<std::string> rows = IoViewerRows(s(), 2);
    std::array<int, 32> later = kFrame;
    later[4] = 99;  // after the tick: not shown before the next one
    setFrame(2, later);

    log().mnuIOListData.userClick();
    ASSERT_TRUE(panel.visible());
    ASSERT_EQ(panel.printedTexts().size(), rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(panel.printedTexts()[k].text, rows[k]);
        EXPECT_EQ(panel.printedTexts()[k].y, IoViewerFirstRowY + IoViewerRowPitch * static_cast<double>(k));
    }
    auto printed = [&] {
        std::vector<std::string> out;
        for (const auto& p : panel.printedTexts())
            out.push_back(std::to_string(p.x) + "," + std::to_string(p.y) + ":" + p.text);
        return out;
    };
    const std::vector<std::string> shown = printed();
    setFrame(2, kFrame);
    advance(500);  // the tick draws the same rows, at the same places, on the shown panel
    EXPECT_EQ(printed(), shown);
    setFrame(2, later);
    advance(500);
    EXPECT_EQ(panel.printedTexts()[4].text, IoViewerRows(s(), 2)[4]);
    EXPECT_TRUE(handlerErrors.empty());
}

TEST_F(PortsMonitorTest, RightButtonOpensTheViewerMenu) {
    startUp();
    MenuItem* opened = nullptr;
    Form::popupHook() = [&](Form&, MenuItem& m) { opened = &m; };
    log().Picture22.setVisible(true);
    log().Picture22.userMouseDown(MouseEvent{1, 0, 100, 100});
    EXPECT_EQ(opened, nullptr);
    log().Picture22.userMouseDown(MouseEvent{2, 0, 100, 100});
    EXPECT_EQ(opened, &log().mnuFuncPict22);
    Form::popupHook() = nullptr;
}

TEST_F(PortsMonitorTest, ThermometerBarFollowsTheSelector) {
    startUp();
    s().SelectedLE = 1;
    s().MatTemperature[0] = 40;
    s().ShtTemperature[0] = 255;
    PictureBox& bar = log().Picture1;
    const Color back = bar.backColor();

    s().TempIndicatorSelector = 0;
    advance(500);
    EXPECT_EQ(log().Label68.caption(), " 40°C");
    EXPECT_EQ(bar.point(45, 3840 - 1200 + 15), ColorCyan);
    EXPECT_EQ(bar.point(45, 3840 - 1200 - 30), back);

    s().NoCommFlag[0] = 1;  // a lost link shows no value, the bar stays
    advance(500);
    EXPECT_EQ(log().Label68.caption(), "---");
    EXPECT_EQ(bar.point(45, 3840 - 1200 + 15), ColorCyan);

    s().NoCommFlag[0] = 0;
    s().TempIndicatorSelector = 1;  // no SHT sensor: no value, no bar
    advance(500);
    EXPECT_EQ(log().Label68.caption(), "---");
    EXPECT_EQ(bar.point(45, 3830), back);
    EXPECT_TRUE(handlerErrors.empty());
}

// With the COM alarm option, a board that falls silent: the Ready cell stays
// on the button face, the 26th tick declares the link lost (one list line,
// one history line, the warning box) and every later tick shows the box
// again; OK on the box starts the count again from zero.
TEST_F(PortsMonitorTest, SilentBoardIsReportedOnceAsLostLink) {
    startUp();
    SoftwareSettingsForm& settings = station().SoftwareSettings();
    for (int i = 0; i < 8; ++i) settings.Check1[i].setValue(i == 0 ? 1 : 0);
    settings.Check3.setValue(0);
    sim::Board& b = addBoard(1);
    confirm({{0, "1", true}});
    advance(3000);
    ASSERT_EQ(log().Label21[0].backColor(), ColorRunning);

    // Without the option nothing is counted.
    b.setSilent(true);
    advance(3000);
    EXPECT_EQ(s().NoCommTicks[0], 0);
    b.setSilent(false);
    advance(2000);
    ASSERT_EQ(log().Label21[0].backColor(), ColorRunning);
    settings.Check3.setValue(1);

    const std::string message = "LE1  No communication with machine System!";
    auto historyLines = [&] {
        const std::string h = file("Histo.txt");
        int n = 0;
        for (std::size_t p = h.find("000    " + message + "\r\n"); p != std::string::npos;
             p = h.find("000    " + message + "\r\n", p + 1))
            ++n;
        return n;
    };
    struct Tick { int count; int history; int shows; };
    std::vector<Tick> ticks;
    int shows = 0;
    Form::hooks().shown = [&](Form& f) { if (f.name() == "BoiteDialogue") ++shows; };
    auto monitor = log().Timer12.onTimer;
    log().Timer12.onTimer = [&] {
        const int before = shows;
        monitor();
        ticks.push_back({s().NoCommTicks[0], historyLines(), shows - before});
    };

    b.setSilent(true);
    advance(16000);
    // The ticks before the Ready cell fell back count nothing.
    std::size_t first = 0;
    while (first < ticks.size() && ticks[first].count == 0) ++first;
    ASSERT_GE(ticks.size(), first + 30);
    for (std::size_t k = 0; k < 25; ++k) {
        EXPECT_EQ(ticks[first + k].count, static_cast<int>(k) + 1) << k;
        EXPECT_EQ(ticks[first + k].history, 0) << k;
        EXPECT_EQ(ticks[first + k].shows, 0) << k;
    }
    for (std::size_t k = first + 25; k < ticks.size(); ++k) {
        EXPECT_EQ(ticks[k].count, 25) << k;
        EXPECT_EQ(ticks[k].history, 1) << k;
        EXPECT_EQ(ticks[k].shows, 1) << k;
    }
    EXPECT_EQ(s().NoCommFlag[0], 1);
    EXPECT_EQ(s().NoCommTicks[1], 0);  // not activated in the settings: never counted
    EXPECT_EQ(log().List4.items().back(), message);
    EXPECT_EQ(log().List4.foreColor(), ColorRed);
    for (ControlArray<Label>* cells : {&log().Label31, &log().Label32, &log().Label33, &log().Label34,
                                       &log().Label35, &log().Label39, &log().Label40, &log().Label41})
        EXPECT_EQ((*cells)[0].caption(), "---") << cells->name();
    EXPECT_EQ(log().Label68.caption(), "---");

    BoiteDialogueForm& box = station().BoiteDialogue();
    EXPECT_TRUE(box.visible());
    EXPECT_EQ(box.caption(), " Warning !");
    EXPECT_EQ(box.Label1.caption(), "No communication with machine");
    EXPECT_EQ(box.Label2.caption(), "         System!");
    EXPECT_EQ(box.Label3.caption(), s().CurrentTimeText + " / " + s().CurrentDateText);

    // OK: counted again from zero, reported again at the 26th tick.
    box.OkValide.userClick();
    EXPECT_FALSE(station().BoiteDialogue.loaded());
    ticks.clear();
    advance(13500);
    ASSERT_GE(ticks.size(), 27u);
    for (std::size_t k = 0; k < 25; ++k) {
        EXPECT_EQ(ticks[k].count, static_cast<int>(k) + 1) << k;
        EXPECT_EQ(ticks[k].shows, 0) << k;
        EXPECT_EQ(ticks[k].history, 1) << k;
    }
    EXPECT_EQ(ticks[25].shows, 1);
    EXPECT_EQ(ticks[25].history, 2);

    // The board speaks again: the count and the flag go back to zero.
    b.setSilent(false);
    advance(1500);
    EXPECT_EQ(s().NoCommTicks[0], 0);
    EXPECT_EQ(s().NoCommFlag[0], 0);
    EXPECT_TRUE(handlerErrors.empty());
}

// A board that keeps sending, ten frames a second, frames never in step is
// not a silent one: with the COM alarm option it is reported lost at the
// same tick, but the list, the history and the box say its frames are out of
// step; OK on that box re-arms the report as on the lost-link box. Silent
// later, it is then reported as a board that says nothing.
TEST_F(PortsMonitorTest, BoardOutOfStepIsToldSoNotAsSilent) {
    startUp();
    SoftwareSettingsForm& settings = station().SoftwareSettings();
    for (int i = 0; i < 8; ++i) settings.Check1[i].setValue(i == 0 ? 1 : 0);
    settings.Check3.setValue(1);
    sim::BoardConfig config;
    config.periodMs = 100;
    sim::Board& b = addBoard(1, config);
    confirm({{0, "1", true}});
    advance(3000);
    ASSERT_EQ(log().Label21[0].backColor(), ColorRunning);

    b.setSyncValue(122);
    advance(14000);
    const std::string outOfStep = "LE1  Frames out of step with machine System!";
    ASSERT_EQ(s().NoCommFlag[0], 1);
    EXPECT_EQ(log().List4.items().back(), outOfStep);
    const std::string h = file("Histo.txt");
    EXPECT_NE(h.find("000    " + outOfStep + "\r\n"), std::string::npos);
    EXPECT_EQ(h.find("No communication"), std::string::npos);
    BoiteDialogueForm& box = station().BoiteDialogue();
    EXPECT_TRUE(box.visible());
    EXPECT_EQ(box.Label1.caption(), "Frames out of step with machine");
    EXPECT_EQ(box.Label2.caption(), "         System!");

    box.OkValide.userClick();
    EXPECT_EQ(s().NoCommReported[0], 0);
    EXPECT_EQ(s().NoCommTicks[0], 0);

    b.setSilent(true);
    advance(14000);
    EXPECT_EQ(log().List4.items().back(), "LE1  No communication with machine System!");
    EXPECT_EQ(station().BoiteDialogue().Label1.caption(), "No communication with machine");
    EXPECT_TRUE(handlerErrors.empty());
}

}  // namespace
}  // namespace le
