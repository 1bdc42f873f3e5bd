#include "service/coefficients_form.h"

namespace le {

CoefficientsForm::CoefficientsForm(Station& st) : StationForm(st, "Coefficients") {}

}  // namespace le
