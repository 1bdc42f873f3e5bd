#pragma once
// Plausible live readings of a board: temperatures, light levels, humidity
// and the speeds of motor M and fans V1, V2. Each reading moves towards a
// target set by the engine's state, with a little deterministic jitter, so a
// run with the same seed and the same clock gives the same frames.
#include <cstdint>

namespace le::sim {

struct ReadingInputs {
    int phase = 0;
    int step = 0;
    int power = 0;         // power setpoint in slider units
    int motorSpeed = 0;    // motor M command, units of 30 rpm (0: board's own)
    int testOutputs = 0;   // phase 0 hardware test: 1 all, 2 motor M, 3 fans
};

struct ReadingValues {
    int mat = 0, sht = 0;                       // degrees C
    int lpc = 0, lfc = 0, lfc2 = 0, lfc3 = 0;   // light levels
    int vis = 0, ir = 0, rh = 0;
    int tachoM = 0, tachoV1 = 0, tachoV2 = 0;   // units of 30 rpm
};

class LiveReadings {
public:
    explicit LiveReadings(std::uint32_t seed);

    // Moves the readings on by the time elapsed since the last update (the
    // first update only sets the clock) and returns the values to report.
    ReadingValues update(long long nowMs, const ReadingInputs& in);

    // The values reported last, unchanged (a frozen board).
    const ReadingValues& last() const { return last_; }

private:
    struct Level {
        double value;
        double tauMs;
    };
    void approach(Level& level, double target, long long dtMs);
    int jitter(double value, int amplitude);

    std::uint32_t rng_;
    bool started_ = false;
    long long lastMs_ = 0;
    Level mat_{22, 8000}, sht_{21, 8000}, rh_{45, 5000};
    Level lpc_{0, 800}, tachoM_{0, 600}, tachoV1_{0, 600}, tachoV2_{0, 600};
    ReadingValues last_;
};

}  // namespace le::sim
