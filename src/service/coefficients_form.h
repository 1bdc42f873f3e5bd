#pragma once
// The window Coefficients.
#include "station/station_form.h"

namespace le {

class CoefficientsForm : public StationForm {
public:
    explicit CoefficientsForm(Station& st);
};

}  // namespace le
