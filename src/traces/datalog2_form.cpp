#include "traces/datalog2_form.h"

namespace le {

Datalog2Form::Datalog2Form(Station& st) : StationForm(st, "Datalog2") {}

}  // namespace le
