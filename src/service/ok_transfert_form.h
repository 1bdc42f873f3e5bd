#pragma once
// The window OKTransfert.
#include "station/station_form.h"

namespace le {

class OKTransfertForm : public StationForm {
public:
    explicit OKTransfertForm(Station& st);
};

}  // namespace le
