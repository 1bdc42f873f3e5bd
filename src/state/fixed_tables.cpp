/*
 * Holds the station's fixed texts as constant tables and copies them into the tables of
 * SharedState, where they become strings of their own that can be changed later. A text's position
 * in its table is the number it is looked up by. Each fill routine overwrites only the entries its
 * source covers, so running one again restores those texts and leaves the others alone.
 */
#include "state/fixed_tables.h"

#include <string>

#include "state/register_table.h"

namespace le {

// The empty text holds place 13, so that "Alarm QTH" stays at 14. One text too many does not
// compile, but one too few does, leaving the last entry empty.
const std::array<std::string_view, 21> FixedErrorMessages = {
    "Arret LE",
    "Motor M - speed too slow",
    "Motor M - speed too fast",
    "V1 - Fan speed too slow",
    "V1 - Fan speed too fast",
    "V2 - Fan speed too slow",
    "V2 - Fan speed too fast",
    "Temp. Magnetron > 50 °C DRAVO internal",
    "Temp. Magnetron > 120 °C DRAVO (DS1307)",
    "Motor M - speed > 4,000 RPM ",
    "LPC too high ",
    "Startup failed - LE cooling down ",
    "Phase 7 activated ... CAN-BUS only ",
    "",
    "Alarm QTH - Lack lamp load",
    "Magnetron - Active cooling required",
    "No contact with i2C Sensors",
    "Overflow - Enabling security (z1+z2+z3)",
    "Stop activated",
    "LFC level too low",
    " ",
};

// The unused titles at 19 to 23 must stay, or "Vmot" would move from slot 24.
const std::array<std::string_view, FrameSlotCount> FixedIoSlotTitles = {
    "Index - Selection bank (0,1,2)     ",
    "Phase (0,1,2,3,4,5,6)",
    "0 =Nul, 1 =Start, 2 =Stop from the PC  ",
    "Confirmation of activation 0 =Nul, 1 =Yes",
    "Value PWR phase 5  ",
    "No increase in MR    ",
    "Relay (QTH) 0=OFF, 1 ON ",
    "(QTH and IR) 0=OFF, 1=ON, 2=Alarm ON",
    "Relay (Alarm) 0=OFF, 1=ON",
    "Error Message",
    "°C Thermo DS1621 - MAT",
    "°C Thermo DS1621 - SHT",
    "AD0-0 LPC (PMS)",
    "AD0-1 LFC (LFC)",
    "AD0-2 LFC-2   [Battery (SBV)]",
    "AD0-3 LFC-3   [VCC (PSP)]",
    "AD1-0 VIS",
    "AD1-1 IR",
    "AD1-2 RH",
    "AD1-3 (not used)",
    "AD2-0 (not used)",
    "AD2-1 (not used)",
    "AD2-2 (not used)",
    "AD2-3 (not used)",
    "Vmot (3000/30 = 100 type) ",
    "Return Fixed Speed M",
    "No version Stamp:  ",
    "Frequency Tachy M   ",
    "Frequency Tachy V1  ",
    "Frequency Tacho V2  ",
    "Synchro RS232 (Stamp)",
    "Enable cooling (M + V1 + V2) ",
};

const std::array<std::string_view, 13> FixedCommEventTexts = {
    "A break interrupt signal was received",
    "Carrier timerout",
    "CTS (Clear to Send) signal timerout",
    "Reception signal timerout",
    "Frame error",
    "Data was lost",
    "Receive buffer overload",
    "Parity error",
    "Send buffer overload",
    "DCB reception error",
    "Change in pin cd (carrier)",
    "Change in pin CTS",
    "Change in pin DSR (reception)",
};

namespace {
// The source table sets the count, so the target needs at least as many cells. The index is turned
// into long long, the subscript type of the station's checked arrays.
template <class Table, class Target>
void copyInto(const Table& table, Target& target) {
    for (std::size_t i = 0; i < table.size(); ++i)
        target[static_cast<long long>(i)] = std::string(table[i]);
}
}  // namespace

void fillErrorMessages(SharedState& s) { copyInto(FixedErrorMessages, s.ErrorMessages); }

void fillCommEventTexts(SharedState& s) { copyInto(FixedCommEventTexts, s.CommEventTexts); }

void ListeIO(SharedState& s) { copyInto(FixedIoSlotTitles, s.IoSlotTitles); }

void fillParamRanges(SharedState& s) {
    // Starts at 1, as row 0 is not filled. The same k picks the register row and both texts, so a
    // row moved in RegisterTable takes its limits along.
    for (int k = 1; k < RegisterRowCount; ++k) {
        s.ParamMinText[k] = std::string(RegisterTable[k].minText);
        s.ParamMaxText[k] = std::string(RegisterTable[k].maxText);
    }
}

}  // namespace le
