#pragma once
// The window ConfigurationRS232.
#include "station/station_form.h"

namespace le {

class ConfigurationRS232Form : public StationForm {
public:
    explicit ConfigurationRS232Form(Station& st);
};

}  // namespace le
