// The day-bar editor's handlers on the start-selection window: the eight
// day bars' mouse events, the pointer reset over the scale box, the
// diagnostic panel's click area and the bars' pop-up menu.
#include "dayplan/bar_menu.h"
#include "dayplan/bar_selection.h"
#include "scheduler/selection_start_form.h"
#include "station/station.h"
#include "station/wiring.h"

namespace le {

void wireDayBars(SelectionStartForm& w) {
    Station& st = w.station();
    for (int i = 0; i < EngineCount; ++i) {
        PictureBox& bar = w.dayBar(i);
        bar.onClick = [&st, i] { DayBarClick(st, i); };
        bar.onMouseDown = [&st, i](const MouseEvent& e) { DayBarMouseDown(st, i, e); };
        bar.onMouseMove = [&st, i](const MouseEvent& e) { DayBarMouseMove(st, i, e); };
        bar.onMouseUp = [&st, i](const MouseEvent& e) { DayBarMouseUp(st, i, e); };
        w.pasteEntry(i).onClick = [&st, i] { PasteClick(st, i); };
    }
    w.Picture1.onMouseMove = [&st](const MouseEvent&) { ScaleBoxMouseMove(st); };
    w.Picture11.onClick = [&st] { DebugPanelClick(st); };
    w.mnuCopy.onClick = [&st] { CopyClick(st); };
    w.mnuEffacer.onClick = [&st] { ClearClick(st); };
    w.mnuMove.onClick = [&st] { MoveClick(st); };
    w.mnuRedraw.onClick = [&st] { RedrawClick(st); };
    w.mnuOperationDuration.onClick = [&st] { OperationDurationClick(st); };
}

}  // namespace le
