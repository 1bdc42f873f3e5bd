#include "sim/board_config.h"

namespace le::sim {

RegisterBank defaultRegisters() {
    RegisterBank r{};
    r[8] = 16;  // clock status register
    const std::uint8_t fromRow18[] = {50, 20, 15, 3, 0, 50, 35, 70, 115, 25, 60, 0, 50, 15};
    for (int k = 0; k < 14; ++k) r[static_cast<std::size_t>(18 + k)] = fromRow18[k];
    return r;
}

BoardConfig BoardConfig::fast() {
    BoardConfig c;
    c.startPhaseMs = {600, 600, 600, 600};
    // Four frames at the default period: the station knows a phase once
    // three of its last four frames agree on it, and sees the stop.
    c.stopPhaseMs = 2000;
    return c;
}

}  // namespace le::sim
