// LE6's own rules: its wear counters go to the column "LE-6" only, and its
// no-reading values of VIS, IR and RH are shown as its board's rules say.
#include "station/link_station_fixture.h"

#include "service/usures_form.h"
#include "shell/software_settings_form.h"

namespace le::linktest {
namespace {

class Le6LinkTest : public LinkStationTest {};

TEST_F(Le6LinkTest, Le6WearCountersFillOnlyItsOwnColumn) {
    openPort(5);
    UsuresForm& u = st->Usures();
    for (int k = 0; k < 12; ++k) {
        u.Label35[k].setCaption("x");
        u.Label36[k].setCaption("x");
    }
    FrameValues wear = kRunning;
    wear[31] = 5;
    wear[13] = 150;  // S_Lamp: L 150, M 3, H 1
    wear[14] = 3;
    wear[15] = 1;
    s().SpecialCommand[5] = 4;
    sendFrame(5, kRunning);  // the answer carries the request the board acknowledges
    const std::string lpcBefore = log().Label31[5].caption();
    sendFrame(5, wear);

    EXPECT_EQ(u.Label36[0].caption(), "10010110");
    EXPECT_EQ(u.Label36[1].caption(), "00000011");
    EXPECT_EQ(u.Label36[2].caption(), "00000001");
    EXPECT_EQ(u.Label36[3].caption(), "1038");
    EXPECT_EQ(u.Label36[3].foreColor(), ColorGreen);
    for (int k = 0; k < 12; ++k) EXPECT_EQ(u.Label35[k].caption(), "x") << k;
    EXPECT_EQ(log().Label31[5].caption(), lpcBefore);
    EXPECT_EQ(s().SpecialCommand[5], 0);
}

TEST_F(Le6LinkTest, Le6NoReadingTextsInBothViews) {
    openPort(5);
    FrameValues none = kRunning;
    none[16] = 255;
    none[17] = 255;
    none[18] = 255;
    sendFrame(5, none);
    EXPECT_EQ(log().Label33[5].caption(), "0");    // VIS
    EXPECT_EQ(log().Label34[5].caption(), "0");    // IR
    EXPECT_EQ(log().Label35[5].caption(), "255");  // RH, normal view

    st->SoftwareSettings().Check2.setValue(1);
    s().CoefficientTable(0, 5) = "1.5";
    sendFrame(5, none);
    EXPECT_EQ(log().Label33[5].caption(), "0");
    EXPECT_EQ(log().Label34[5].caption(), "0");
    EXPECT_EQ(log().Label35[5].caption(), "0");    // RH with coefficients
    EXPECT_EQ(log().Label31[5].caption(), "150");  // LPC 100 x 1.5
}

}  // namespace
}  // namespace le::linktest
