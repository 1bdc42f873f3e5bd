#pragma once
// The error-code list: the board's error codes 00 to 19 with their texts,
// aligned on three tab stops.
#include "station/station_form.h"

namespace le {

class MessagesErrorForm : public StationForm {
public:
    explicit MessagesErrorForm(Station& st);

    ListBox List1{this, "List1"};

    void load() override;
};

}  // namespace le
