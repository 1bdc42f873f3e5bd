#include "shell/messages_error_form.h"

namespace le {

MessagesErrorForm::MessagesErrorForm(Station& st) : StationForm(st, "MessagesError") {}

}  // namespace le
