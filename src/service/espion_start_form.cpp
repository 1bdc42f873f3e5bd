#include "service/espion_start_form.h"

namespace le {

EspionStartForm::EspionStartForm(Station& st) : StationForm(st, "EspionStart") {}

}  // namespace le
