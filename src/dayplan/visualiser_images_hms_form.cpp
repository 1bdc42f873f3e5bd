#include "dayplan/visualiser_images_hms_form.h"

#include <string>

#include "common/screen.h"
#include "state/colors.h"

namespace le {

VisualiserImagesHMSForm::VisualiserImagesHMSForm(Station& st) : StationForm(st, "VisualiserImagesHMS") {
    setCaption(" Occupation des LE-x");
    setBorderStyle(3);
    move(0, 0, 12720, 10200);
    centreOnScreen(*this);

    // First in the design, so that the bars lie in front of it; it leaves
    // the row names on its left uncovered.
    GridArea.move(GridLeft, GridTop, 12480 - GridLeft, GridLabelsTop + 300 - GridTop);
    GridArea.setBorderStyle(0);
    GridArea.setBackColor(ColorIdle);

    for (int i = 0; i < 8; ++i) {
        const int top = 720 + 720 * i;
        PictureBox& b = bar(i);
        b.move(720, top, 11535, 375);
        b.setBackColor(ColorBarIdle);
        b.setBorderStyle(0);
        Label& name = rowName(i);
        name.setCaption("LE-" + std::to_string(i + 1));
        name.move(120, top, 495, 255);
        name.setAlignment(2);
    }
    Label9.move(720, 240, 3375, 255);
    Label10.move(8040, 120, 855, 255);
    Label11.move(8040, 360, 855, 255);
    List3.move(720, 7560, 1455, 2010);
    List2.move(9240, 6960, 3135, 2790);
    List1.setSorted(true);
    List1.setVisible(false);

    Timer1.setInterval(100);
    Timer1.setEnabled(false);
}

}  // namespace le
