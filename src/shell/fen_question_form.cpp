#include "shell/fen_question_form.h"

namespace le {

FenQuestionForm::FenQuestionForm(Station& st) : StationForm(st, "FenQuestion") {}

}  // namespace le
