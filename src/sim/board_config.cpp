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
    c.stopPhaseMs = 1000;
    return c;
}

}  // namespace le::sim
