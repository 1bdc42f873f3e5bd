#include "operation/control_lfc_alarm_form.h"

namespace le {

ControlLfcAlarmForm::ControlLfcAlarmForm(Station& st) : StationForm(st, "ControlLfcAlarm") {}

}  // namespace le
