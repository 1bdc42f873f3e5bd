#pragma once
// The window ControlLfcAlarm.
#include "station/station_form.h"

namespace le {

class ControlLfcAlarmForm : public StationForm {
public:
    explicit ControlLfcAlarmForm(Station& st);
};

}  // namespace le
