// A "Sym" row's day bar under the mouse: the preview of the cycle length,
// the press that sets it or shows the counters, the minutes test mode with
// Shift, the click that selects the bar, the pointer and the diagnostic
// panel.
#include "station/dayplan/day_bar_fixture.h"

namespace le {
namespace {

struct SymSettingTest : DayBarTest {
    static constexpr Color Black = 0;
    static constexpr Color White = 16777215;
    // A row chosen for Sym, its cycle not set.
    void symRow(int i) { markRow(i, ModeSymmetric); }
};

TEST_F(SymSettingTest, PreviewFollowsThePointerInWholeHours) {
    startUp();
    symRow(0);
    struct Case {
        double x;
        int hours;
        long endX;
        const char* text;
        double textX;
    };
    const Case cases[] = {
        {100, 1, 464, "1 h", 530},         // never below one hour
        {719, 1, 464, "1 h", 530},
        {720, 2, 944, "2 h", 1010},        // a half hour rounds up
        {3360, 7, 3344, "7 h", 3410},
        {11535, 24, 11504, "24 h", 11570}, // the text lies past the bar's end
    };
    for (const Case& c : cases) {
        move(0, c.x);
        EXPECT_EQ(s().SymCycleHours[0], c.hours) << c.x;
        EXPECT_EQ(s().SymHalfCycleMinutes[0], 30 * c.hours) << c.x;
        EXPECT_EQ(s().SymCycleEndX[0], c.endX) << c.x;
        const std::vector<std::pair<double, std::string>> text = {{c.textX, c.text}};
        EXPECT_EQ(texts(0), text) << c.x;  // each move erased the one before
        EXPECT_EQ(bar(0).point(c.endX, 300), Black) << c.x;
    }
    EXPECT_EQ(s().SymArmed[0], 0);
    EXPECT_EQ(w().mousePointer(), 9);

    // 7 h: the day half as a filled box from 1672 to 3344, the first half
    // as a line at 170, the panel in minutes of a half and hours of a cycle.
    move(0, 3360);
    EXPECT_EQ(w().Label20.caption(), "210");
    EXPECT_EQ(w().Label21.caption(), "7");
    EXPECT_EQ(w().Label33.caption(), " Heure(s)");
    EXPECT_EQ(bar(0).point(1700, 60), Black);
    EXPECT_EQ(bar(0).point(3300, 60), Black);
    EXPECT_NE(bar(0).point(1600, 60), Black);
    EXPECT_NE(bar(0).point(3420, 60), Black);
    EXPECT_EQ(bar(0).point(800, 170), Black);

    // Leaving the bar over the scale box gives the pointer back.
    w().Picture1.userMouseMove(MouseEvent{0, 0, 300, 300});
    EXPECT_EQ(w().mousePointer(), 0);
}

TEST_F(SymSettingTest, ShiftPutsAStoppedCycleIntoTheMinutesTestMode) {
    startUp();
    symRow(2);  // LE3, its cycle timer is Timer6
    advance(200);
    ASSERT_FALSE(w().Timer2.enabled());
    move(2, 4000, 0, Shift);
    EXPECT_EQ(bar(2).backColor(), White);
    EXPECT_TRUE(texts(2).empty());
    EXPECT_EQ(s().SymMinutesMode[2], 1);
    EXPECT_EQ(w().Timer6.interval(), 2000);
    EXPECT_FALSE(w().Timer6.enabled());
    EXPECT_TRUE(w().Timer2.enabled());  // the scale is redrawn

    // The preview now gives 2 to 15 halves of a minute each, shown as the
    // full cycle in minutes.
    move(2, 400);
    EXPECT_EQ(s().SymCycleHours[2], 2);
    EXPECT_EQ(texts(2).back().second, "4 min");
    EXPECT_EQ(w().Label20.caption(), "2");
    EXPECT_EQ(w().Label21.caption(), "4");
    EXPECT_EQ(w().Label33.caption(), " Minutes");
    EXPECT_EQ(w().Label33.backColor(), ColorFlash);
    EXPECT_EQ(w().Label34.backColor(), ColorFlash);
    move(2, 9000);
    EXPECT_EQ(s().SymCycleHours[2], 15);
    EXPECT_EQ(s().SymHalfCycleMinutes[2], 450);
    EXPECT_EQ(texts(2).back().second, "30 min");

    // Shift with Ctrl is not Shift alone.
    symRow(3);
    move(3, 4000, 0, 3);
    EXPECT_EQ(s().SymMinutesMode[3], 0);
    EXPECT_EQ(w().Timer7.interval(), 60000);
}

TEST_F(SymSettingTest, MinutesTestModeIsRefusedWhileTheCycleRuns) {
    startUp();
    symRow(4);
    move(4, 3360);
    press(4, 3360);
    w().Timer8.setEnabled(true);  // LE5's cycle runs (its Start)
    move(4, 3360, 0, Shift);
    EXPECT_EQ(s().SymMinutesMode[4], 0);
    EXPECT_EQ(w().Timer8.interval(), 60000);
    EXPECT_EQ(bar(4).backColor(), ColorBarIdle);
    EXPECT_EQ(texts(4).back().second, "7 h");  // the marks stay
    // Once stopped, the same move enters it.
    w().Cancel5.userClick();
    symRow(4);
    move(4, 3360, 0, Shift);
    EXPECT_EQ(s().SymMinutesMode[4], 1);
    EXPECT_EQ(w().Timer8.interval(), 2000);
}

TEST_F(SymSettingTest, AfterCancelOnlyTheFirstRowStillCountsAsSymmetric) {
    startUp();
    symRow(0);
    symRow(1);
    w().Cancel1.userClick();
    w().Cancel2.userClick();
    ASSERT_EQ(w().modeLabel(1).caption(), "Sym");
    move(0, 3000, 0, Shift);
    move(1, 3000, 0, Shift);
    EXPECT_EQ(s().SymMinutesMode[0], 1);  // LE1 goes by its caption
    EXPECT_EQ(s().SymMinutesMode[1], 0);  // the others by their list mode
}

TEST_F(SymSettingTest, PressSetsTheLengthThatTheBarShows) {
    startUp();
    symRow(0);
    move(0, 3360);
    press(0, 3360);
    EXPECT_EQ(s().SymArmed[0], 1);
    EXPECT_EQ(s().SymCycleHours[0], 7);
    EXPECT_EQ(s().SymHalfCycleMinutes[0], 210);
    EXPECT_EQ(s().SymCycleEndX[0], 3344);
    const std::vector<std::pair<double, std::string>> seven = {{3410, "7 h"}};
    EXPECT_EQ(texts(0), seven);
    EXPECT_EQ(w().mousePointer(), 0);
    move(0, 8000);  // set: the preview no longer follows
    EXPECT_EQ(texts(0), seven);
    EXPECT_EQ(s().SymCycleHours[0], 7);

    // The press computes the half cycle with its own hours, not the last
    // preview's; left of the first half hour it sets one hour, not zero.
    struct Case {
        double previewX, pressX;
        int hours;
        long half, endX;
        const char* text;
    };
    const Case cases[] = {
        {9000, 720, 2, 60, 944, "2 h"},
        {200, 200, 1, 30, 464, "1 h"},
        {5000, 0, 1, 30, 464, "1 h"},
    };
    for (const Case& c : cases) {
        symRow(1);
        s().SymArmed[1] = 0;
        move(1, c.previewX);
        press(1, c.pressX);
        EXPECT_EQ(s().SymCycleHours[1], c.hours) << c.pressX;
        EXPECT_EQ(s().SymHalfCycleMinutes[1], c.half) << c.pressX;
        EXPECT_EQ(s().SymCycleEndX[1], c.endX) << c.pressX;
        EXPECT_EQ(texts(1).back().second, c.text) << c.pressX;
        EXPECT_EQ(w().Label20.caption(), std::to_string(c.half)) << c.pressX;
    }

    // In the minutes test mode the press's twenty halves run twenty
    // minutes: 600 ticks of 2 s.
    symRow(2);
    move(2, 100, 0, Shift);
    move(2, 9000);
    press(2, 9600);
    EXPECT_EQ(s().SymCycleHours[2], 20);
    EXPECT_EQ(s().SymHalfCycleMinutes[2], 600);
    EXPECT_EQ(texts(2).back().second, "40 min");
}

TEST_F(SymSettingTest, PressOnASetCycleShowsItsCountersAndChangesNothing) {
    startUp();
    symRow(5);
    move(5, 2400);
    press(5, 2400);
    s().SymCyclesDone[5] = 3;
    s().SymProgress[5] = 48;
    s().SymStartTime[5] = "09:15:00";
    s().SymStartDate[5] = "14/12/2026";
    const auto before = texts(5);
    press(5, 9000);
    EXPECT_EQ(w().Label32.caption(), "3");
    EXPECT_EQ(w().Label25.caption(), "48");
    EXPECT_EQ(w().Label20.caption(), "150");
    EXPECT_EQ(w().Label21.caption(), "5");
    EXPECT_EQ(w().Label22.caption(), "09:15:00");
    EXPECT_EQ(w().Label30.caption(), "14/12/2026");
    EXPECT_EQ(texts(5), before);
    EXPECT_EQ(s().SymCycleHours[5], 5);
    EXPECT_TRUE(popups.empty());

    // The right button sets an unset cycle and then opens the bar menu.
    symRow(6);
    move(6, 1440);
    press(6, 1440, Right);
    EXPECT_EQ(s().SymArmed[6], 1);
    EXPECT_EQ(s().SymCycleHours[6], 3);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0], &w().mnu3Liste);
    EXPECT_EQ(s().SelectedBarLE, 6);
}

TEST_F(SymSettingTest, ClickSelectsTheBarsEngine) {
    startUp();
    symRow(0);
    markRow(7, ModeNormal);
    s().SymMaxCycles[0] = "4";
    click(0, 3000);
    EXPECT_EQ(s().SelectedBarLE, 0);
    EXPECT_EQ(s().OpDurationLE, 0);
    EXPECT_EQ(w().Label10.caption(), "0");  // the index, not the engine number
    EXPECT_EQ(w().Label41.caption(), "Sélection en cours :  LE-1");
    EXPECT_EQ(w().Text1.text(), "4");
    for (Control* c : w().symPanel()) EXPECT_TRUE(c->visible()) << c->name();

    click(7, 3000);
    EXPECT_EQ(s().SelectedBarLE, 7);
    EXPECT_EQ(w().Label10.caption(), "7");
    EXPECT_EQ(w().Label41.caption(), "Sélection en cours :  LE-8");
    EXPECT_EQ(w().Text1.text(), "");
    for (Control* c : w().symPanel()) EXPECT_FALSE(c->visible()) << c->name();

    // A bar in the minutes test mode shows its minutes on the panel.
    move(0, 100, 0, Shift);
    s().SymArmed[0] = 1;
    s().SymCycleHours[0] = 6;
    click(0, 100);
    EXPECT_EQ(w().Label20.caption(), "6");
    EXPECT_EQ(w().Label21.caption(), "12");
    EXPECT_EQ(w().Label33.caption(), " Minutes");

    // A press on another row changes only the selection text and the
    // operation-duration entry.
    press(3, 500);
    EXPECT_EQ(w().Label41.caption(), "Sélection en cours :  LE-4");
    EXPECT_EQ(w().Label10.caption(), "3");
    EXPECT_EQ(s().OpDurationLE, 3);
    EXPECT_EQ(s().SelectedBarLE, 0);
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

TEST_F(SymSettingTest, TheHiddenAreaTogglesTheDiagnosticPanel) {
    startUp();
    markRow(0, ModeNormal);
    ASSERT_EQ(w().height(), 9800);
    for (Label* l : w().debugPanel()) EXPECT_FALSE(l->visible()) << l->name();
    w().Picture11.userClick();
    EXPECT_EQ(w().height(), 12800);
    EXPECT_EQ(s().DebugPanelShown, 1);
    for (Label* l : w().debugPanel()) EXPECT_TRUE(l->visible()) << l->name();
    EXPECT_EQ(w().Label87.caption(), "Label87, No=6, Picture8, Indice=6, LE7");
    EXPECT_EQ(w().Label131.caption(), "Label131");
    w().Picture11.userClick();
    EXPECT_EQ(w().height(), 9850);
    for (Label* l : w().debugPanel()) EXPECT_FALSE(l->visible()) << l->name();
}

}  // namespace
}  // namespace le
