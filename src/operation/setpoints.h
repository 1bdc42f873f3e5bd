#pragma once
// The power panel of the main window (slider, "Single LE", "Set All LE"
// colour), its 300 ms refresh that also clears the relay commands while
// every engine is off, and the start-up restore of the QTH lamp switch.
//
// ConsignePW2.ini holds the eight power setpoints (slider units 30..130), one
// per line; StartHalogen.ini holds "1" or "0", the QTH switch.
namespace le {

class Station;

// Change and Scroll of Log.VScroll1: the value x 10 in Log.Label3, "Single
// LE" back to the idle colour.
void PowerSliderChanged(Station& st);

// The slider value becomes the selected engine's setpoint (file, power
// command, "PWR in" column). The other items are read by the rules of
// common/power_setpoints.h (in range, a bad item keeps the engine's last
// setpoint); the file is rewritten whole with them.
void ValeurPWPh5(Station& st);

// "Single LE": ValeurPWPh5, then the button green until the slider moves.
void SingleSetpointClick(Station& st);

// Log.Timer47 (300 ms).
void PowerPanelRefreshTick(Station& st);

// Log.Timer15, once, 20 s after the start-up found StartHalogen.ini: the QTH
// switch restored when the file says "1".
void QthSwitchRestoreTick(Station& st);

// Log.Timer55, once, 1.5 s after "Set All LE": the button's colour back.
void SetAllColourResetTick(Station& st);

}  // namespace le
