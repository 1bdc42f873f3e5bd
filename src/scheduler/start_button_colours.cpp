// The colours of the eight Start buttons (tick step 14): an engine that is
// armed or told to start but still off blinks its button (and stops on the
// button face once nothing is armed), a starting or running one shows it
// green, and the first tick back in phase 0 after a stop puts it back to
// the button face.
#include "common/start_on_wire.h"
#include "scheduler/mode_blocks.h"
#include "scheduler/selection_start_form.h"
#include "state/colors.h"
#include "station/station.h"

namespace le {

namespace {

constexpr int CommandStart = 1;

// A start the station said it does not carry to a board back in phase 0
// (common/start_on_wire.h) arms nothing: the row shows the engine stopped.
bool armed(const SharedState& s, int i) {
    return (s.StartStopCommand[i] == CommandStart && !StartSaidHeld(s, i)) || s.SymArmed[i] == 1 ||
           s.AsymArmed[i] == 1 || s.PlanArmed[i] == 1;
}

}  // namespace

void StartButtonColours(Station& st) {
    SharedState& s = st.s;
    SelectionStartForm& w = st.SelectionStart();
    for (int i = 0; i < EngineCount; ++i) {
        if (s.LEPhase[i] != 0) continue;
        if (!armed(s, i)) {
            // Nothing armed any more (a start withdrawn, a row cancelled):
            // the button stops blinking on its face, never on the armed
            // colour that would show a start still to come.
            if (w.startButton(i).backColor() == ColorArmed) w.startButton(i).setBackColor(ColorIdle);
            s.StartButtonBlink[i] = 0;
            continue;
        }
        const bool armedColour = s.StartButtonBlink[i] == 0;
        s.StartButtonBlink[i] = armedColour ? 1 : 0;
        w.startButton(i).setBackColor(armedColour ? ColorArmed : ColorIdle);
    }
    for (int i = 0; i < EngineCount; ++i)
        if (s.LEPhase[i] >= 1 && s.LEPhase[i] <= 5) w.startButton(i).setBackColor(ColorActiveButton);
    // In phase 6 the status refresh of the main window paints the button.
    for (int i = 0; i < EngineCount; ++i) {
        if (s.LEPhase[i] == 6) s.PhaseSixPeriod[i] = 1;
        if (s.LEPhase[i] == 0 && s.PhaseSixPeriod[i] == 1) {
            w.startButton(i).setBackColor(ColorIdle);
            s.PhaseSixPeriod[i] = 0;
        }
    }
}

}  // namespace le
