#pragma once
// The light and humidity readings of a status frame (slots 12..19) into the
// shared state and the engine's row, and the wear counters of a
// WearCounterReply (slots 13..21) into the wear-counter window.
#include "link/frame_conversion.h"

namespace le {

class Station;

void TakeReadings(Station& st, int i, const FrameValues& v);
void ShowWearCounters(Station& st, int i, const FrameValues& v);

}  // namespace le
