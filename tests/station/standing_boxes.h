#pragma once
// What the tests of boxes left standing under the station's waits share: the
// moment a start is in its parameter read, and the newest box that asks.
#include <cstdint>

#include "common/start_life.h"
#include "platform/dialogs.h"
#include "state/shared_state.h"

namespace le {

// Engine i's start is in its parameter read (asked, or its notice up).
inline bool InParameterRead(const SharedState& s, int i) {
    return StartBeforeWire(s, i) && !StartWaitsForFrames(s, i);
}

// The newest box that asks still standing (0: none).
inline std::uint64_t NewestAskingBox() {
    const auto up = Dialogs::instance().askingBoxes();
    return up.empty() ? 0 : up.back();
}

}  // namespace le
