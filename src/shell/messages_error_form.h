#pragma once
// The window MessagesError.
#include "station/station_form.h"

namespace le {

class MessagesErrorForm : public StationForm {
public:
    explicit MessagesErrorForm(Station& st);
};

}  // namespace le
