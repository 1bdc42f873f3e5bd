#pragma once
// The window EspionStart.
#include "station/station_form.h"

namespace le {

class EspionStartForm : public StationForm {
public:
    explicit EspionStartForm(Station& st);
};

}  // namespace le
