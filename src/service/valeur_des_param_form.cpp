#include "service/valeur_des_param_form.h"

namespace le {

ValeurDesParamForm::ValeurDesParamForm(Station& st) : StationForm(st, "ValeurDesParam") {}

}  // namespace le
