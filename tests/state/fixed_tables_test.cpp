// The fixed texts, exactly as the station shows them, and which cells the
// start-up's fill routines touch.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "state/fixed_tables.h"
#include "state/register_table.h"

namespace le {
namespace {

// Each test gets a new SharedState, so a cell that a fill routine doesn't touch still has its
// initial value. The order of the two members matters: s is bound to what state points to, so
// state must be initialised first.
class FixedTablesTest : public ::testing::Test {
protected:
    std::unique_ptr<SharedState> state = std::make_unique<SharedState>();
    SharedState& s = *state;
};

TEST_F(FixedTablesTest, ErrorMessagesFillCodes0To20Only) {
    fillErrorMessages(s);
    EXPECT_EQ(s.ErrorMessages[0], "Arret LE");
    EXPECT_EQ(s.ErrorMessages[7], "Temp. Magnetron > 50 °C DRAVO internal");
    EXPECT_EQ(s.ErrorMessages[8], "Temp. Magnetron > 120 °C DRAVO (DS1307)");
    EXPECT_EQ(s.ErrorMessages[9], "Motor M - speed > 4,000 RPM ");
    EXPECT_EQ(s.ErrorMessages[12], "Phase 7 activated ... CAN-BUS only ");
    EXPECT_EQ(s.ErrorMessages[13], "");
    EXPECT_EQ(s.ErrorMessages[17], "Overflow - Enabling security (z1+z2+z3)");
    EXPECT_EQ(s.ErrorMessages[18], "Stop activated");
    // Code 20 is a single blank, not an empty text, which is why the loop below counts it among
    // the filled ones.
    EXPECT_EQ(s.ErrorMessages[20], " ");
    for (int code = 21; code <= 65; ++code)
        EXPECT_EQ(s.ErrorMessages[code], "") << code;
    // Code 13 is the one gap in the filled range; any other code left empty fails here with its
    // number.
    for (int code = 0; code <= 20; ++code) {
        if (code != 13) {
            EXPECT_FALSE(s.ErrorMessages[code].empty()) << code;
        }
    }
}

TEST_F(FixedTablesTest, ListeIOFillsTheSlotTitlesWithTheirBlanks) {
    ListeIO(s);
    // The trailing blanks belong to the text and are compared too; the register table's title for
    // row 0 has the same words without them.
    EXPECT_EQ(s.IoSlotTitles[0], "Index - Selection bank (0,1,2)     ");
    EXPECT_EQ(s.IoSlotTitles[2], "0 =Nul, 1 =Start, 2 =Stop from the PC  ");
    EXPECT_EQ(s.IoSlotTitles[10], "°C Thermo DS1621 - MAT");
    EXPECT_EQ(s.IoSlotTitles[14], "AD0-2 LFC-2   [Battery (SBV)]");
    EXPECT_EQ(s.IoSlotTitles[26], "No version Stamp:  ");
    EXPECT_EQ(s.IoSlotTitles[27], "Frequency Tachy M   ");
    EXPECT_EQ(s.IoSlotTitles[28], "Frequency Tachy V1  ");
    EXPECT_EQ(s.IoSlotTitles[29], "Frequency Tacho V2  ");
    EXPECT_EQ(s.IoSlotTitles[31], "Enable cooling (M + V1 + V2) ");
    EXPECT_EQ(s.IoSlotTitles[32], "");
    for (int slot = 0; slot <= 31; ++slot)
        EXPECT_FALSE(s.IoSlotTitles[slot].empty()) << slot;
}

TEST_F(FixedTablesTest, CommEventTextsFill0To12Only) {
    fillCommEventTexts(s);
    EXPECT_EQ(s.CommEventTexts[0], "A break interrupt signal was received");
    EXPECT_EQ(s.CommEventTexts[1], "Carrier timerout");
    EXPECT_EQ(s.CommEventTexts[12], "Change in pin DSR (reception)");
    for (int i = 13; i <= 20; ++i)
        EXPECT_EQ(s.CommEventTexts[i], "") << i;
}

TEST_F(FixedTablesTest, ParamRangesFillRows1To31Only) {
    // A marker put in before the fill shows that row 0 isn't written at all; a check for an empty
    // cell couldn't tell that from a row that was cleared.
    s.ParamMinText[0] = "kept";
    fillParamRanges(s);
    EXPECT_EQ(s.ParamMinText[0], "kept");
    EXPECT_EQ(s.ParamMaxText[0], "");
    EXPECT_EQ(s.ParamMinText[32], "");
    EXPECT_EQ(s.ParamMaxText[32], "");
    struct Row {
        int row;
        const char* min;
        const char* max;
    };
    // The limits are texts for display, not numbers: rows 1 to 6 here describe BCD digits, and
    // rows 4 and 8 have a text for the minimum but an empty one for the maximum.
    const Row rows[] = {
        {1, "BCD 0-9  [0-59]", "BCD 0-5"}, {4, "BCD 1-7   [1-7]", ""},
        {6, "BCD 0-9  [1-12]", "BCD 0-3"}, {8, "Status = 16", ""},
        {9, "0", "255"},                   {17, "0", "255"},
        {18, "50", "180"},                 {22, "1", "255"},
        {26, "50", "125"},                 {28, "20", "90"},
        {30, "25", "50"},                  {31, "0", "255"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(s.ParamMinText[r.row], r.min) << r.row;
        EXPECT_EQ(s.ParamMaxText[r.row], r.max) << r.row;
    }
}

TEST(RegisterTable, DefaultsAreTheFactoryBank) {
    // Row 8 "16", rows 18..31 as below, every other row "0".
    const char* tail[] = {"50", "20", "15", "3", "0", "50", "35",
                          "70", "115", "25", "60", "0", "50", "15"};
    // The 14 entries of tail stand for rows 18 to 31, so row 28 is tail[10], "60". A table with
    // more rows would read past the end of tail, so the two must grow together.
    for (int k = 0; k < RegisterRowCount; ++k) {
        std::string want = k == 8 ? "16" : k >= 18 ? tail[k - 18] : "0";
        EXPECT_EQ(RegisterTable[k].defaultValue, want) << k;
    }
}

TEST(RegisterTable, TitlesAndEditorClasses) {
    EXPECT_EQ(RegisterTable[0].title, "Index - Selection bank (0,1,2)");
    // The first 28 characters end just after the second comma, so this cut of the title loses
    // "2)".
    EXPECT_EQ(RegisterTable[0].title.substr(0, 28), "Index - Selection bank (0,1,");
    EXPECT_EQ(RegisterTable[18].title, "z1 Generator Start Delay");
    EXPECT_EQ(RegisterTable[28].title, "Max. Temp. SHT (Holder)");
    EXPECT_EQ(RegisterTable[30].title, "LPC Level   (50) in ph=3-4");
    EXPECT_EQ(RegisterTable[31].title, "LFC Level   (15) in ph=5");
    // These rows have an empty title, yet they still carry a default and an editor class like the
    // others.
    for (int k : {9, 13, 17, 22, 27, 29})
        EXPECT_EQ(RegisterTable[k].title, "") << k;
    for (int k = 0; k < RegisterRowCount; ++k) {
        // The conditions are tried in order, so each needs only its upper bound: rows 0 to 8 are
        // locked, 9 to 17 orange and the rest plain.
        auto want = k <= 8    ? RegisterEditorClass::Locked
                    : k <= 17 ? RegisterEditorClass::Orange
                              : RegisterEditorClass::Plain;
        EXPECT_EQ(RegisterTable[k].editor, want) << k;
        // size() counts bytes, so a character that takes two in UTF-8, such as a degree sign,
        // would use up two of the title's width.
        EXPECT_LE(RegisterTable[k].title.size(), static_cast<size_t>(RegisterTitleWidth)) << k;
    }
}

}  // namespace
}  // namespace le
