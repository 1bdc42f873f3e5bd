#pragma once
// The read-settings window ValeurDesParam: the 32 parameter registers of all
// eight engines side by side, one list per engine, with one read button per
// engine. It holds no data of its own: its lists are display text refilled
// from ParamTable (refresh lines) or written by the start routines (start
// lines). The lists are never sorted: the start routines read them back by
// line position.
#include <array>
#include <string>

#include "station/station_form.h"

namespace le {

class ValeurDesParamForm : public StationForm {
public:
    explicit ValeurDesParamForm(Station& st);
    void load() override;

    static constexpr int DesignWidth = 8865;
    static constexpr int EmptyWidth = 1355;  // no engine activated

    ListBox List1{this, "List1"};
    ListBox List2{this, "List2"};
    ListBox List3{this, "List3"};
    ListBox List4{this, "List4"};
    ListBox List5{this, "List5"};
    ListBox List6{this, "List6"};
    ListBox List7{this, "List7"};
    ListBox List8{this, "List8"};
    CommandButton LireLP1{this, "LireLP1"};  // "Read LE1"
    CommandButton LireLP2{this, "LireLP2"};
    CommandButton LireLP3{this, "LireLP3"};
    CommandButton LireLP4{this, "LireLP4"};
    CommandButton LireLP5{this, "LireLP5"};
    CommandButton LireLP6{this, "LireLP6"};
    CommandButton LireLP7{this, "LireLP7"};
    CommandButton LireLP8{this, "LireLP8"};
    Timer Timer1{this, "Timer1"};  // 1200 ms, off at load: list refresh
    Timer Timer3{this, "Timer3"};  // 300 ms, on: column layout and button enabling

    // Per engine (number 1..8).
    ListBox& list(int engineNumber) { return *lists_.at(engineNumber - 1); }
    CommandButton& readButton(int engineNumber) { return *buttons_.at(engineNumber - 1); }

    // Left of column `column` (0 first): design lefts 120, 1200, ... 7680.
    static int columnLeft(int column) { return FirstColumnLeft + ColumnStep * column; }
    // LE1..LE6 move to the packed places; LE7 and LE8 stay.
    static constexpr int PackedColumns = 6;

private:
    static constexpr int ColumnStep = 1080;
    static constexpr int FirstColumnLeft = 120;

    std::array<ListBox*, 8> lists_{&List1, &List2, &List3, &List4, &List5, &List6, &List7, &List8};
    std::array<CommandButton*, 8> buttons_{&LireLP1, &LireLP2, &LireLP3, &LireLP4,
                                           &LireLP5, &LireLP6, &LireLP7, &LireLP8};
};

}  // namespace le
