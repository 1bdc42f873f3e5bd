// The press on an engine's name tile: selection texts, the floor of 50 on
// every power setpoint with the file rewritten whole (also from a bad or
// short file), the slider, the cleared register values, the flash of the
// tile, and the row menu's ticks and enabled items by list mode.
#include <sstream>
#include <string>
#include <vector>

#include "common/error_log.h"
#include "operation/row_press.h"
#include "platform/line_item_file.h"
#include "platform/paths.h"
#include "service/dravo_parameters_form.h"
#include "state/colors.h"
#include "station/operation_fixture.h"

namespace le {
namespace {

struct RowPressTest : OperationTest {
    RowPressTest() {
        Form::popupHook() = [this](Form&, MenuItem& m) { popped = &m; };
    }
    ~RowPressTest() override { Form::popupHook() = nullptr; }

    void press(int i, int button = 1) {
        MouseEvent e;
        e.button = button;
        log().Label26[i].userMouseDown(e);
    }
    void writeSetpoints(const std::string& text) {
        fs::create_directories(programPath("x").parent_path());
        ASSERT_TRUE(writeFileAtomic(programPath("ConsignePW2.ini"), text));
    }
    // The items of the setpoint file, blanks trimmed.
    std::vector<std::string> setpointItems() {
        std::vector<std::string> out;
        std::istringstream in(file("ConsignePW2.ini"));
        for (std::string line; std::getline(in, line);) {
            const auto b = line.find_first_not_of(" \r");
            const auto e = line.find_last_not_of(" \r");
            out.push_back(b == std::string::npos ? "" : line.substr(b, e - b + 1));
        }
        return out;
    }
    std::vector<MenuItem*> items() {
        return {&log().MListeNormal, &log().MListeSymetrique, &log().MListeAsymetrique, &log().MListePlanning,
                &log().MListeStop,   &log().MListeStartAllLE, &log().MListeStopAllLE};
    }
    std::string ticks() {
        std::string t;
        for (auto* m : items()) t += m->checked() ? '1' : '0';
        return t;
    }
    std::string enabled() {
        std::string t;
        for (auto* m : items()) t += m->enabled() ? '1' : '0';
        return t;
    }
    MenuItem* popped = nullptr;
};

TEST_F(RowPressTest, EveryPressLiftsEverySetpointToFiftyAndRewritesTheFile) {
    writeSetpoints(" 70 \r\n 80 \r\n 30 \r\n 90 \r\n 120 \r\n 60 \r\n 100 \r\n 110 \r\n");
    startUp();
    press(4);
    EXPECT_EQ(setpointItems(), (std::vector<std::string>{"70", "80", "50", "90", "120", "60", "100", "110"}));
    EXPECT_EQ(log().Label15[2].caption(), "500");
    EXPECT_EQ(log().Label15[0].caption(), "700");
    EXPECT_EQ(s().PowerSetpoint[2], 50);
    // The slider takes the pressed engine's setpoint, and its change shows.
    EXPECT_EQ(log().VScroll1.value(), 120);
    EXPECT_EQ(log().Label3.caption(), "1200");
    EXPECT_TRUE(handlerErrors.empty());
}

TEST_F(RowPressTest, ABadOrShortSetpointFileNeverStopsThePress) {
    errorsExpected = true;  // the bad and missing items are logged
    startUp();
    s().PowerSetpoint[1] = 90;
    s().PowerSetpoint[5] = 110;
    writeSetpoints(" 60 \r\nabc\r\n 20 \r\n");  // LE2 not a number, LE4..LE8 missing
    press(1);
    const auto items = setpointItems();
    ASSERT_EQ(items.size(), 8u);
    EXPECT_EQ(items[0], "60");
    EXPECT_EQ(items[1], "90");   // kept
    EXPECT_EQ(items[2], "50");   // 20 taken into range, then the floor
    EXPECT_EQ(items[5], "110");  // kept
    EXPECT_EQ(log().VScroll1.value(), 90);
    EXPECT_EQ(s().SelectedLE, 2);
    EXPECT_EQ(popped, &log().mnuMListe);
    EXPECT_TRUE(handlerErrors.empty());
    // LE2 to LE8 logged once each by the setpoint reader, in one line for
    // the file.
    const std::vector<std::string> logged = splitLines(file(ErrorLogName));
    ASSERT_EQ(logged.size(), 1u) << file(ErrorLogName);
    EXPECT_NE(logged[0].find("| Log | ReadPowerSetpoints | ConsignePW2.ini: 7 power setpoints could not be taken: "),
              std::string::npos)
        << logged[0];
    for (int i = 1; i < 8; ++i)
        EXPECT_NE(logged[0].find("LE" + std::to_string(i + 1) + " power setpoint "), std::string::npos) << i;
}

TEST_F(RowPressTest, SelectsTheEngineAndClearsTheParameterValues) {
    startUp();
    DravoParametersForm& p = station().DravoParameters();
    for (int r = 32; r <= 63; ++r) p.Label59[r].setCaption("17");
    s().ShtAlarmLatch = 1;
    s().LENameLabelIdle[7] = 0;
    press(7, 2);  // a right press: everything but the menu
    EXPECT_EQ(s().SelectedLE, 8);
    EXPECT_EQ(s().SelectedBarLE, 7);
    EXPECT_EQ(p.Label64.caption(), "Selected LE : 8");
    EXPECT_EQ(log().Label66.caption(), "Selected LE = 8");
    for (int r = 32; r <= 63; ++r) EXPECT_EQ(p.Label59[r].caption(), "0") << r;
    for (int i = 0; i < 7; ++i) EXPECT_EQ(s().LENameLabelIdle[i], 1) << i;
    EXPECT_EQ(s().LENameLabelIdle[7], 0);  // LE8's flag is left alone
    EXPECT_EQ(s().ShtAlarmLatch, 0);
    EXPECT_EQ(popped, nullptr);
    press(2);
    EXPECT_EQ(popped, &log().mnuMListe);
}

// Two presses within a second: both tiles stay orange until one second after
// the second press.
TEST_F(RowPressTest, TheFlashEndsOneSecondAfterTheLastPress) {
    startUp();
    press(1);
    advance(500);
    press(5);
    advance(900);
    EXPECT_EQ(log().Label26[1].backColor(), ColorSelected);
    EXPECT_EQ(log().Label26[5].backColor(), ColorSelected);
    advance(200);
    EXPECT_NE(log().Label26[1].backColor(), ColorSelected);
    EXPECT_NE(log().Label26[5].backColor(), ColorSelected);
    EXPECT_FALSE(log().Timer64.enabled());
}

// Ticks and enabled items follow the pressed engine's list mode.
TEST_F(RowPressTest, MenuFollowsTheEnginesListMode) {
    startUp();
    struct Case {
        int column;  // -1: the row all 0
        const char* ticks;
        const char* enabled;
    };
    const Case cases[] = {
        {-1, "0000000", "1111111"}, {1, "1000000", "1000100"}, {2, "0100000", "0100100"},
        {3, "0010000", "0010100"},  {4, "0001000", "0001100"}, {5, "0000100", "1111111"},
        {6, "0000010", "0000011"},  {7, "0000001", "1111111"},
    };
    for (const Case& c : cases) {
        for (int k = 0; k <= 8; ++k) s().StartModeTable(3, k) = k == c.column ? 1 : 0;
        press(3);
        EXPECT_EQ(ticks(), c.ticks) << c.column;
        EXPECT_EQ(enabled(), c.enabled) << c.column;
    }
    // Two columns set: the highest decides what is enabled.
    for (int k = 0; k <= 8; ++k) s().StartModeTable(3, k) = 0;
    s().StartModeTable(3, 1) = 1;
    s().StartModeTable(3, 6) = 1;
    press(3);
    EXPECT_EQ(enabled(), "0000011");
}

}  // namespace
}  // namespace le
