#include "shell/saisie_form.h"

namespace le {

SaisieForm::SaisieForm(Station& st) : StationForm(st, "Saisie") {}

}  // namespace le
