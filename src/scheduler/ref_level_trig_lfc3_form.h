#pragma once
// The window RefLevelTrigLFC3.
#include "station/station_form.h"

namespace le {

class RefLevelTrigLFC3Form : public StationForm {
public:
    explicit RefLevelTrigLFC3Form(Station& st);
};

}  // namespace le
