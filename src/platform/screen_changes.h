#pragma once
// One count of every change that could show on screen: a property of a
// window or of a control, a drawing on a window or a picture box. The
// renderer remembers the count it last brought to screen, so a wake of the
// loop that changed nothing (most timer ticks of an idle station) costs it
// nothing.
#include <cstdint>

namespace le {

inline std::uint64_t& screenChanges() {
    static std::uint64_t count = 0;
    return count;
}

}  // namespace le
