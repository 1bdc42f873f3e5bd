#pragma once
// The window OperationDuration.
#include "station/station_form.h"

namespace le {

class OperationDurationForm : public StationForm {
public:
    explicit OperationDurationForm(Station& st);
};

}  // namespace le
