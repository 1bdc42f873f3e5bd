#include "scheduler/operation_duration_form.h"

namespace le {

OperationDurationForm::OperationDurationForm(Station& st) : StationForm(st, "OperationDuration") {
    setCaption("  Operation duration");
    setBorderStyle(3);
    setControlBox(false);
    setAlwaysOnTop(true);
    move(0, 0, 3120, 1890);

    Font big;
    big.size = 18;
    Text1.move(240, 240, 1095, 495);
    Text1.setMaxLength(4);
    Text1.setAlignment(2);
    Text1.setFont(big);
    Label1.setCaption("h");
    Label1.move(1440, 360, 255, 375);
    Label2.setCaption("LE-1");
    Label2.move(1800, 240, 1095, 495);
    Label2.setFont(big);
    STARTLEOpDuration.setCaption("START");
    STARTLEOpDuration.move(240, 960, 1215, 375);
    STARTLEOpDuration.setDefault(true);
    CANCELLEOpDuration.setCaption("CANCEL");
    CANCELLEOpDuration.move(1560, 960, 1215, 375);
    CANCELLEOpDuration.setCancel(true);
    Timer1.setInterval(20);
}

}  // namespace le
