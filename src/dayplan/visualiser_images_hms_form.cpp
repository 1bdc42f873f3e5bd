#include "dayplan/visualiser_images_hms_form.h"

namespace le {

VisualiserImagesHMSForm::VisualiserImagesHMSForm(Station& st) : StationForm(st, "VisualiserImagesHMS") {}

}  // namespace le
