// The day bars' pop-up menu: opened by the right button for the bar's
// engine; Copy and Paste of Plan windows, Clear, Move, Redraw and the
// operation-duration dialog.
#include "scheduler/operation_duration_form.h"
#include "station/dayplan/day_bar_fixture.h"

namespace le {
namespace {

struct BarMenuTest : DayBarTest {
    // The menu opened on the bar of engine i.
    void menuOn(int i) {
        popups.clear();
        press(i, 600, Right);
        release(i, 600, Right);
        ASSERT_EQ(popups.size(), 1u);
        ASSERT_EQ(popups[0], &w().mnu3Liste);
    }
    std::vector<std::string> labels(int i) {
        std::vector<std::string> out;
        for (const auto& t : texts(i)) out.push_back(t.second);
        return out;
    }
    // A day bitmap loaded into the bar of engine i, as the window's opening
    // loads today's saved bars.
    void loadBitmap(int i) {
        const fs::path p = programPath("bar.bmp");
        ASSERT_TRUE(bar(7).savePicture(p));
        ASSERT_TRUE(bar(i).loadPicture(p));
    }
};

using Labels = std::vector<std::string>;

TEST_F(BarMenuTest, TheMenuIsTheBarsAndOffersEveryItemOnEveryRow) {
    startUp();
    EXPECT_EQ(w().mnu3Liste.caption(), "MListe3");
    EXPECT_FALSE(w().mnu3Liste.visible());
    std::vector<std::string> items;
    for (MenuItem* m : w().mnu3Liste.items()) items.push_back(m->caption());
    EXPECT_EQ(items, (Labels{"Copy", "Clear", "Move", "Redraw", "Operation duration"}));
    EXPECT_EQ(w().mnuCopy.items().size(), 8u);
    EXPECT_EQ(w().MnuLE8.caption(), "LE8");

    markRow(2, ModePlanning);
    markRow(3, ModeAsymmetric);
    markRow(4, ModeSymmetric);
    markRow(6, ModeNormal);
    // Row 5 has no mode. Whatever the row, and whatever the row the menu
    // was opened on before, the five items are there and usable.
    for (int i : {2, 3, 4, 5, 6, 2}) {
        menuOn(i);
        EXPECT_EQ(s().SelectedBarLE, i);
        EXPECT_EQ(s().OpDurationLE, i);
        for (MenuItem* m : w().mnu3Liste.items()) {
            EXPECT_TRUE(m->enabled()) << m->caption() << " on row " << i;
            EXPECT_TRUE(m->visible()) << m->caption() << " on row " << i;
        }
    }
}

TEST_F(BarMenuTest, CopyAndPasteCarryThePlanWindowsToAnotherPlanRow) {
    startUp();
    markRow(0, ModePlanning);
    markRow(3, ModePlanning);
    markRow(5, ModeAsymmetric);
    drag(0, 7680, {6240});  // LE1's window 2 from 13:00
    menuOn(0);
    w().mnuCopy.userClick();
    EXPECT_FALSE(w().mnuLE1.enabled());  // not onto itself
    for (int n = 1; n < 8; ++n) EXPECT_TRUE(w().pasteEntry(n).enabled()) << n;
    w().mnuLE4.userClick();

    const long copied[] = {2400, 3840, 6240, 9120};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(planX(k, 3), copied[k]) << k;
    EXPECT_EQ(labels(3), (Labels{"05:00", "08:00", "13:00", "19:00"}));
    for (int k = 0; k < 4; ++k) EXPECT_EQ(handleTime(k, 3), handleTime(k, 0)) << k;
    EXPECT_EQ(s().PlanHandlesSet[3], 1);
    EXPECT_EQ(s().PlanArmed[3], 0);
    for (int n = 0; n < 8; ++n) EXPECT_TRUE(w().pasteEntry(n).enabled()) << n;
    // Set: the next move over the bar keeps the pasted windows.
    move(3, 500);
    EXPECT_EQ(planX(2, 3), 6240);

    // Onto a row that is not in Plan mode nothing is pasted.
    move(5, 500);
    w().mnuLE6.userClick();
    EXPECT_EQ(gate(0, 5), 7680);
    EXPECT_EQ(planX(0, 5), 0);
    EXPECT_EQ(labels(5), (Labels{"16:00", "19:00"}));
}

TEST_F(BarMenuTest, NothingCopiedIsNothingPasted) {
    startUp();
    markRow(1, ModePlanning);
    markRow(2, ModeAsymmetric);
    move(1, 500);
    w().mnuLE2.userClick();  // the buffer still holds its four zeros
    EXPECT_EQ(planX(0, 1), 2400);
    EXPECT_EQ(labels(1), (Labels{"05:00", "08:00", "16:00", "19:00"}));

    // Copy opened on a row that is not Plan copies nothing either.
    move(2, 500);
    menuOn(2);
    w().mnuCopy.userClick();
    EXPECT_FALSE(w().mnuLE3.enabled());
    for (int k = 0; k < 4; ++k) EXPECT_EQ(s().PlanCopyBuffer[k], 0) << k;
}

TEST_F(BarMenuTest, CopyOnAnotherRowKeepsTheLastPlanWindowsForThePaste) {
    startUp();
    markRow(0, ModePlanning);
    markRow(3, ModePlanning);
    markRow(5, ModeAsymmetric);
    drag(0, 7680, {6240});  // LE1's window 2 from 13:00
    move(3, 500);           // LE4's windows at their defaults
    EXPECT_EQ(labels(3), (Labels{"05:00", "08:00", "16:00", "19:00"}));
    menuOn(0);
    w().mnuCopy.userClick();
    w().MnuLE8.userClick();  // a paste onto a row that is not Plan

    // "Copy" opened on the Asym row: its own entry is greyed, the buffer
    // keeps LE1's windows, and a paste onto a Plan row writes them.
    menuOn(5);
    w().mnuCopy.userClick();
    EXPECT_FALSE(w().mnuLE6.enabled());
    const long copied[] = {2400, 3840, 6240, 9120};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(s().PlanCopyBuffer[k], copied[k]) << k;
    w().mnuLE4.userClick();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(planX(k, 3), copied[k]) << k;
    EXPECT_EQ(labels(3), (Labels{"05:00", "08:00", "13:00", "19:00"}));
    for (int n = 0; n < 8; ++n) EXPECT_TRUE(w().pasteEntry(n).enabled()) << n;
}

TEST_F(BarMenuTest, ClearRemovesALoadedBarRedrawKeepsIt) {
    startUp();
    markRow(0, ModePlanning);
    move(0, 500);
    loadBitmap(0);
    menuOn(0);
    w().mnuRedraw.userClick();
    EXPECT_TRUE(bar(0).canvas().hasPicture());
    EXPECT_EQ(labels(0), (Labels{"05:00", "08:00", "16:00", "19:00"}));

    w().mnuEffacer.userClick();
    EXPECT_FALSE(bar(0).canvas().hasPicture());
    EXPECT_TRUE(texts(0).empty());
    EXPECT_EQ(bar(0).backColor(), ColorBarIdle);
    EXPECT_EQ(bar(0).borderStyle(), 1);
    EXPECT_EQ(planX(1, 0), 3840);  // the schedule stays

    // Redraw by mode: Sym marks without text; nothing on a Normal row.
    markRow(1, ModeSymmetric);
    move(1, 3360);
    press(1, 3360);
    bar(1).cls();
    menuOn(1);
    w().mnuRedraw.userClick();
    EXPECT_EQ(bar(1).point(3344, 300), 0);
    EXPECT_TRUE(texts(1).empty());
    markRow(2, ModeNormal);
    menuOn(2);
    w().mnuRedraw.userClick();
    EXPECT_TRUE(texts(2).empty());
    EXPECT_EQ(bar(2).point(3344, 300), ColorBarIdle);
}

TEST_F(BarMenuTest, MoveLetsANewCycleBeSet) {
    startUp();
    markRow(4, ModeSymmetric);
    move(4, 3360);
    press(4, 3360);
    w().Text1.setEnabled(false);
    menuOn(4);
    w().mnuMove.userClick();
    EXPECT_EQ(s().SymArmed[4], 0);
    EXPECT_TRUE(w().Text1.enabled());
    move(4, 4800);
    press(4, 4800);
    EXPECT_EQ(s().SymCycleHours[4], 10);

    // On another row only the box is enabled again.
    markRow(5, ModePlanning);
    s().SymArmed[5] = 1;
    w().Text1.setEnabled(false);
    menuOn(5);
    w().mnuMove.userClick();
    EXPECT_EQ(s().SymArmed[5], 1);
    EXPECT_TRUE(w().Text1.enabled());
}

TEST_F(BarMenuTest, OperationDurationOpensOnlyForAnEngineThatIsOff) {
    startUp();
    s().LEPhase[3] = 5;
    menuOn(3);
    w().mnuOperationDuration.userClick();
    advance(100);
    EXPECT_EQ(station().OperationDuration.peek(), nullptr);

    menuOn(2);
    w().mnuOperationDuration.userClick();
    advance(100);
    ASSERT_NE(station().OperationDuration.peek(), nullptr);
    EXPECT_TRUE(station().OperationDuration().visible());
    EXPECT_EQ(station().OperationDuration().Label2.caption(), "LE- 3");
    // Opened again: a new dialog, the typed hours dropped.
    station().OperationDuration().Text1.setText("12");
    w().mnuOperationDuration.userClick();
    advance(100);
    EXPECT_EQ(station().OperationDuration().Text1.text(), "");
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

}  // namespace
}  // namespace le
