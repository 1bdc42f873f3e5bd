/*
 * Maps a step number of the start sequence to its English or French text. The decoder runs through
 * a list of rules: two passes for steps 1 and 2 governed by subState, then fixed steps, then steps
 * shifted by the start delays. It keeps nothing itself, so the caller must hold subState between
 * calls and set it to 0 for a new start. Two further functions build the blocks of lines that
 * follow the phase-1 and phase-5 steps.
 */
#include "service/start_step_texts.h"

#include "platform/numbers.h"

namespace le {

namespace {

constexpr int RpmPerUnit = 30;

std::string speedText(int tacho, bool english) {
    return strNum(tacho * RpmPerUnit) + (english ? " rpm" : " tr/min");
}

const char* pick(bool english, const char* en, const char* fr) { return english ? en : fr; }

}  // namespace

// The one place for this sum: the phase-4 text, the phase-5 rule and the debugger's tick all use
// it, so they agree on the step. Delays 10, 20 and 30 give 76.
int PhaseFiveStep(int z1, int z2, int z3) { return z1 + z2 + z3 + 16; }

void DecodeStartStep(Byte Tim, std::string& Champ, Byte Ret, Byte& Pas, Byte z1, Byte z2, Byte z3,
                     const StepTextInputs& in, Byte& subState) {
    const bool en = in.english;
    const int step = Tim;
    const int a = z1, b = z2, c = z3;
    const int state = subState;

    // Steps 1, 2, 1, 2 from state 0 give the four texts in turn. Only step 2 advances the state,
    // so a repeated step 1 gets the same text again.
    if (state == 0) {
        if (step == 1) Champ = " Start LE-" + std::to_string(static_cast<int>(Ret));
        if (step == 2) {
            Champ = pick(en, " Phase 1 activated", " Phase 1 activée");
            subState = 1;
        }
    } else if (state == 1) {
        if (step == 1) Champ = pick(en, " Initialize counters wear in b2", " Initialisation compteurs usures en b2");
        if (step == 2) {
            Champ = pick(en, " Initialization time measurement. Holder in b2", " Initialisation mesure Temp. Holder en b2");
            subState = 2;
        }
    }

    if (step == 3) Champ = pick(en, " Starting M ", " Démarrage de M ");
    // pick returns a plain pointer; it must become a std::string before a literal can be added to
    // it.
    if (step == 6)
        Champ = std::string(pick(en, " Speed Test M ", " Test de vitesse de M ")) + "= " + speedText(in.tachoM, en);
    if (step == 7) Champ = pick(en, " Starting V1 & V2 ", " Démarrage V1 & V2 ");
    if (step == 11) Champ = pick(en, " Test the speed of V1 & V2 ", " Test de la vitesse de V1 & V2 ");
    if (step == 12)
        Champ = pick(en, " Measurement temp. Magnetron if <55 ° C (cooling if enabled --> goto 7)",
                     " Mesure temp. Magnétron si < 55°C (si refroidissement activé --> goto 7)");
    if (step == 13)
        Champ = std::string(pick(en, " Result V1 speed tests for V1", " Résultat tests de vitesse de V1")) + "=" +
                speedText(in.tachoV1, en) + "  V2" + "=" + speedText(in.tachoV2, en);
    if (step == 14)
        Champ = std::string(pick(en, " Phase 2 enabled    z1=", " Phase 2 activée    z1=")) + std::to_string(a) +
                pick(en, "    jumping ", "    saut à ") + std::to_string(a + 14);
    if (step == 15) Champ = pick(en, " Activation magnetron (generator) = ON", " Activation Magnétron (Générateur) = ON");
    // From here the rules can fall on steps already matched above, and the later one overwrites.
    // With z1 = 0 this target is 14, so step 14 reads phase 3 instead of phase 2.
    if (step == a + 14)
        Champ = std::string(pick(en, " Phase 3 enabled    z2=", " Phase 3 activée    z2=")) + std::to_string(b) +
                pick(en, "    jumping ", "    saut à ") + std::to_string(a + b + 15);
    if (step == a + b + 15)
        Champ = std::string(pick(en, " Phase 4 enabled    z3=", " Phase 4 activée    z3=")) + std::to_string(c) +
                pick(en, "    jumping ", "    saut à ") + std::to_string(PhaseFiveStep(a, b, c));
    // Placed after the phase-4 rule, so it wins when z2 = 0 puts both on the same step: with z1 =
    // 10, both targets are 25.
    if (step == a + 15) Champ = pick(en, " Maintains activation Magnetron", " Maintient activation Magnétron");
    if (step == a + b + 16)
        Champ = pick(en, " Identification if there is light at the bulb (LPC)",
                     " Identification si lumière existe sur le Bulb (LPC)");
    if (step == a + b + 17) Champ = pick(en, " Test if no light = Off Magnetron", " Test si pas de lumière = Arrêt Magnétron");
    if (step == a + b + 18)
        Champ = pick(en, " While many start-up> Max Start Number = Shutdown THE",
                     " Si nombre de démarrage > Max Start Number = Arrêt système LE");
    if (step == a + b + 19)
        Champ = pick(en, " Measurement temp. Magnetron if <55 ° C (if> back to item 7)",
                     " Mesure temp. Magnétron si < 55°C (si > retourne au point 7)");
    // Last, so that it overrides the four rules above when z3 is small: with z1 = 10, z2 = 20 and
    // z3 = 0, step 46 reads phase 5, not the light check.
    if (step == PhaseFiveStep(a, b, c)) Champ = pick(en, " Phase 5 enabled", " Phase 5 activée");

    Pas = Tim;
}

std::vector<std::string> PhaseOneExtraLines(bool english, const std::optional<int>& z1, const std::optional<int>& z2,
                                            const std::optional<int>& z3) {
    std::vector<std::string> lines;
    const char* loading = pick(english, " Loading the value z", " Chargement de la valeur z");
    const std::optional<int>* delays[] = {&z1, &z2, &z3};
    // Tests whether the delay is known, not whether it is nonzero: a delay of 0 still gets its
    // line. The number after z follows the position, so a missing z2 leaves z1 and z3.
    for (int k = 0; k < 3; ++k)
        if (*delays[k]) lines.push_back(loading + std::to_string(k + 1) + "=" + std::to_string(**delays[k]));
    lines.push_back(pick(english, " Pointer speed measurement M to '0'", " Pointeur de mesure de vitesse M à '0'"));
    lines.push_back(pick(english, " Initialization speed M 84/255", " Initialisation vitesse M à 84/255"));
    return lines;
}

std::vector<std::string> PhaseFiveExtraLines(bool english) {
    return {
        pick(english, " Infinite loop (until asked to stop)", " Boucle infinie (jusqu'à demande d'arrêt LE)"),
        pick(english, " Reading sensors AD0-LPC, LFC, Batt, VCC", " Lecture des capteurs AD0-LPC, LFC, Batt, VCC"),
        pick(english, " Reading sensors AD1-VIS, IR, HR, Reserve", " Lecture des capteurs AD1-VIS, IR, RH, Réserve"),
        pick(english, " Monitoring Temp. Magnetron", " Surveillance Temp. Magnétron"),
        pick(english, " Monitoring Temp. Holder", " Surveillance Temp. Plateau"),
    };
}

}  // namespace le
