#include "state/register_table.h"

namespace le {

namespace {
constexpr auto L = RegisterEditorClass::Locked;
constexpr auto O = RegisterEditorClass::Orange;
constexpr auto P = RegisterEditorClass::Plain;
}  // namespace

// The blanks inside the texts (three after "Level" in rows 30 and 31, two or
// three before the brackets of the clock rows) belong to them.
const std::array<RegisterRow, RegisterRowCount> RegisterTable = {{
    /*  0 reg 32 */ {"Index - Selection bank (0,1,2)", "", "", "0", L},
    /*  1 reg 33 */ {"Reg. Seconds (DS1307)", "BCD 0-9  [0-59]", "BCD 0-5", "0", L},
    /*  2 reg 34 */ {"Reg. Minutes (DS1307)", "BCD 0-9  [0-59]", "BCD 0-5", "0", L},
    /*  3 reg 35 */ {"Reg. Hours (DS1307)", "BCD 0-9  [0-59]", "BCD 0-5", "0", L},
    /*  4 reg 36 */ {"Reg. D/wk (DS1307)", "BCD 1-7   [1-7]", "", "0", L},
    /*  5 reg 37 */ {"Reg. J / month (DS1307)", "BCD 0-9  [0-31]", "BCD 0-3", "0", L},
    /*  6 reg 38 */ {"Reg. Months (DS1307)", "BCD 0-9  [1-12]", "BCD 0-3", "0", L},
    /*  7 reg 39 */ {"Reg. Years (DS1307)", "BCD 0-9  [1-99]", "BCD 0-3", "0", L},
    /*  8 reg 40 */ {"Reg. Status (DS1307)", "Status = 16", "", "16", L},
    /*  9 reg 41 */ {"", "0", "255", "0", O},
    /* 10 reg 42 */ {"", "0", "255", "0", O},
    /* 11 reg 43 */ {"", "0", "255", "0", O},
    /* 12 reg 44 */ {"", "0", "255", "0", O},
    /* 13 reg 45 */ {"", "0", "255", "0", O},
    /* 14 reg 46 */ {"", "0", "255", "0", O},
    /* 15 reg 47 */ {"", "0", "255", "0", O},
    /* 16 reg 48 */ {"", "0", "255", "0", O},
    /* 17 reg 49 */ {"", "0", "255", "0", O},
    /* 18 reg 50 */ {"z1 Generator Start Delay", "50", "180", "50", P},
    /* 19 reg 51 */ {"z2 Ramp-up Time", "20", "40", "20", P},
    /* 20 reg 52 */ {"z3 Lamp Start Time", "15", "30", "15", P},
    /* 21 reg 53 */ {"Max Start Number", "3", "30", "3", P},
    /* 22 reg 54 */ {"", "1", "255", "0", P},  // default below its Min, used as it is
    /* 23 reg 55 */ {"Magnetron Power Start", "50", "130", "50", P},
    /* 24 reg 56 */ {"Deactivated Magn. Temp", "35", "55", "35", P},
    /* 25 reg 57 */ {"Start Level LP (Ph = 5)", "70", "90", "70", P},
    /* 26 reg 58 */ {"Max. Temp. Magnetron", "50", "125", "115", P},
    /* 27 reg 59 */ {"", "1", "255", "25", P},
    /* 28 reg 60 */ {"Max. Temp. SHT (Holder)", "20", "90", "60", P},
    /* 29 reg 61 */ {"", "1", "255", "0", P},  // default below its Min, used as it is
    /* 30 reg 62 */ {"LPC Level   (50) in ph=3-4", "25", "50", "50", P},
    /* 31 reg 63 */ {"LFC Level   (15) in ph=5", "0", "255", "15", P},
}};

}  // namespace le
