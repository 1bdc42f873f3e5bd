#include "service/tests_materiel_form.h"

namespace le {

TestsMaterielForm::TestsMaterielForm(Station& st) : StationForm(st, "TestsMateriel") {}

}  // namespace le
