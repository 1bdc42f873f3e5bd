#pragma once
// The window SoftwareSettings.
#include "station/station_form.h"

namespace le {

class SoftwareSettingsForm : public StationForm {
public:
    explicit SoftwareSettingsForm(Station& st);
};

}  // namespace le
