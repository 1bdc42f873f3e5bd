// The handlers of the occupation viewer.
#include "dayplan/occupation_viewer.h"
#include "dayplan/visualiser_images_hms_form.h"
#include "station/station.h"
#include "station/wiring.h"

namespace le {

void wireVisualiserImagesHMS(VisualiserImagesHMSForm& w) {
    Station& st = w.station();
    w.onLoad = [&st] { ViewerLoad(st); };
    w.Timer1.onTimer = [&st] { ViewerGridAndDaysTick(st); };
    w.List3.onClick = [&st] { ViewerDayClick(st); };
    // The read-outs answer on the bars of LE-1 to LE-6 only.
    for (int i = 0; i < 6; ++i) {
        w.bar(i).onMouseDown = [&st, i](const MouseEvent&) { ViewerBarPress(st, i); };
        w.bar(i).onMouseMove = [&st, i](const MouseEvent& e) { ViewerBarMove(st, i, e); };
    }
}

}  // namespace le
