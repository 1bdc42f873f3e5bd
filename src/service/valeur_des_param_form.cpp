/*
 * Lays out eight identical columns, each a list above its read button, and sets the timers'
 * starting state.
 */
#include "service/valeur_des_param_form.h"

#include "state/shared_state.h"

namespace le {

ValeurDesParamForm::ValeurDesParamForm(Station& st) : StationForm(st, "ValeurDesParam") {
    setCaption(" Read LE Settings");
    setBorderStyle(3);
    move(0, 0, DesignWidth, 7530);
    setStartUpPosition(StartUpCenterScreen);
    setBackColor(16761024);  // &HFFC0C0

    for (int n = 1; n <= EngineCount; ++n) {
        // Engines count from 1, columns from 0. Engine 8 starts at 120 + 1080 * 7 = 7680 and ends
        // at 8655, inside the design width of 8865.
        const int left = columnLeft(n - 1);
        ListBox& l = list(n);
        l.move(left, 240, 975, 6495);
        l.setSorted(false);
        CommandButton& b = readButton(n);
        b.move(left, 6960, 975, 375);
        b.setCaption("Read LE" + std::to_string(n));
        b.setStyle(0);
    }

    Timer1.setInterval(1200);
    Timer1.setEnabled(false);
    Timer3.setInterval(300);
}

void ValeurDesParamForm::load() {
    // Kept in front of every other window while it is loaded.
    setAlwaysOnTop(true);
}

}  // namespace le
