#pragma once
// The window VisualiserImagesHMS.
#include "station/station_form.h"

namespace le {

class VisualiserImagesHMSForm : public StationForm {
public:
    explicit VisualiserImagesHMSForm(Station& st);
};

}  // namespace le
