#pragma once
// The window ValeurDesParam.
#include "station/station_form.h"

namespace le {

class ValeurDesParamForm : public StationForm {
public:
    explicit ValeurDesParamForm(Station& st);
};

}  // namespace le
