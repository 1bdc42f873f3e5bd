#pragma once
// The window Halogen.
#include "station/station_form.h"

namespace le {

class HalogenForm : public StationForm {
public:
    explicit HalogenForm(Station& st);
};

}  // namespace le
