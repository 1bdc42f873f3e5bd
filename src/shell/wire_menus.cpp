// Handlers of this routine family are attached here once the family is built.
#include "shell/log_wiring.h"

namespace le {

void wireMenus(LogForm& /*log*/) {}

}  // namespace le
