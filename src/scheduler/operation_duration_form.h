#pragma once
// The timed-operation dialog OperationDuration ("  Operation duration"): the
// hours to run one engine (the day bar selected last) or all engines, and
// START / CANCEL. Always on top of the other windows; unloaded by START and
// by CANCEL, so each opening starts from this design.
#include "platform/controls.h"
#include "station/station_form.h"

namespace le {

class OperationDurationForm : public StationForm {
public:
    explicit OperationDurationForm(Station& st);

    TextBox Text1{this, "Text1"};    // hours, at most 4 characters
    Label Label1{this, "Label1"};    // "h"
    Label Label2{this, "Label2"};    // the engine: "LE- 3" or "LE-All"
    CommandButton STARTLEOpDuration{this, "STARTLEOpDuration"};
    CommandButton CANCELLEOpDuration{this, "CANCELLEOpDuration"};
    Timer Timer1{this, "Timer1"};    // 20 ms after the load, runs once
};

}  // namespace le
