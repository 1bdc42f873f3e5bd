#pragma once
// The window Usures.
#include "station/station_form.h"

namespace le {

class UsuresForm : public StationForm {
public:
    explicit UsuresForm(Station& st);
};

}  // namespace le
