#include "scheduler/operation_duration_form.h"

namespace le {

namespace {

constexpr int DesignWidth = 4200;

}  // namespace

OperationDurationForm::OperationDurationForm(Station& st) : StationForm(st, "OperationDuration") {
    setCaption("  Operation duration");
    setBorderStyle(3);
    setControlBox(false);
    setAlwaysOnTop(true);
    // Wide enough for its title under a window manager's title bar, beside
    // the boxes it draws there; the controls keep the middle.
    move(0, 0, DesignWidth, 1890);

    Font big;
    big.size = 18;
    Text1.move(780, 240, 1095, 495);
    Text1.setMaxLength(4);
    Text1.setAlignment(2);
    Text1.setFont(big);
    Label1.setCaption("h");
    Label1.move(1980, 360, 255, 375);
    Label2.setCaption("LE-1");
    Label2.move(2340, 240, 1095, 495);
    Label2.setFont(big);
    STARTLEOpDuration.setCaption("START");
    STARTLEOpDuration.move(780, 960, 1215, 375);
    STARTLEOpDuration.setDefault(true);
    CANCELLEOpDuration.setCaption("CANCEL");
    CANCELLEOpDuration.move(2100, 960, 1215, 375);
    CANCELLEOpDuration.setCancel(true);
    Timer1.setInterval(20);
}

}  // namespace le
