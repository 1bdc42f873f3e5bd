#pragma once
// The window Log.
#include "station/station_form.h"

namespace le {

class LogForm : public StationForm {
public:
    explicit LogForm(Station& st);
};

}  // namespace le
