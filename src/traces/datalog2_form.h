#pragma once
// The window Datalog2.
#include "station/station_form.h"

namespace le {

class Datalog2Form : public StationForm {
public:
    explicit Datalog2Form(Station& st);
};

}  // namespace le
