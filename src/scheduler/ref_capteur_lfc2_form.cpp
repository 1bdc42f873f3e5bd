#include "scheduler/ref_capteur_lfc2_form.h"

namespace le {

RefCapteurLFC2Form::RefCapteurLFC2Form(Station& st) : StationForm(st, "RefCapteurLFC2") {}

}  // namespace le
