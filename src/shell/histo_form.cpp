#include "shell/histo_form.h"

namespace le {

HistoForm::HistoForm(Station& st) : StationForm(st, "Histo") {}

}  // namespace le
