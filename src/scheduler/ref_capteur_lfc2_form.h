#pragma once
// The window RefCapteurLFC2.
#include "station/station_form.h"

namespace le {

class RefCapteurLFC2Form : public StationForm {
public:
    explicit RefCapteurLFC2Form(Station& st);
};

}  // namespace le
