// The three alarm windows: QTH (Halogen), LFC (ControlLfcAlarm) and the
// station's own SHT alarm (SHTPC). Their monitors, blinking texts, menu items
// and icons. And the warning box (BoiteDialogue) that shows every alarm.
#include <functional>

#include "common/warning_box.h"
#include "operation/control_lfc_alarm_form.h"
#include "operation/halogen_form.h"
#include "operation/lfc_alarm.h"
#include "operation/qth_alarm.h"
#include "operation/sht_alarm.h"
#include "operation/shtpc_form.h"
#include "shell/boite_dialogue_form.h"
#include "station/station.h"
#include "station/wiring.h"

namespace le {

namespace {
// The alarm windows have no close box; one that a window manager draws all
// the same is their "Quit": the settings are saved and the window hides,
// its monitor running on (an unload would end the supervision).
std::function<bool(int)> closeBoxQuits(std::function<void()> quit) {
    return [quit = std::move(quit)](int mode) {
        if (mode != 0) return false;
        quit();
        return true;
    };
}
}  // namespace

void wireHalogen(HalogenForm& w) {
    Station& st = w.station();
    for (int i = 0; i < 6; ++i) w.engineItem(i).onClick = [&st, i] { QthEngineItemClick(st, i); };
    w.mnuResetAlarm.onClick = [&w] { ResetAlarmHalogen(w); };
    w.Picture5.onClick = [&w] { ResetAlarmHalogen(w); };
    w.Picture3[1].onClick = [&w] { ResetAlarmHalogen(w); };
    w.mnuQuit.onClick = [&st] { QthQuit(st); };
    w.onQueryUnload = closeBoxQuits([&st] { QthQuit(st); });
    w.Timer3.onTimer = [&st] { QthMonitorTick(st); };
    w.Timer3.setPoll(Timer::Poll::State);
    w.Timer2.onTimer = [&st] { QthConfirmationTick(st); };
    w.Timer4.onTimer = [&st] { QthBlinkOnTick(st); };
    w.Timer5.onTimer = [&st] { QthBlinkOffTick(st); };
    w.onLoad = [&w] { ResetAlarmHalogen(w); };  // the load resets the alarm
}

void wireControlLfcAlarm(ControlLfcAlarmForm& w) {
    Station& st = w.station();
    w.Timer2.onTimer = [&st] { LfcSettingsReloadTick(st); };
    w.Timer1.onTimer = [&st] { LfcMonitorTick(st); };
    w.Timer1.setPoll(Timer::Poll::State);
    w.Timer4.onTimer = [&st] { LfcColumnsTick(st); };
    w.Timer4.setPoll(Timer::Poll::Display);
    w.Timer5.onTimer = [&st] { LfcBlinkOn(st); };
    w.Timer6.onTimer = [&st] { LfcBlinkOff(st); };
    w.mnuResetAlarm.onClick = [&st] { ResetLfcAlarm(st); };
    w.Picture5.onClick = [&st] { ResetLfcAlarm(st); };
    w.mnuQuit.onClick = [&st] { QuitLfcAlarmWindow(st); };
    w.onQueryUnload = closeBoxQuits([&st] { QuitLfcAlarmWindow(st); });
}

void wireSHTPC(SHTPCForm& w) {
    Station& st = w.station();
    for (int i = 0; i < ShtEngineCount; ++i) w.engineItem(i).onClick = [&w, i] { ShtEngineItemClick(w, i); };
    for (int k = 0; k < 5; ++k) w.sourceItem(k).onClick = [&w, k] { ShtSourceItemClick(w, k); };
    w.mnuSHTUnselect.onClick = [&w] { ShtUnselectClick(w); };
    w.mnuSHTRAlarm.onClick = [&w] { ShtResetAlarmClick(w); };
    w.Picture5.onClick = [&w] { ShtIconClick(w); };
    w.Label1.onClick = [&w] { w.Picture5.setVisible(false); };
    w.mnuSHTQuit.onClick = [&st] { ShtQuit(st); };
    w.onQueryUnload = closeBoxQuits([&st] { ShtQuit(st); });

    ScrollBar& reference = w.VScroll1[0];
    reference.onChange = [&w] { ShtReferenceChanged(w); };
    reference.onScroll = reference.onChange;

    w.Timer1.onTimer = [&st] { ShtMonitorTick(st); };
    w.Timer1.setPoll(Timer::Poll::State);
    w.Timer2.onTimer = [&w] { ShtArmedTextOn(w); };
    w.Timer3.onTimer = [&w] { ShtArmedTextOff(w); };
}

void wireBoiteDialogue(BoiteDialogueForm& w) {
    w.onLoad = [&w] { MakeWayForWarningBox(w); };
    w.OkValide.onClick = [&w] { CloseWarningBox(w); };
}

}  // namespace le
