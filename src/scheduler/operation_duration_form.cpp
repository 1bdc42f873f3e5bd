#include "scheduler/operation_duration_form.h"

namespace le {

OperationDurationForm::OperationDurationForm(Station& st) : StationForm(st, "OperationDuration") {}

}  // namespace le
