/*
 * Works out start and stop sequences as lists of timed changes, computed from the arguments alone;
 * the schedule takes each phase's step numbers from the same function that callers can use.
 */
#include "sim/start_sequence.h"

#include <algorithm>

namespace le::sim {

namespace {

// Both ends are included; nothing is added when last is below first.
void appendRange(std::vector<int>& out, int first, int last) {
    for (int s = first; s <= last; ++s) out.push_back(std::min(s, 255));
}

}  // namespace

std::vector<int> startPhaseSteps(int phase, int z1, int z2, int z3) {
    std::vector<int> steps;
    switch (phase) {
    case 1:
        steps = {1, 2, 1, 2};
        appendRange(steps, 3, 13);
        break;
    // z1 = 3 gives steps 14 to 16, z1 = 0 none.
    case 2: appendRange(steps, 14, z1 + 13); break;
    case 3: appendRange(steps, z1 + 14, z1 + z2 + 14); break;
    case 4: appendRange(steps, z1 + z2 + 15, z1 + z2 + z3 + 15); break;
    case 5: appendRange(steps, z1 + z2 + z3 + 16, z1 + z2 + z3 + 16); break;
    default: break;
    }
    return steps;
}

std::vector<StepChange> startSchedule(long long startMs, int z1, int z2, int z3,
                                      const std::array<long long, 4>& phaseMs) {
    std::vector<StepChange> changes;
    long long phaseStart = startMs;
    for (int phase = 1; phase <= 4; ++phase) {
        const auto steps = startPhaseSteps(phase, z1, z2, z3);
        // A phase without steps is left out together with its duration.
        if (steps.empty()) continue;
        const long long duration = std::max(0LL, phaseMs[static_cast<std::size_t>(phase - 1)]);
        const long long n = static_cast<long long>(steps.size());
        // Multiplying before dividing keeps rounding from adding up: 100 ms over 3 steps starts
        // them at 0, 33 and 66.
        for (long long j = 0; j < n; ++j)
            changes.push_back({phaseStart + j * duration / n, phase, steps[static_cast<std::size_t>(j)]});
        phaseStart += duration;
    }
    // Phase 5 has exactly one step, so front() has an element.
    changes.push_back({phaseStart, 5, startPhaseSteps(5, z1, z2, z3).front()});
    return changes;
}

std::vector<StepChange> stopSchedule(long long stopMs, long long stopPhaseMs) {
    return {{stopMs, 6, 0}, {stopMs + std::max(0LL, stopPhaseMs), 0, 0}};
}

}  // namespace le::sim
