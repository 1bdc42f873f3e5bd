#pragma once
// The window LectureDatalogger2.
#include "station/station_form.h"

namespace le {

class LectureDatalogger2Form : public StationForm {
public:
    explicit LectureDatalogger2Form(Station& st);
};

}  // namespace le
