#pragma once
// The board's SHT limit of an engine, as read by its last start.
#include "state/shared_state.h"

namespace le {

// False while the engine's SHT limit is unknown (0: not read by a start since
// the station started); the board-side SHT alarm is not raised meanwhile.
inline bool ShtLimitKnown(const SharedState& s, int engineIndex) { return s.ShtLimit[engineIndex] != 0; }

}  // namespace le
