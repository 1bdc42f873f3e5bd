// Handlers of this routine family are attached here once the family is built.
#include "station/wiring.h"

namespace le {

void wireTraces(LogForm& /*log*/) {}

}  // namespace le
