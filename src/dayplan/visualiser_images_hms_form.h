#pragma once
// The occupation viewer VisualiserImagesHMS (" Occupation des LE-x"): the
// saved day bars of LE-1 to LE-8 for one chosen day, the list of saved days,
// and the read-out of the times at which a bar turns on and off.
#include <array>

#include "platform/controls.h"
#include "platform/picture_box.h"
#include "station/station_form.h"

namespace le {

class VisualiserImagesHMSForm : public StationForm {
public:
    explicit VisualiserImagesHMSForm(Station& st);

    // Place of the hour scale drawn under the bars: dots from y GridTop to
    // GridBottom every 60 twips at each hour, the hour numbers at GridLabelsTop.
    static constexpr int GridLeft = 630;
    static constexpr int GridTop = 600;
    static constexpr int GridBottom = 6180;
    static constexpr int GridLabelsTop = 6240;

    // The surface the hour scale is drawn on, under the bars (from the left
    // of the hour 0 number to the right edge, from the grid's top to below
    // its hour numbers).
    PictureBox GridArea{this, "GridArea"};

    // Day bars of LE-1..LE-8, at 720 twips intervals from y 720.
    PictureBox Picture1{this, "Picture1"};
    PictureBox Picture2{this, "Picture2"};
    PictureBox Picture3{this, "Picture3"};
    PictureBox Picture4{this, "Picture4"};
    PictureBox Picture5{this, "Picture5"};
    PictureBox Picture6{this, "Picture6"};
    PictureBox Picture7{this, "Picture7"};
    PictureBox Picture8{this, "Picture8"};
    // Row names "LE-1".."LE-8".
    Label Label1{this, "Label1"};
    Label Label2{this, "Label2"};
    Label Label3{this, "Label3"};
    Label Label4{this, "Label4"};
    Label Label5{this, "Label5"};
    Label Label6{this, "Label6"};
    Label Label14{this, "Label14"};
    Label Label15{this, "Label15"};
    Label Label9{this, "Label9"};    // the day shown
    Label Label10{this, "Label10"};  // mouse x over a bar
    Label Label11{this, "Label11"};  // mouse y over a bar
    ListBox List3{this, "List3"};    // saved days, newest first
    ListBox List2{this, "List2"};    // on/off read-out of the last bar pressed
    ListBox List1{this, "List1"};    // hidden sorted work list of the saved days
    Timer Timer1{this, "Timer1"};    // 100 ms one-shot, off at start: the grid and the day list

    // Engine index 0..7.
    PictureBox& bar(int i) { return *bars_.at(static_cast<std::size_t>(i)); }
    Label& rowName(int i) { return *names_.at(static_cast<std::size_t>(i)); }

private:
    std::array<PictureBox*, 8> bars_{&Picture1, &Picture2, &Picture3, &Picture4,
                                     &Picture5, &Picture6, &Picture7, &Picture8};
    std::array<Label*, 8> names_{&Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label14, &Label15};
};

}  // namespace le
