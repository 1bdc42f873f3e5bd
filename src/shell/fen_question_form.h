#pragma once
// The window FenQuestion.
#include "station/station_form.h"

namespace le {

class FenQuestionForm : public StationForm {
public:
    explicit FenQuestionForm(Station& st);
};

}  // namespace le
