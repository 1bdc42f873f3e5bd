#include "operation/halogen_form.h"

namespace le {

HalogenForm::HalogenForm(Station& st) : StationForm(st, "Halogen") {}

}  // namespace le
