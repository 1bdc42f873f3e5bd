#pragma once
// How one simulated board behaves: frame period, durations of the start and
// stop phases, its register bank and wear counters at power-up.
#include <array>
#include <cstdint>

#include "sim/frame_codec.h"

namespace le::sim {

// The 32 parameter registers 32..63 (row k is register 32 + k).
using RegisterBank = std::array<std::uint8_t, 32>;

// Register rows the board itself uses.
inline constexpr int RowStartDelayZ1 = 18;   // register 50
inline constexpr int RowStartDelayZ2 = 19;   // register 51
inline constexpr int RowStartDelayZ3 = 20;   // register 52
inline constexpr int RowMagnetronPowerStart = 23;  // register 55

// The board's registers as delivered: status 16 in register 40, the start
// delays and limits in registers 50..63, zero elsewhere.
RegisterBank defaultRegisters();

// The three wear counters, in the order of the wear-counter reply.
enum WearCounterIndex : int { CounterSLamp = 0, CounterHLamp = 1, CounterMagnetron = 2 };

struct BoardConfig {
    long long periodMs = 500;      // one frame every period
    long long firstFrameMs = 0;    // clock time of the first frame
    // Durations of the start phases 1 to 4; the steps of a phase are spread
    // evenly over it. A phase without steps (start delay 0) is skipped.
    std::array<long long, 4> startPhaseMs{3000, 3000, 3000, 3000};
    long long stopPhaseMs = 5000;  // phase 6 (stopping and rest), then 0
    // A partly received answer older than this is dropped: the station
    // writes each answer in one go, so a stale fragment is line noise.
    long long answerGapMs = 100;
    // A board that takes a start late: the first answer that carries a start
    // in phase 0 is latched and taken this long after it (0: at once). The
    // board shows nothing of it meanwhile (phase 0, no echo) and is deaf to
    // the answers that carry it again; a stop received meanwhile drops it.
    long long startLatchMs = 0;
    std::uint32_t seed = 1;        // seed of the readings' jitter
    int boardVersion = 12;
    NumberWriter numbers;  // how its slots are written
    RegisterBank registers = defaultRegisters();
    std::array<long long, 3> counterMinutes{1038 * 60 + 5, 212 * 60 + 40, 1250 * 60 + 17};

    // Short phases for demonstrations and tests.
    static BoardConfig fast();
};

}  // namespace le::sim
