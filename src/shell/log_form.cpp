#include "shell/log_form.h"

namespace le {

LogForm::LogForm(Station& st) : StationForm(st, "Log") {}

}  // namespace le
