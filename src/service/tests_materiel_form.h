#pragma once
// The window TestsMateriel.
#include "station/station_form.h"

namespace le {

class TestsMaterielForm : public StationForm {
public:
    explicit TestsMaterielForm(Station& st);
};

}  // namespace le
