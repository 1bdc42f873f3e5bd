// The start-step texts in both languages: the fixed steps, the steps placed
// by the start delays, which rule wins where targets coincide, and the passes
// through steps 1 and 2.
#include <gtest/gtest.h>

#include <string>

#include "service/start_step_texts.h"

namespace le {
namespace {

// What one call of DecodeStartStep leaves in its three output arguments, with pas and subState
// widened from Byte to int.
struct Decoded {
    std::string text;
    int pas;
    int subState;
};

// Runs a single decode from fresh locals, so no text or state carries over from one call to the
// next; a test of a later pass must hand in subState itself. The inputs are taken by value, so
// setting the language here leaves the caller's copy unchanged.
Decoded decode(int step, int z1, int z2, int z3, bool english, int subState = 2, StepTextInputs in = {}) {
    in.english = english;
    // A marker that no rule produces: finding it afterwards means the text was not written at all,
    // which an empty string could not show as clearly.
    std::string champ = "(none)";
    Byte pas = 0;
    Byte state = subState;
    // The fixed 3 is the engine number that appears in " Start LE-3".
    DecodeStartStep(step, champ, 3, pas, z1, z2, z3, in, state);
    return {champ, pas, state};
}

// One row gives a step, the three delays and the text expected in each language; "(none)" in both
// means no rule applies.
struct Case {
    int step, z1, z2, z3;
    const char* english;
    const char* french;
};

// The computed phases start at 14+z1, 15+z1+z2 and 16+z1+z2+z3. Delays 50, 20, 15 give 64, 85 and
// 101. With all delays 0 they fall on 14, 15 and 16, on top of the fixed steps 14 and 15. With z1
// = 250 the first is 264, which cut to a byte would be 8, so the row for step 8 checks that the
// sum does not wrap.
TEST(StartStepTexts, StepsOfTheDefaultAndZeroDelays) {
    const Case cases[] = {
        {3, 50, 20, 15, " Starting M ", " Démarrage de M "},
        {7, 50, 20, 15, " Starting V1 & V2 ", " Démarrage V1 & V2 "},
        {14, 50, 20, 15, " Phase 2 enabled    z1=50    jumping 64", " Phase 2 activée    z1=50    saut à 64"},
        {15, 50, 20, 15, " Activation magnetron (generator) = ON", " Activation Magnétron (Générateur) = ON"},
        {64, 50, 20, 15, " Phase 3 enabled    z2=20    jumping 85", " Phase 3 activée    z2=20    saut à 85"},
        {65, 50, 20, 15, " Maintains activation Magnetron", " Maintient activation Magnétron"},
        {85, 50, 20, 15, " Phase 4 enabled    z3=15    jumping 101", " Phase 4 activée    z3=15    saut à 101"},
        {86, 50, 20, 15, " Identification if there is light at the bulb (LPC)",
         " Identification si lumière existe sur le Bulb (LPC)"},
        {87, 50, 20, 15, " Test if no light = Off Magnetron", " Test si pas de lumière = Arrêt Magnétron"},
        {88, 50, 20, 15, " While many start-up> Max Start Number = Shutdown THE",
         " Si nombre de démarrage > Max Start Number = Arrêt système LE"},
        {89, 50, 20, 15, " Measurement temp. Magnetron if <55 ° C (if> back to item 7)",
         " Mesure temp. Magnétron si < 55°C (si > retourne au point 7)"},
        {101, 50, 20, 15, " Phase 5 enabled", " Phase 5 activée"},
        // No rule: the text is left as it was.
        {4, 50, 20, 15, "(none)", "(none)"},
        {23, 50, 20, 15, "(none)", "(none)"},
        {100, 50, 20, 15, "(none)", "(none)"},
        // All delays 0: later rules in table order win.
        {14, 0, 0, 0, " Phase 3 enabled    z2=0    jumping 15", " Phase 3 activée    z2=0    saut à 15"},
        {15, 0, 0, 0, " Maintains activation Magnetron", " Maintient activation Magnétron"},
        {16, 0, 0, 0, " Phase 5 enabled", " Phase 5 activée"},
        {17, 0, 0, 0, " Test if no light = Off Magnetron", " Test si pas de lumière = Arrêt Magnétron"},
        // z1 = 250: every computed target lies above 255.
        {255, 250, 20, 15, "(none)", "(none)"},
        {8, 250, 20, 15, "(none)", "(none)"},
    };
    for (const Case& c : cases) {
        const Decoded en = decode(c.step, c.z1, c.z2, c.z3, true);
        EXPECT_EQ(en.text, c.english) << "step " << c.step << " z1 " << c.z1;
        // Holds on the "(none)" rows too: the step is stored even when no text is.
        EXPECT_EQ(en.pas, c.step);
        EXPECT_EQ(decode(c.step, c.z1, c.z2, c.z3, false).text, c.french) << "step " << c.step;
    }
    // With z1 = 250 no step from 0 to 255 reaches a computed target.
    for (int step = 16; step <= 255; ++step)
        EXPECT_EQ(decode(step, 250, 20, 15, true).text, "(none)") << step;
}

// The expected speeds are 30 times the readings: 84 gives 2520, 50 gives 1500 and 49 gives 1470.
TEST(StartStepTexts, SpeedsInRpm) {
    StepTextInputs in;
    in.tachoM = 84;
    in.tachoV1 = 50;
    in.tachoV2 = 49;
    EXPECT_EQ(decode(6, 50, 20, 15, true, 2, in).text, " Speed Test M =  2520 rpm");
    EXPECT_EQ(decode(6, 50, 20, 15, false, 2, in).text, " Test de vitesse de M =  2520 tr/min");
    EXPECT_EQ(decode(13, 50, 20, 15, true, 2, in).text, " Result V1 speed tests for V1= 1500 rpm  V2= 1470 rpm");
    EXPECT_EQ(decode(13, 50, 20, 15, false, 2, in).text,
              " Résultat tests de vitesse de V1= 1500 tr/min  V2= 1470 tr/min");
    // Default inputs hold a zero reading, which still prints a speed instead of dropping the text.
    EXPECT_EQ(decode(6, 50, 20, 15, true, 2, {}).text, " Speed Test M =  0 rpm");
}

TEST(StartStepTexts, StepsOneAndTwoByPass) {
    // First pass, second pass, then nothing; each step 2 moves the state on.
    EXPECT_EQ(decode(1, 50, 20, 15, true, 0).text, " Start LE-3");
    EXPECT_EQ(decode(1, 50, 20, 15, false, 0).text, " Start LE-3");
    // The text follows the state passed in, and the state moves on afterwards: 0 selects the first
    // text and becomes 1.
    const Decoded first = decode(2, 50, 20, 15, true, 0);
    EXPECT_EQ(first.text, " Phase 1 activated");
    EXPECT_EQ(first.subState, 1);
    EXPECT_EQ(decode(2, 50, 20, 15, false, 0).text, " Phase 1 activée");
    EXPECT_EQ(decode(1, 50, 20, 15, true, 1).text, " Initialize counters wear in b2");
    EXPECT_EQ(decode(1, 50, 20, 15, false, 1).text, " Initialisation compteurs usures en b2");
    const Decoded second = decode(2, 50, 20, 15, true, 1);
    EXPECT_EQ(second.text, " Initialization time measurement. Holder in b2");
    EXPECT_EQ(second.subState, 2);
    EXPECT_EQ(decode(2, 50, 20, 15, false, 1).text, " Initialisation mesure Temp. Holder en b2");
    // State 2 is the end: it stays 2 instead of counting on, and the step is still stored.
    const Decoded later = decode(2, 50, 20, 15, true, 2);
    EXPECT_EQ(later.text, "(none)");
    EXPECT_EQ(later.subState, 2);
    EXPECT_EQ(later.pas, 2);
}

TEST(StartStepTexts, ExtraLines) {
    EXPECT_EQ(PhaseOneExtraLines(true, 50, 20, 15),
              (std::vector<std::string>{" Loading the value z1=50", " Loading the value z2=20", " Loading the value z3=15",
                                        " Pointer speed measurement M to '0'", " Initialization speed M 84/255"}));
    // A delay without a value loses its own line only; the others keep their order.
    EXPECT_EQ(PhaseOneExtraLines(false, 50, std::nullopt, 15),
              (std::vector<std::string>{" Chargement de la valeur z1=50", " Chargement de la valeur z3=15",
                                        " Pointeur de mesure de vitesse M à '0'", " Initialisation vitesse M à 84/255"}));
    EXPECT_EQ(PhaseFiveExtraLines(false)[2], " Lecture des capteurs AD1-VIS, IR, RH, Réserve");
    EXPECT_EQ(PhaseFiveExtraLines(true).size(), 5u);
    // 16 + 3 x 250 = 766, so the result must not be narrowed to a byte.
    EXPECT_EQ(PhaseFiveStep(250, 250, 250), 766);
}

}  // namespace
}  // namespace le
