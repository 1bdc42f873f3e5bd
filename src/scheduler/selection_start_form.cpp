#include "scheduler/selection_start_form.h"

namespace le {

SelectionStartForm::SelectionStartForm(Station& st) : StationForm(st, "SelectionStart") {}

}  // namespace le
