#pragma once
// The window SelectionStart.
#include "station/station_form.h"

namespace le {

class SelectionStartForm : public StationForm {
public:
    explicit SelectionStartForm(Station& st);
};

}  // namespace le
