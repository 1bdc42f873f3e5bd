#pragma once
// The window SHTPC.
#include "station/station_form.h"

namespace le {

class SHTPCForm : public StationForm {
public:
    explicit SHTPCForm(Station& st);
};

}  // namespace le
