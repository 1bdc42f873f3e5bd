#include "service/dravo_parameters_form.h"

namespace le {

DravoParametersForm::DravoParametersForm(Station& st) : StationForm(st, "DravoParameters") {}

}  // namespace le
