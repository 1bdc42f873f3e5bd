#pragma once
// The window Histo.
#include "station/station_form.h"

namespace le {

class HistoForm : public StationForm {
public:
    explicit HistoForm(Station& st);
};

}  // namespace le
