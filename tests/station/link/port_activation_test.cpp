// Port activation: the settings each engine port is opened with, what a
// confirmation changes and what it leaves, the opens that cannot happen (a
// number outside 1 to 14, a missing device, a device another engine holds),
// and the "Connect/Disconnect" button.
#include <gtest/gtest.h>

#include <algorithm>

#include "link/port_activation.h"
#include "station/ports_fixture.h"
#include "state/colors.h"

namespace le {
namespace {

bool listHas(const std::vector<std::string>& items, const std::string& line) {
    return std::find(items.begin(), items.end(), line) != items.end();
}

TEST(PortsNumbers, OnlyWholeNumbersOneToFourteenArePorts) {
    struct Case { const char* text; int port; };  // 0 = refused
    for (const Case& c : {Case{"1", 1}, Case{"14", 14}, Case{" 3 ", 3}, Case{"03", 3}, Case{"0", 0},
                          Case{"15", 0}, Case{"", 0}, Case{"  ", 0}, Case{"3.5", 0}, Case{"-1", 0},
                          Case{"x3", 0}, Case{"3x", 0}, Case{"+3", 0}, Case{"003", 3}, Case{"99999999999", 0}}) {
        const auto n = enginePortNumber(c.text);
        EXPECT_EQ(n.value_or(0), c.port) << "[" << c.text << "]";
    }
}

struct PortsActivationTest : PortsTest {};

TEST_F(PortsActivationTest, OpensWithTheEngineSettingsAndLeavesOpenPortsAlone) {
    startUp();
    link(3);
    link(4);
    confirm({{0, "3", true}});

    CommControl& c = log().MSComm(0);
    EXPECT_TRUE(c.portOpen());
    EXPECT_EQ(c.commPort(), 3);
    EXPECT_EQ(c.handshaking(), HandshakeXonXoff);
    EXPECT_EQ(c.rThreshold(), 160);
    EXPECT_EQ(c.inputLen(), 160);
    EXPECT_FALSE(c.rtsEnable());
    EXPECT_EQ(c.settings(), "19200,n,8,1");
    EXPECT_EQ(c.sThreshold(), 1);
    EXPECT_EQ(link(3).opens(), 1);
    EXPECT_EQ(link(3).stationSettings(), "19200,n,8,1");
    EXPECT_EQ(s().PortActive[0], 1);
    EXPECT_EQ(s().PortOpenFailed[0], 0);
    EXPECT_EQ(s().RestSeconds[0], 60);
    EXPECT_EQ(s().RestSeconds[1], 90);  // from "Connect/Disconnect"
    EXPECT_TRUE(log().Timer57.enabled());
    EXPECT_TRUE(statusList().empty());

    // Confirming again, even with a new number, neither reopens nor
    // reconfigures an open port.
    confirm({{0, "4", true}});
    EXPECT_EQ(link(3).opens(), 1);
    EXPECT_TRUE(link(3).stationOpen());
    EXPECT_EQ(link(4).opens(), 0);

    // Deactivated: closed, "no" on the button face, nothing active, no rest.
    confirm({{0, "4", false}});
    EXPECT_FALSE(c.portOpen());
    EXPECT_FALSE(link(3).stationOpen());
    EXPECT_EQ(log().Label21[0].caption(), "no");
    EXPECT_EQ(log().Label21[0].backColor(), ColorIdle);
    EXPECT_EQ(s().PortActive[0], 0);
    EXPECT_EQ(s().RestSeconds[0], 0);
    EXPECT_TRUE(log().Timer57.enabled());

    // The next open takes the new number.
    confirm({{0, "4", true}});
    EXPECT_EQ(link(4).opens(), 1);
    EXPECT_EQ(c.commPort(), 4);
    EXPECT_TRUE(handlerErrors.empty());
}

// No open that fails is taken for an open port: the engine stays inactive,
// the COM status list names the engine and the port, and a refused number
// never falls back on the number the control held before.
TEST_F(PortsActivationTest, RefusedOpensAreReportedAndNeverClaimed) {
    startUp();
    for (int n = 1; n <= 8; ++n) link(n);
    // The control of LE1 has held COM2 before.
    confirm({{0, "2", true}});
    confirm({{0, "2", false}});
    ASSERT_EQ(link(2).opens(), 1);

    struct Case { const char* port; const char* line; };
    for (const Case& c : {Case{"0", " LE-1   COM0: not a port number 1 to 14"},
                          Case{"", " LE-1   COM: not a port number 1 to 14"},
                          Case{"15", " LE-1   COM15: not a port number 1 to 14"},
                          Case{"2.5", " LE-1   COM2.5: not a port number 1 to 14"},
                          Case{"9", " LE-1   COM9: no such device"}}) {
        log().List3.clear();
        confirm({{0, c.port, true}});
        EXPECT_FALSE(log().MSComm(0).portOpen()) << c.port;
        EXPECT_EQ(s().PortActive[0], 0) << c.port;
        EXPECT_EQ(s().PortOpenFailed[0], 1) << c.port;
        EXPECT_EQ(s().RestSeconds[0], 90) << c.port;  // no rest after an open that did not happen
        EXPECT_EQ(statusList(), std::vector<std::string>{c.line}) << c.port;
        for (int n = 1; n <= 8; ++n) EXPECT_EQ(link(n).opens(), n == 2 ? 1 : 0) << c.port << " COM" << n;
        confirm({{0, c.port, false}});
        EXPECT_EQ(s().PortOpenFailed[0], 0);
    }
    EXPECT_TRUE(handlerErrors.empty());
}

TEST_F(PortsActivationTest, SecondEngineOnTheSameDeviceIsRefused) {
    startUp();
    link(3);
    confirm({{0, "3", true}, {1, "3", true}});
    EXPECT_TRUE(log().MSComm(0).portOpen());
    EXPECT_FALSE(log().MSComm(1).portOpen());
    EXPECT_EQ(s().PortActive[0], 1);
    EXPECT_EQ(s().PortActive[1], 0);
    EXPECT_EQ(s().PortOpenFailed[1], 1);
    EXPECT_EQ(link(3).opens(), 1);
    EXPECT_TRUE(listHas(statusList(), " LE-2   COM3: the port is in use"));
}

// An engine whose port never opened, once deactivated, is no longer
// watched: its line carries no mark and no retry is armed for it.
TEST_F(PortsActivationTest, DeactivatingANeverOpenedEngineLeavesTheWatchdogAlone) {
    startUp();
    confirm({{0, "9", true}});  // no device on COM9
    advance(2000);              // the first check counts it silent
    EXPECT_EQ(s().WatchdogMisses[0], 1);
    EXPECT_EQ(statusList().at(0), " 000   COM(i) = 0   LE-1    <---  ? ");

    confirm({{0, "9", false}});
    EXPECT_EQ(s().PortActive[0], 0);
    EXPECT_EQ(s().PortOpenFailed[0], 0);
    advance(2000);  // the check armed by that confirmation
    EXPECT_EQ(statusList().at(0), " 000   COM(i) = 0   LE-1   ");
    EXPECT_EQ(s().WatchdogMisses[0], 1);
    advance(15000);
    EXPECT_EQ(s().WatchdogMisses[0], 1);
    EXPECT_FALSE(log().Timer57.enabled());
    EXPECT_FALSE(log().Timer58.enabled());
    EXPECT_FALSE(log().Timer59.enabled());
    EXPECT_TRUE(statusList().empty());
    EXPECT_TRUE(handlerErrors.empty());
}

TEST_F(PortsActivationTest, ConnectButtonIsUsableThreeSecondsAfterStartUp) {
    station().Log();
    CommandButton& b = log().ActiveDesactiveRS232;
    advance(3050);  // the start-up armed its timer at 100 ms
    EXPECT_FALSE(b.enabled());
    EXPECT_EQ(b.caption(), "Please Wait");
    b.userClick();
    EXPECT_FALSE(station().ConfigurationRS232.loaded());

    advance(100);
    EXPECT_TRUE(b.enabled());
    EXPECT_EQ(b.caption(), "Connect/Disconnect");
    EXPECT_EQ(b.backColor(), 5111659);
    EXPECT_FALSE(log().Timer62.enabled());

    s().RestSeconds[4] = 0;
    b.userClick();
    for (int i = 0; i < 8; ++i) EXPECT_EQ(s().RestSeconds[i], 90) << i;
    ASSERT_TRUE(station().ConfigurationRS232.loaded());
    EXPECT_TRUE(station().ConfigurationRS232.peek()->visible());
    EXPECT_FALSE(station().ConfigurationRS232.peek()->modal());
}

}  // namespace
}  // namespace le
