#pragma once
// The board's start and stop sequences as timed (phase, step) changes.
//
// Step numbering of a start: phase 1 runs steps 1, 2 (start, phase 1 on),
// again 1, 2 (wear counters, holder measurement) and 3 to 13 (motor M and
// fans V1, V2 started and tested, magnetron temperature checked); phase 2
// begins at step 14 (15: magnetron on) and lasts z1 steps; phase 3 begins at
// step z1 + 14 and runs to z1 + z2 + 14; phase 4 begins at z1 + z2 + 15 (16 to
// 19: light check, start count, temperature) and runs to z1 + z2 + z3 + 15;
// phase 5 (running) is step z1 + z2 + z3 + 16. Steps are bytes: a number above
// 255 is reported as 255.
#include <array>
#include <vector>

namespace le::sim {

struct StepChange {
    long long atMs = 0;
    int phase = 0;
    int step = 0;
    bool operator==(const StepChange&) const = default;
};

// Step numbers of start phase 1..5 for the start delays z1, z2, z3.
std::vector<int> startPhaseSteps(int phase, int z1, int z2, int z3);

// The changes of a start begun at startMs: the steps of each phase 1..4
// spread evenly over that phase's duration, then phase 5.
std::vector<StepChange> startSchedule(long long startMs, int z1, int z2, int z3,
                                      const std::array<long long, 4>& phaseMs);

// A stop begun at stopMs: phase 6 (step 0), then phase 0 after stopPhaseMs.
std::vector<StepChange> stopSchedule(long long stopMs, long long stopPhaseMs);

}  // namespace le::sim
