#pragma once
// The texts of a board's start-sequence steps, in English or French. Steps 1
// to 15 are fixed; the later phase steps lie where the engine's start delays
// z1, z2 and z3 put them: phase 3 at z1 + 14, phase 4 at z1 + z2 + 15, phase 5
// at z1 + z2 + z3 + 16. The texts of the phase steps name the step at which the
// next phase begins.
#include <optional>
#include <string>
#include <vector>

#include "platform/byte.h"

namespace le {

// What the texts read besides the step: the language and the speeds of motor
// M and fans V1, V2 of the followed engine, in units of 30 rpm.
struct StepTextInputs {
    bool english = true;
    int tachoM = 0;
    int tachoV1 = 0;
    int tachoV2 = 0;
};

// Puts the text of step Tim into Champ (left as it is when no rule gives one)
// and sets Pas to Tim. Ret is the engine number written in the step-1 text.
// subState (0, 1 or 2) chooses the texts of steps 1 and 2 and moves on with
// each step 2: the first pass gives the start and phase-1 texts, the second
// the wear-counter and holder texts, later passes none. The targets are
// computed without wrapping at 255, so one above 255 never matches a step;
// where several rules match, the last in table order gives the text.
void DecodeStartStep(Byte Tim, std::string& Champ, Byte Ret, Byte& Pas, Byte z1, Byte z2, Byte z3,
                     const StepTextInputs& in, Byte& subState);

// Step of the phase-5 text: z1 + z2 + z3 + 16, without wrapping.
int PhaseFiveStep(int z1, int z2, int z3);

// The five lines that follow the first phase-1 step: the three start delays
// as the parameter window shows them (a delay that is not known is left
// out), then the two motor-speed lines.
std::vector<std::string> PhaseOneExtraLines(bool english, const std::optional<int>& z1,
                                            const std::optional<int>& z2, const std::optional<int>& z3);

// The five lines that follow the phase-5 step (the caller adds the separator).
std::vector<std::string> PhaseFiveExtraLines(bool english);

}  // namespace le
