#pragma once
// The wear-counter window Usures ("Hardware uptimes in hours"): the S-lamp,
// H-lamp and magnetron counters of LE1 to LE6, their read buttons, and the
// code-guarded reset of the counters. Step 1 (reset mode, "Activated"
// ticked): the three code boxes, the three counter buttons and the engine
// selection; step 2: the counter columns, written by the serial link from
// each wear-counter reply.
#include <array>

#include "platform/controls.h"
#include "station/station_form.h"

namespace le {

constexpr int WearColumnCount = 6;  // LE1..LE6; LE7 and LE8 have no column

class UsuresForm : public StationForm {
public:
    explicit UsuresForm(Station& st);

    // Step 1.
    Label Label2{this, "Label2"};                       // banner of step 1
    Label Label1{this, "Label1"};                       // " Step 1"
    CheckBox Check1{this, "Check1"};                    // "Activated": reset mode
    ControlArray<TextBox> Text1{this, "Text1"};         // codes 0 S-Lamp, 1 H-Lamp, 2 Magnetron (masked)
    Line Line2{this, "Line2"};
    Line Line3{this, "Line3"};
    Line Line4{this, "Line4"};
    Label Label7{this, "Label7"};                       // "Write"
    ControlArray<CommandButton> Activation{this, "Activation"};  // "Counter S-Lamp" ...
    // The brace from the counter buttons to the selection row.
    Line Line5{this, "Line5"};
    Line Line6{this, "Line6"};
    Line Line7{this, "Line7"};
    Line Line8{this, "Line8"};
    Line Line9{this, "Line9"};
    Line Line10{this, "Line10"};
    Label Label11{this, "Label11"};                     // "Selection"
    Label Label6{this, "Label6"};                       // "ERASE"
    ControlArray<CommandButton> BoutonErase{this, "BoutonErase"};  // "LE-1".."LE-6"

    // Step 2.
    Label Label4{this, "Label4"};                       // banner of step 2
    Label Label3{this, "Label3"};                       // " Step 2"
    ControlArray<Line> GridLine{this, "GridLine"};      // the table's rules
    ControlArray<Label> Label5{this, "Label5"};         // headers "LE-1".."LE-6"
    ControlArray<Label> Label38{this, "Label38"};       // "S_Lamp", "H_Lamp", "Magnetron"
    // Counter columns of LE1..LE6, each of 12 labels: for the counter g
    // (0 S_Lamp, 1 H_Lamp, 2 Magnetron) label 4g shows L, 4g + 1 M, 4g + 2 H
    // as eight "0"/"1" digits, and 4g + 3 the hours. The serial link's
    // receive handlers write them from a wear-counter reply.
    ControlArray<Label> Label25{this, "Label25"};
    ControlArray<Label> Label26{this, "Label26"};
    ControlArray<Label> Label30{this, "Label30"};
    ControlArray<Label> Label31{this, "Label31"};
    ControlArray<Label> Label35{this, "Label35"};
    ControlArray<Label> Label36{this, "Label36"};
    ControlArray<Label> Label37{this, "Label37"};       // legend "L", "M", "H", "Hours"
    ControlArray<CommandButton> ReadCDM{this, "ReadCDM"};  // "Read" per engine

    Timer Timer1{this, "Timer1"};  // 50 ms, on at each load: reads the code file once
    Timer Timer5{this, "Timer5"};  // 200 ms, always on: layout and enabling pass
    Timer Timer8{this, "Timer8"};  // 2000 ms one-shot, off at load: hold after a counter-button press

    // Engine index 0..5.
    ControlArray<Label>& column(int i) { return *columns_.at(static_cast<std::size_t>(i)); }
    // The brace lines Line5..Line10.
    std::array<Line*, 6> braceLines() { return {&Line5, &Line6, &Line7, &Line8, &Line9, &Line10}; }

private:
    std::array<ControlArray<Label>*, 6> columns_{&Label25, &Label26, &Label30, &Label31, &Label35, &Label36};
};

}  // namespace le
