#pragma once
// The display coefficients window Coefficients ("LE Data"): one multiplier
// text per sensor row and engine, 15 rows by eight engines. It has no
// buttons: closing it saves (its caption points at the close box). Rows 5 to
// 9 and 12 to 14 exist in the file and the boxes but are never shown.
#include <array>

#include "platform/controls.h"
#include "station/station_form.h"

namespace le {

constexpr int CoefficientRows = 15;       // rows 0..14 of each engine
constexpr int CoefficientPackedColumns = 6;  // LE1..LE6 move; LE7, LE8 stay

class CoefficientsForm : public StationForm {
public:
    explicit CoefficientsForm(Station& st);

    // Design place of engine index i's column (5160, 5880, ... 10200).
    static int columnLeft(int i) { return 5160 + 720 * i; }
    // Rows 0..4, 10 and 11 are shown; the others stay hidden.
    static bool shownRow(int row) { return row <= 4 || row == 10 || row == 11; }

    // Engine columns: box `row` of LE1's array Text1 ... LE8's Text8.
    ControlArray<TextBox> Text1{this, "Text1"};
    ControlArray<TextBox> Text2{this, "Text2"};
    ControlArray<TextBox> Text3{this, "Text3"};
    ControlArray<TextBox> Text4{this, "Text4"};
    ControlArray<TextBox> Text5{this, "Text5"};
    ControlArray<TextBox> Text6{this, "Text6"};
    ControlArray<TextBox> Text7{this, "Text7"};
    ControlArray<TextBox> Text8{this, "Text8"};

    // Row labels: short name, description with leader dots, unit.
    ControlArray<Label> Label1{this, "Label1"};
    ControlArray<Label> Label2{this, "Label2"};
    ControlArray<Label> Label3{this, "Label3"};
    Label Label4{this, "Label4"};                  // "Data From LE"
    Label Label5{this, "Label5"};                  // "DRAVO Voltages"
    ControlArray<Label> Label6{this, "Label6"};    // headers "LE-1".."LE-6"
    Label Label7{this, "Label7"};                  // "LE-7"
    Label Label8{this, "Label8"};                  // "LE-8"

    Timer Timer1{this, "Timer1"};  // 50 ms, on at load: the load pass
    Timer Timer2{this, "Timer2"};  // 200 ms, always on: the layout pass

    // Engine index 0..7.
    ControlArray<TextBox>& boxes(int i) { return *boxes_.at(static_cast<std::size_t>(i)); }
    Label& header(int i);

private:
    std::array<ControlArray<TextBox>*, 8> boxes_{&Text1, &Text2, &Text3, &Text4, &Text5, &Text6, &Text7, &Text8};
};

}  // namespace le
