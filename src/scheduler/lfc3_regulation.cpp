#include "scheduler/lfc3_regulation.h"

namespace le {

// The regulation of LE1's power on its LFC-3 level comes here.
void RegulationLFC3LE1(Station&) {}

}  // namespace le
