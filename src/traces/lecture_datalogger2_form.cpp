#include "traces/lecture_datalogger2_form.h"

namespace le {

LectureDatalogger2Form::LectureDatalogger2Form(Station& st) : StationForm(st, "LectureDatalogger2") {}

}  // namespace le
