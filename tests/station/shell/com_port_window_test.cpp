// The COM-port window: loading ParamComx2.ini, the port-number check, "All
// activated", and "OK" writing the file and activating the ports, or saying
// that it could not write it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "shell/configuration_rs232_form.h"
#include "shell/log_form.h"
#include "station/bad_numbers.h"
#include "station/station_fixture.h"

namespace le {
namespace {

std::string quotedLines(std::initializer_list<const char*> items) {
    std::string out;
    for (const char* i : items) out += std::string("\"") + i + "\"\r\n";
    return out;
}

const std::string StartUpFile = quotedLines({"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"});

struct ComWindowTest : StationFixture {
    ComWindowTest() {
        station().s.ProgramFolder = "C:\\Station";
        station().s.AccessMode = ServiceMode;
    }
    void writeFile(const std::string& bytes) { ASSERT_TRUE(writeFileAtomic(programPath("ParamComx2.ini"), bytes)); }
    ConfigurationRS232Form& window() { return station().ConfigurationRS232(); }
};

TEST_F(ComWindowTest, OkWritesSixteenQuotedLinesAndActivates) {
    writeFile(StartUpFile);
    ConfigurationRS232Form& w = window();
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(w.Text1[i].text(), "0");
        EXPECT_EQ(w.Check1[i].value(), 0);
    }
    EXPECT_EQ(w.caption(), " Configurating Ports COMx    ");
    EXPECT_EQ(w.Check2.caption(), "All activated");
    EXPECT_TRUE(w.alwaysOnTop());

    // Every item differs from the items beside it, so that two of them
    // taken in each other's place show: ports 3 to 10, every other row
    // connected.
    for (int i = 0; i < 8; ++i) station().s.FrameValidMarker[i] = 123;
    std::vector<MemoryLink*> lines;
    for (int i = 0; i < 8; i += 2) lines.push_back(&link(3 + i));
    for (int i = 0; i < 8; ++i) {
        w.Text1[i].setText(std::to_string(3 + i));
        if (i % 2 == 0) w.Check1[i].userClick();
    }
    w.Command1.userClick();

    EXPECT_EQ(file("ParamComx2.ini"),
              quotedLines({"3", "1", "4", "0", "5", "1", "6", "0", "7", "1", "8", "0", "9", "1", "10", "0"}));
    // The ports are activated at once, and the watchdog will check them.
    for (MemoryLink* line : lines) {
        EXPECT_TRUE(line->stationOpen());
        EXPECT_EQ(line->opens(), 1);
    }
    EXPECT_TRUE(station().Log().Timer57.enabled());
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(station().s.ComPortNumbers[i], std::to_string(3 + i)) << i;
        EXPECT_EQ(station().s.ComPortEnabled[i], i % 2 == 0 ? "1" : "0") << i;
        EXPECT_EQ(station().s.FrameValidMarker[i], 0) << i;
    }
    EXPECT_FALSE(station().ConfigurationRS232.loaded());

    // The next loading shows the confirmed choices again.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(window().Text1[i].text(), std::to_string(3 + i)) << i;
        EXPECT_EQ(window().Check1[i].value(), i % 2 == 0 ? 1 : 0) << i;
    }
}

TEST_F(ComWindowTest, PortAboveFourteenIsRefusedWithinATenthOfASecond) {
    writeFile(StartUpFile);
    ConfigurationRS232Form& w = window();
    w.Text1[2].setText("15");
    w.Text1[3].setText("14");
    w.Text1[4].setText("abc");
    advance(100);
    ASSERT_EQ(Dialogs::instance().shown().size(), 1u);
    const ShownBox& box = Dialogs::instance().shown()[0];
    EXPECT_EQ(box.text, "Port numbers 1 to 14 (max) ");
    EXPECT_EQ(box.title, " Warning! ");
    EXPECT_EQ(box.flags, BoxCritical);
    EXPECT_EQ(w.Text1[2].text(), "0");
    EXPECT_EQ(w.Text1[3].text(), "14");
    EXPECT_EQ(w.Text1[4].text(), "abc");
}

// The bad numbers of a careless entry in the port boxes: the check of every
// tenth of a second never raises; a number above 14, however large, is
// refused; the others are left for the activation to refuse.
TEST_F(ComWindowTest, BadNumbersInThePortBoxesNeverRaise) {
    writeFile(StartUpFile);
    ConfigurationRS232Form& w = window();
    for (int i = 0; i < 8; ++i) w.Text1[i].setText(badNumbers()[i].text);
    advance(300);
    EXPECT_EQ(Dialogs::instance().shown().size(), 3u);
    for (int i = 0; i < 8; ++i) {
        const BadNumber& bad = badNumbers()[i];
        const bool aboveFourteen = bad.text == "1E+309" || bad.text[0] == '&' || bad.text.size() == 5000;
        EXPECT_EQ(w.Text1[i].text(), aboveFourteen ? "0" : bad.text) << bad.name;
    }
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

TEST_F(ComWindowTest, AllActivatedTicksAndUnticksEveryRow) {
    writeFile(StartUpFile);
    ConfigurationRS232Form& w = window();
    w.Check2.userClick();
    advance(60);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(w.Check1[i].value(), 1);
    w.Check2.userClick();
    advance(60);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(w.Check1[i].value(), 0);
}

// Port numbers are editable with service rights only; a failed login gives
// no more than operator mode.
TEST_F(ComWindowTest, PortNumbersAreGreyedWithoutServiceRights) {
    writeFile(StartUpFile);
    for (int mode : {OperatorMode, LoginFailed, ServiceMode}) {
        station().s.AccessMode = mode;
        ConfigurationRS232Form& w = window();
        for (int i = 0; i < 8; ++i) EXPECT_EQ(w.Text1[i].enabled(), mode == ServiceMode) << mode;
        EXPECT_TRUE(w.Check1[0].enabled());
        station().ConfigurationRS232.unload();
    }
}

TEST_F(ComWindowTest, CloseBoxStoresNothingAndActivatesNothing) {
    writeFile(StartUpFile);
    ConfigurationRS232Form& w = window();
    MemoryLink& line = link(5);
    w.Text1[0].setText("5");
    w.Check1[0].setValue(1);
    w.userClose();
    EXPECT_FALSE(station().ConfigurationRS232.loaded());
    EXPECT_EQ(file("ParamComx2.ini"), StartUpFile);
    EXPECT_EQ(line.openAttempts(), 0);
    EXPECT_FALSE(station().Log().Timer57.enabled());
    EXPECT_EQ(station().s.ComPortNumbers[0], "");
}

// "OK" whose file cannot be written says so (a message naming the file, one
// line in the error log); the ports follow the choices all the same, and the
// window stays with them. Once the file can be written, "OK" stores them.
TEST_F(ComWindowTest, OkThatCannotSaveSaysSoAndKeepsTheChoices) {
    errorsExpected = true;
    writeFile(StartUpFile);
    ConfigurationRS232Form& w = window();
    w.show();
    MemoryLink& line = link(3);
    w.Text1[0].setText("3");
    w.Check1[0].userClick();
    // The file's place taken by a folder: the rename over it fails.
    fs::remove(programPath("ParamComx2.ini"));
    fs::create_directories(programPath("ParamComx2.ini") / "x");
    w.Command1.userClick();

    ASSERT_EQ(Dialogs::instance().shown().size(), 1u);
    EXPECT_EQ(Dialogs::instance().shown()[0].text,
              "The file C:\\Station\\ParamComx2.ini can't be written ! \nThe ports are set as chosen, for this run only.");
    EXPECT_EQ(Dialogs::instance().shown()[0].title, " Warning!");
    const std::string log = file("Errors.log");
    EXPECT_NE(log.find(" | ConfigurationRS232 | Command1_Click | C:\\Station\\ParamComx2.ini: can't be written\r\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_TRUE(line.stationOpen());
    EXPECT_EQ(station().s.ComPortNumbers[0], "3");
    ASSERT_TRUE(station().ConfigurationRS232.loaded());
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(w.Text1[0].text(), "3");
    EXPECT_EQ(w.Check1[0].value(), 1);

    fs::remove_all(programPath("ParamComx2.ini"));
    w.Command1.userClick();
    EXPECT_EQ(file("ParamComx2.ini"),
              quotedLines({"3", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_FALSE(station().ConfigurationRS232.loaded());
    EXPECT_EQ(Dialogs::instance().shown().size(), 1u);
}

// Rows a short file does not reach keep what the last reading of this run
// gave them.
TEST_F(ComWindowTest, ShortFileLeavesUnreachedRowsWithTheLastReading) {
    writeFile(quotedLines({"1", "1", "2", "1", "3", "0", "4", "1", "5", "0", "6", "0", "7", "1", "8", "1"}));
    window();
    station().ConfigurationRS232.unload();
    writeFile(quotedLines({"9", "0", "10"}));
    ConfigurationRS232Form& w = window();
    EXPECT_EQ(w.Text1[0].text(), "9");
    EXPECT_EQ(w.Check1[0].value(), 0);
    EXPECT_EQ(w.Text1[1].text(), "10");
    EXPECT_EQ(w.Check1[1].value(), 1);
    EXPECT_EQ(w.Text1[7].text(), "8");
    EXPECT_EQ(w.Check1[7].value(), 1);
}

}  // namespace
}  // namespace le
