#pragma once
// The question box: "Yes" carries out the action that belongs to the
// question it shows, chosen by the exact question text (AnswerQuestionYes,
// history_viewer.h); "No" only closes it.
// The caller sets the caption and the question (Label1) and shows the box.
#include <string>

#include "station/station_form.h"

namespace le {

class FenQuestionForm : public StationForm {
public:
    explicit FenQuestionForm(Station& st);

    Label Label1{this, "Label1"};        // the question
    CommandButton Ret1{this, "Ret1"};    // "Yes"
    CommandButton Ret2{this, "Ret2"};    // "No"

    void load() override;

    // Left margin of the printed list, set when the box loads.
    const std::string& printMargin() const { return margin_; }

private:
    std::string margin_;
};

}  // namespace le
