// The station's own SHT alarm window: the watched engine's SHT temperature or
// AD1 channel against the reference, the icon and the alarm relays, the one
// raise of the alarm until its latch is cleared, the drawing of the scale,
// the blinking armed text and the window's two files.
#include <algorithm>
#include <fstream>

#include "common/alarm_relay.h"
#include "operation/sht_alarm.h"
#include "operation/shtpc_form.h"
#include "shell/boite_dialogue_form.h"
#include "shell/software_settings_form.h"
#include "station/operation_fixture.h"

namespace le {
namespace {

constexpr Color Red = rgb(255, 0, 0);
constexpr Color Cyan = rgb(0, 255, 255);
constexpr Color DarkGreen = rgb(0, 128, 0);

struct ShtAlarmTest : OperationTest {
    SHTPCForm& w() { return station().SHTPC(); }

    // Started station (first start: the window's files are created, the
    // window is not loaded), settings "Activated" for the engines given.
    void begin(std::initializer_list<int> activated = {0, 1, 2, 3, 4, 5}) {
        startUp();
        for (int i = 0; i < EngineCount; ++i)
            station().SoftwareSettings().Check1[i].setValue(
                std::find(activated.begin(), activated.end(), i) != activated.end() ? 1 : 0);
    }
    // The user picks the engine and the source, and sets the reference.
    void watch(int engine, int source, int reference) {
        w().engineItem(engine).userClick();
        w().sourceItem(source).userClick();
        advance(100);  // the range follows the source at the next tick
        w().VScroll1[0].setValue(reference);
        advance(100);
    }
    void arm() { log().mnuAlarmPlateau.userClick(); }
    // This window's requests of LE1..LE6 all on (1) or all off (0).
    bool relays(int v) {
        for (int i = 0; i < 6; ++i)
            if (alarmRelayRequestedBy(s(), RelaySource::Sht, i) != (v == 1)) return false;
        return true;
    }
    std::vector<std::string> historyWith(const std::string& text) {
        std::vector<std::string> out;
        for (const std::string& e : historyEntries())
            if (e.find(text) != std::string::npos) out.push_back(e);
        return out;
    }
    void putFile(const std::string& name, const std::string& bytes) {
        std::ofstream(programPath(name), std::ios::binary) << bytes;
    }
};

// The threshold: strictly above the reference alarms; an SHT reading of 255
// (no sensor) counts as 0 deg C, a channel reading of 255 as 255.
TEST_F(ShtAlarmTest, ValueAgainstReference) {
    struct Case {
        int source;
        int reading;
        int reference;
        bool over;
        const char* shown;
    };
    const Case cases[] = {
        {4, 40, 40, false, "40°C"}, {4, 41, 40, true, "41°C"}, {4, 255, 0, false, "0°C"},
        {0, 255, 254, true, "255"}, {3, 100, 100, false, "100"}, {2, 101, 100, true, "101"},
    };
    begin();
    s().LEPhase[1] = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        s().ShtTemperature[1] = c.reading;
        s().VisValue[1] = c.reading;
        s().RhValue[1] = c.reading;
        s().Ad13Value[1] = c.reading;
        watch(1, c.source, c.reference);
        EXPECT_EQ(w().Picture5.visible(), c.over);
        EXPECT_TRUE(relays(c.over ? 1 : 0));
        EXPECT_EQ(w().Label5.caption(), c.shown);
        EXPECT_EQ(w().caption(), c.source == 4 ? " SHT Alarm Control" : " Alarm Control");
    }
    // Not armed: the icon and relays follow, nothing is reported.
    EXPECT_EQ(log().List4.listCount(), 0);
    EXPECT_TRUE(historyWith("Alarm SHT (PC)").empty());
    EXPECT_EQ(s().ShtAlarmLatch, 0);
    EXPECT_TRUE(handlerErrors.empty());
}

// Armed, activated and running: raised once with its line, history, box,
// star and collective stop; no second raise for any source until "Reset
// Alarm" clears the latch.
TEST_F(ShtAlarmTest, RaisesOnceUntilReset) {
    begin();
    arm();
    s().LEPhase[2] = 5;
    s().ShtTemperature[2] = 50;
    s().IrValue[2] = 200;
    log().List4.setForeColor(rgb(0, 255, 0));
    watch(2, 4, 45);

    ASSERT_EQ(log().List4.listCount(), 1);
    EXPECT_EQ(log().List4.list(0), "LE3  Alarm SHT (PC) to 50°C");
    EXPECT_EQ(log().List4.foreColor(), rgb(0, 255, 0));  // colour left as it was
    EXPECT_EQ(historyWith("Alarm SHT (PC)"), std::vector<std::string>{"000    LE3  Alarm SHT (PC) to 50°C"});
    EXPECT_EQ(s().HistoCode, "0");
    EXPECT_EQ(log().mnuAlarmPlateau.caption(), "SHT (DRAVO and PC) *");
    ASSERT_TRUE(station().BoiteDialogue.loaded());
    EXPECT_TRUE(station().BoiteDialogue().visible());
    EXPECT_EQ(station().BoiteDialogue().Label2.caption(), "LE3 SHT (DRAVO and PC)");
    EXPECT_EQ(s().ShtAlarmLatch, 1);
    EXPECT_TRUE(log().Timer16.enabled());

    w().sourceItem(1).userClick();  // channel 1 reads 200 > 45
    advance(500);
    EXPECT_EQ(log().List4.listCount(), 1);
    EXPECT_TRUE(relays(1));

    w().mnuSHTRAlarm.userClick();
    EXPECT_FALSE(station().BoiteDialogue.loaded());
    EXPECT_TRUE(relays(0));
    EXPECT_EQ(s().ShtAlarmLatch, 0);
    s().LEPhase[2] = 5;  // the collective stop has not reached LE3's phase
    advance(100);
    ASSERT_EQ(log().List4.listCount(), 2);
    EXPECT_EQ(log().List4.list(1), "LE3  Alarm SHT (PC) to 200/255");
    EXPECT_TRUE(handlerErrors.empty());
}

// An engine not activated in the settings, or not in phase 5, never raises.
TEST_F(ShtAlarmTest, NoRaiseWhenNotActivatedOrNotRunning) {
    begin({0});
    arm();
    s().ShtTemperature[3] = 90;
    s().LEPhase[3] = 5;
    watch(3, 4, 10);
    EXPECT_FALSE(w().engineItem(3).visible());
    EXPECT_TRUE(w().engineItem(3).checked());  // hidden, still watched
    EXPECT_TRUE(w().Picture5.visible());
    EXPECT_TRUE(relays(1));
    s().LEPhase[0] = 4;
    s().ShtTemperature[0] = 90;
    w().engineItem(0).userClick();
    advance(100);
    EXPECT_EQ(s().ShtSelectedLE, 0);
    EXPECT_EQ(log().List4.listCount(), 0);
    EXPECT_EQ(s().ShtAlarmLatch, 0);
}

// The relays: asked for on every tick above the reference in phase 5,
// withdrawn when the value falls back; untouched by the tick outside phase
// 5; the icon click withdraws them in any phase. Only this window's requests
// change: another source's stand.
TEST_F(ShtAlarmTest, RelaysFollowTheValueInPhaseFive) {
    begin();
    s().LEPhase[4] = 5;
    s().ShtTemperature[4] = 60;
    watch(4, 4, 50);
    EXPECT_TRUE(relays(1));

    w().Picture5.userClick();
    EXPECT_FALSE(w().Picture5.visible());
    EXPECT_TRUE(relays(0));
    advance(100);
    EXPECT_TRUE(relays(1));
    EXPECT_TRUE(w().Picture5.visible());
    w().Label1.userClick();
    EXPECT_FALSE(w().Picture5.visible());

    requestAlarmRelay(s(), RelaySource::Qth, 0, true);
    s().ShtTemperature[4] = 50;
    advance(100);
    EXPECT_TRUE(relays(0));
    EXPECT_TRUE(alarmRelayRequested(s(), 0));  // the QTH window's request stands

    // Outside phase 5 the tick leaves the requests alone.
    s().LEPhase[4] = 6;
    s().ShtTemperature[4] = 70;
    advance(100);
    EXPECT_TRUE(w().Picture5.visible());
    EXPECT_TRUE(relays(0));
    s().LEPhase[4] = 5;
    advance(100);
    s().LEPhase[4] = 6;
    s().ShtTemperature[4] = 0;
    advance(100);
    EXPECT_TRUE(relays(1));
    w().Picture5.userClick();
    EXPECT_TRUE(relays(0));
    EXPECT_TRUE(alarmRelayRequested(s(), 0));
}

// No comparison until both an engine and a source have been chosen since
// start-up (or the QTH window's tick has set the flags).
TEST_F(ShtAlarmTest, ComparisonWaitsForEngineAndSourceChoice) {
    begin();
    s().LEPhase[0] = 5;
    s().ShtTemperature[0] = 120;
    w().VScroll1[0].setValue(20);
    w().sourceItem(4).userClick();
    advance(200);
    EXPECT_EQ(s().ShtValue, 120);
    EXPECT_EQ(s().QthLEChosen, 1);
    EXPECT_FALSE(w().Picture5.visible());
    EXPECT_TRUE(relays(0));
    w().engineItem(0).userClick();
    advance(100);
    EXPECT_TRUE(w().Picture5.visible());
}

// "Unselect" hides the labels, bar and scroll bar and freezes the value;
// nothing is compared any more (no icon, no relay, no alarm) until a source
// is chosen again.
TEST_F(ShtAlarmTest, UnselectFreezesTheValueAndStopsTheComparison) {
    begin();
    s().LEPhase[0] = 5;
    s().VisValue[0] = 30;
    watch(0, 0, 40);
    EXPECT_EQ(w().Label2.caption(), "Channel 0");
    EXPECT_FALSE(w().Picture5.visible());
    w().mnuSHTUnselect.userClick();
    s().VisValue[0] = 90;
    advance(100);
    EXPECT_EQ(s().ShtSource, ShtSourceNone);
    EXPECT_EQ(s().ShtValue, 30);
    for (Control* c : {static_cast<Control*>(&w().Label1), static_cast<Control*>(&w().Label6),
                       static_cast<Control*>(&w().Picture3[0]), static_cast<Control*>(&w().VScroll1[0])})
        EXPECT_FALSE(c->visible()) << c->name();
    EXPECT_FALSE(w().sourceItem(0).checked());
    w().VScroll1[0].setValue(20);
    advance(100);
    EXPECT_FALSE(w().Picture5.visible());
    EXPECT_TRUE(relays(0));
    w().sourceItem(0).userClick();
    advance(100);
    EXPECT_EQ(s().ShtValue, 90);
    EXPECT_TRUE(w().Label6.visible());
    EXPECT_TRUE(w().Picture5.visible());
    EXPECT_TRUE(relays(1));
}

// The scale: SHT uses 36 twips a degree and the range 0..128 (a reference
// already above 128 stays as it is), with the board limit in red and its tag;
// channels use 18 twips a unit and 0..255.
TEST_F(ShtAlarmTest, ScaleAndBoardLimit) {
    begin();
    s().ShtTemperature[1] = 50;
    s().VisValue[1] = 100;
    watch(1, 0, 200);
    EXPECT_EQ(w().VScroll1[0].min(), 255);
    EXPECT_EQ(w().Picture3[0].point(60, 4804 - 18 * 100 + 30), DarkGreen);
    EXPECT_NE(w().Picture3[0].point(60, 4804 - 18 * 100 - 30), DarkGreen);
    EXPECT_FALSE(w().Picture1.visible());

    w().sourceItem(4).userClick();
    advance(100);
    EXPECT_EQ(w().VScroll1[0].min(), 128);
    EXPECT_EQ(w().VScroll1[0].value(), 200);
    EXPECT_EQ(w().Label6.caption(), "200°C");
    EXPECT_EQ(w().Picture3[0].point(60, 4750 - 36 * 50 + 30), Cyan);
    EXPECT_FALSE(w().Picture1.visible());  // no limit read since start-up

    s().ShtLimit[1] = 60;
    advance(100);
    const int y = 6440 - 36 * 60;
    EXPECT_EQ(w().point(1500, y), Red);
    ASSERT_TRUE(w().Picture1.visible());
    EXPECT_EQ(w().Picture1.top(), y - 120);
    EXPECT_EQ(w().Picture1.left(), 3150);
    EXPECT_EQ(w().drawnLimit, 60);
}

// The armed text blinks 500 ms on, 500 ms off while armed.
TEST_F(ShtAlarmTest, ArmedTextBlinks) {
    begin();
    arm();
    advance(500);
    EXPECT_EQ(w().Label7.caption(), "SHT (DRAVO and PC) Activated ");
    advance(500);
    EXPECT_EQ(w().Label7.caption(), std::string(29, ' '));
    advance(500);
    EXPECT_EQ(w().Label7.caption(), "SHT (DRAVO and PC) Activated ");
    arm();  // disarm
    EXPECT_EQ(w().Label7.caption(), std::string(29, ' '));
    advance(2000);
    EXPECT_EQ(w().Label7.caption(), std::string(29, ' '));
}

// Start-up restores the marks (two engines ticked: the higher one is
// watched; a click leaves one); "Quit" saves both files and only hides.
TEST_F(ShtAlarmTest, FilesRestoredAndSavedByQuit) {
    putFile("SHTConsigne.ini", "70\r\n");
    std::string marks = "0\r\n1\r\n0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n";
    for (int k = 0; k < 8; ++k) marks += "0\r\n";
    putFile("SHTPCStatusHal.ini", marks);
    begin();
    ASSERT_TRUE(station().SHTPC.loaded());
    advance(100);
    EXPECT_EQ(s().ShtSelectedLE, 3);
    EXPECT_EQ(s().ShtSource, 2);
    EXPECT_EQ(w().VScroll1[0].value(), 70);

    w().engineItem(1).userClick();
    w().VScroll1[0].setValue(55);
    log().mnuSHTFenetre.userClick();
    EXPECT_EQ(w().VScroll1[0].value(), 70);  // reopening takes the saved reference
    w().VScroll1[0].setValue(55);
    w().mnuSHTQuit.userClick();
    EXPECT_FALSE(w().visible());
    EXPECT_TRUE(station().SHTPC.loaded());
    EXPECT_EQ(file("SHTConsigne.ini"), "55\r\n");
    std::string saved = "0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n";
    for (int k = 0; k < 8; ++k) saved += "0\r\n";
    EXPECT_EQ(file("SHTPCStatusHal.ini"), saved);
    EXPECT_TRUE(w().Timer1.enabled());
}

}  // namespace
}  // namespace le
