#pragma once
// The window DravoParameters.
#include "station/station_form.h"

namespace le {

class DravoParametersForm : public StationForm {
public:
    explicit DravoParametersForm(Station& st);
};

}  // namespace le
