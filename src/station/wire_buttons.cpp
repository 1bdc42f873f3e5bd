// The buttons family: the QTH switch, "Set All LE", the clickable headers
// and cells, the motor speed input and the thermometer selector.
#include "shell/buttons.h"
#include "shell/log_form.h"
#include "station/wiring.h"

namespace le {

void wireButtons(LogForm& log) { wireButtonHandlers(log); }

}  // namespace le
