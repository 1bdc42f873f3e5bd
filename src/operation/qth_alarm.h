#pragma once
// The QTH alarm: supervision of the QTH halogen lamps of one engine among
// LE1..LE6 (window Halogen).
//
// Every 100 ms the monitor shows the four analog channels AD0..AD3 of the
// watched engine and the threshold, and tests each ticked channel: while the
// engine runs (phase 5) with its QTH relay on, a value below the threshold is
// a QTH alarm. The icon shows at once; once the engine has run three
// seconds on end with its relay on (the count starts again whenever either
// ends), the window asks for the alarm relays of LE1..LE6 and, while the
// alarm is armed in the main window, each channel is reported once and the
// collective stop begins. Phase 6 of the watched engine releases the QTH
// relays of LE1..LE6 and this window's alarm relay requests.
#include <string>

namespace le {

class HalogenForm;
class Station;

// Number of analog channels the window tests (AD0..AD3).
inline constexpr int QthChannelCount = 4;

// Halogen.Timer3: one monitor tick.
void QthMonitorTick(Station& st);
// Halogen.Timer2: the watched engine has run three seconds with its relay on.
void QthConfirmationTick(Station& st);
// Halogen.Timer4 and Timer5: the blinking "QTH-Lamp Activated".
void QthBlinkOnTick(Station& st);
void QthBlinkOffTick(Station& st);

// Click on the engine item of engine index 0..5.
void QthEngineItemClick(Station& st, int engineIndex);
// "Reset Alarm", a click on the icon, and the window's load: hides the alarm
// icon, writes the alarm-reset file and withdraws this window's alarm relay
// requests of LE1 to LE6 (also when the file cannot be written); other
// sources' requests stand.
void ResetAlarmHalogen(HalogenForm& w);
// "Quit": saves the threshold and the window's state, resets the alarm and
// hides the window (it stays loaded and goes on ticking).
void QthQuit(Station& st);

// Raw value of channel ADk (0..3) of an engine.
int QthChannelValue(const Station& st, int engineIndex, int channel);
// Vertical position (twips) of the threshold line on the window.
int QthThresholdLineY(int threshold);

}  // namespace le
