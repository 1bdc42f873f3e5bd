#include "operation/shtpc_form.h"

namespace le {

SHTPCForm::SHTPCForm(Station& st) : StationForm(st, "SHTPC") {}

}  // namespace le
