#include "service/usures_form.h"

namespace le {

UsuresForm::UsuresForm(Station& st) : StationForm(st, "Usures") {}

}  // namespace le
