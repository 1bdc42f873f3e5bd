#pragma once
// The window Saisie.
#include "station/station_form.h"

namespace le {

class SaisieForm : public StationForm {
public:
    explicit SaisieForm(Station& st);
};

}  // namespace le
