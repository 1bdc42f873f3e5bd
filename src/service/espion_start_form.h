#pragma once
// The start-sequence debugger EspionStart: follows, step by step, the start
// sequence of the selected engine's board in a list of English or French
// lines, which can be emptied and printed.
#include "platform/controls.h"
#include "station/station_form.h"

namespace le {

class EspionStartForm : public StationForm {
public:
    explicit EspionStartForm(Station& st);
    void load() override;

    CommandButton ViderLaListe{this, "ViderLaListe"};    // "Empty list"
    ControlArray<OptionButton> Option1{this, "Option1"};  // 0 "Anglais", 1 "Français"
    CommandButton PrintList1{this, "PrintList1"};        // "Print List"
    ListBox List1{this, "List1"};                        // the followed steps
    Timer Timer1{this, "Timer1"};                        // follower, 330 ms

    static constexpr const char* IdleCaption = "  Debugger startup (Start LE)";
    static constexpr Color ListColor = 4210752;  // &H404040

    bool english() const { return Option1[0].value(); }
};

}  // namespace le
