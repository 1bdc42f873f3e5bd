/*
 * Watches one engine's reading against the reference on the window's scroll bar and, above it,
 * shows an icon, requests relays and may start a collective stop. The click handlers only set
 * ticks, flags and the selected engine or source. ShtMonitorTick reads them on its next run, takes
 * the value, draws it and hands it to compare, which calls raiseAlarm. Everything shared between
 * ticks lives in SharedState, above all ShtSelectedLE, ShtSource, ShtValue and ShtAlarmLatch. The
 * engine must be settled before the value is read, and the value before drawing and comparing.
 */
#include "operation/sht_alarm.h"

#include <string>

#include "common/alarm_relay.h"
#include "common/board_silence.h"
#include "common/stop_orders.h"
#include "operation/shtpc_form.h"
#include "platform/line_item_file.h"
#include "shell/boite_dialogue_form.h"
#include "common/history.h"
#include "shell/log_form.h"
#include "shell/software_settings_form.h"
#include "common/warning_box.h"
#include "station/station.h"

namespace le {

namespace {

constexpr int NoSensor = 255;
constexpr int RunningPhase = 5;
const std::string ArmedText = "SHT (DRAVO and PC) Activated ";
// 29 spaces, as many characters as ArmedText, so the caption keeps its length while it blinks.
const std::string ArmedBlank(29, ' ');

// Reference line and scale: y = base - scale * level, in window twips.
constexpr int LineBase = 6440;
constexpr int LineLeft = 480;
constexpr int LineRight = 3100;
constexpr Color ReferenceColor = rgb(0, 0, 128);
constexpr Color LimitColor = rgb(255, 0, 0);
constexpr Color ShtBarColor = rgb(0, 255, 255);
constexpr Color ChannelBarColor = rgb(0, 128, 0);

struct Scale {
    int twipsPerUnit;
    int barBase;  // inside the bar picture
    int top;      // Min of the scroll bar
};
// For SHT a level of 100 gives y = 6440 - 36 * 100 = 2840. The channels use half the step because
// they reach 255 instead of 128, so both scales end at nearly the same height: 6440 - 36 * 128 =
// 1832 and 6440 - 18 * 255 = 1850.
constexpr Scale ShtScale{36, 4750, 128};
constexpr Scale ChannelScale{18, 4804, 255};

// Indexed by ShtSource, so the order has to match SHTPCForm::sourceItem and the cases of
// ShtSourceValue.
const char* const SourceNames[5] = {"Channel 0", "Channel 1", "Channel 2", "Channel 3", "SHT"};

bool engineActivated(Station& st, int i) { return st.SoftwareSettings().Check1[i].value() == 1; }

// This window's alarm relay requests of LE1..LE6.
void setRelays(SharedState& s, bool on) {
    // The request goes out for all six engines, whichever one is watched.
    for (int i = 0; i < ShtEngineCount; ++i) requestAlarmRelay(s, RelaySource::Sht, i, on);
}

// The click handlers clear every tick before setting one. Two ticks left together would not fail,
// but the monitor would follow the higher engine only.
void uncheckLeItems(SHTPCForm& w) {
    for (int i = 0; i < ShtEngineCount; ++i) w.engineItem(i).setChecked(false);
}

void uncheckSourceItems(SHTPCForm& w) {
    w.mnuSHTUnselect.setChecked(false);
    for (int k = 0; k < 4; ++k) w.sourceItem(k).setChecked(false);
    w.mnuHolderThermo.setChecked(false);
}

// Clearing the window also wipes the board limit line, so drawBoardLimit has to come after this. A
// value of 50 on the SHT scale puts the top of the bar at 4750 - 36 * 50 = 2950; its lower edge at
// 6544 lies beyond the 4830 high picture and is cut off there.
void drawScale(SHTPCForm& w, const Scale& sc, int value, Color barColor) {
    const int reference = w.VScroll1[0].value();
    w.cls();
    const int y = LineBase - sc.twipsPerUnit * reference;
    w.setDrawStyle(DrawStyle::Dot);
    w.line(LineLeft, y, LineRight, y, ReferenceColor);
    // Back to solid, since the board limit line is drawn on the same window afterwards.
    w.setDrawStyle(DrawStyle::Solid);
    PictureBox& bar = w.Picture3[0];
    bar.cls();
    bar.box(0, 6544, 135, sc.barBase - sc.twipsPerUnit * value, barColor, true);
}

// The board's own SHT limit of the watched engine, as a red line with its tag.
void drawBoardLimit(Station& st, SHTPCForm& w) {
    const int limit = st.s.ShtLimit[st.s.ShtSelectedLE];
    // Without a positive limit there is nothing to mark; the old line has already gone with the
    // cls in drawScale, so only the tag needs hiding.
    if (limit <= 0) {
        w.Picture1.setVisible(false);
        return;
    }
    w.drawnLimit = limit;
    const int y = LineBase - ShtScale.twipsPerUnit * w.drawnLimit;
    w.line(LineLeft, y, LineRight, y, LimitColor);
    PictureBox& tag = w.Picture1;
    tag.setBackColor(ColorIdle);
    tag.setLeft(3150);
    tag.setTop(y - 120);
    tag.setVisible(true);
    tag.setDrawForeColor(LimitColor);
    tag.setCurrentX(6);
    tag.setCurrentY(11);
    tag.print(std::to_string(w.drawnLimit) + " °C   [DRAVO SHT Alarm]");
}

void draw(Station& st, SHTPCForm& w, bool unselected) {
    SharedState& s = st.s;
    if (s.ShtSource == ShtSourceSht) {
        // The top of the scroll bar follows the scale before drawScale reads the reference from
        // it.
        w.VScroll1[0].setMin(ShtScale.top);
        if (unselected) {
            w.cls();
            return;
        }
        drawScale(w, ShtScale, s.ShtValue, ShtBarColor);
        drawBoardLimit(st, w);
        return;
    }
    w.VScroll1[0].setMin(ChannelScale.top);
    // The board limit is an SHT temperature and has no place on the raw channel scale. "Unselect"
    // comes through here too, as its source is ShtSourceNone.
    w.Picture1.setVisible(false);
    if (unselected) {
        w.cls();
        return;
    }
    drawScale(w, ChannelScale, s.ShtValue, ChannelBarColor);
}

// The raise: error-list line (the list's colour is left as it is), history
// line, menu star, warning box, latch and collective stop.
void raiseAlarm(Station& st) {
    SharedState& s = st.s;
    LogForm& log = st.Log();
    const std::string le = "LE" + std::to_string(s.ShtSelectedLE + 1);
    // Channel values are raw counts: engine index 2 at 200 gives "LE3  Alarm SHT (PC) to 200/255",
    // while SHT at 95 ends in "95°C".
    const std::string unit = s.ShtSource == ShtSourceSht ? "°C" : "/255";
    s.HistoLine = le + "  Alarm SHT (PC) to " + std::to_string(s.ShtValue) + unit;
    log.List4.addItem(s.HistoLine);
    WriteHisto(st);
    s.HistoCode = "0";
    log.mnuAlarmPlateau.setCaption("SHT (DRAVO and PC) *");
    st.BoiteDialogue().Label2.setCaption(le + " SHT (DRAVO and PC)");
    AffAlarm(st);
    // The latch keeps the next tick from raising the same alarm again. A value falling back below
    // the reference does not clear it; "Reset Alarm" and a press on an engine tile do.
    s.ShtAlarmLatch = 1;
    StartCollectiveStop(st);
}

void compare(Station& st, SHTPCForm& w) {
    SharedState& s = st.s;
    const int i = s.ShtSelectedLE;
    const bool running = LivePhase(s, i) == RunningPhase;  // a silent board's last value is no value
    // Strictly above: a value equal to the reference counts as no alarm.
    if (s.ShtValue > w.VScroll1[0].value()) {
        w.Picture5.setVisible(true);
        // Outside phase 5 the relay requests are neither made nor withdrawn here; they stay as the
        // last running tick left them.
        if (running) setRelays(s, true);
        const bool armed = st.Log().mnuAlarmPlateau.checked();
        // Icon and relays need neither the armed menu item nor the activated box; only the raise,
        // with its collective stop, depends on them.
        if (running && armed && engineActivated(st, i) && s.ShtAlarmLatch == 0) raiseAlarm(st);
        return;
    }
    w.Picture5.setVisible(false);
    if (running) setRelays(s, false);
}

}  // namespace

int ShtSourceValue(const SharedState& s, int source, int i) {
    switch (source) {
    case 0: return s.VisValue[i];
    case 1: return s.IrValue[i];
    case 2: return s.RhValue[i];
    case 3: return s.Ad13Value[i];
    // Any source outside 0..3 lands here. A missing sensor read as 0 can never exceed a reference
    // of 0 or more, so it raises nothing.
    default: return s.ShtTemperature[i] == NoSensor ? 0 : static_cast<int>(s.ShtTemperature[i]);
    }
}

std::string ShtLevelText(int value, int source) {
    return std::to_string(value) + (source == ShtSourceSht ? "°C" : "");
}

void ShtMonitorTick(Station& st) {
    SharedState& s = st.s;
    SHTPCForm& w = st.SHTPC();

    // Engine items follow the settings' "Activated" boxes; a hidden item
    // keeps its check mark. The highest ticked item is watched.
    for (int i = 0; i < ShtEngineCount; ++i) w.engineItem(i).setVisible(engineActivated(st, i));
    // With no item ticked the previous engine stays selected. Visibility is not asked, so a ticked
    // engine whose item is hidden is still watched.
    for (int i = 0; i < ShtEngineCount; ++i)
        if (w.engineItem(i).checked()) s.ShtSelectedLE = i;
    if (s.ShtSelectedLE <= 6) s.QthLEChosen = 1;

    const bool unselected = w.mnuSHTUnselect.checked();
    // Set before the source loop; ShtUnselectClick has unticked the other items, so the loop then
    // finds no source to put in its place.
    if (unselected) s.ShtSource = ShtSourceNone;
    for (Control* c : {static_cast<Control*>(&w.Label1), static_cast<Control*>(&w.Label2),
                       static_cast<Control*>(&w.Label3), static_cast<Control*>(&w.Label4),
                       static_cast<Control*>(&w.Label5), static_cast<Control*>(&w.Label6),
                       static_cast<Control*>(&w.Picture3[0]), static_cast<Control*>(&w.VScroll1[0])})
        c->setVisible(!unselected);

    // Channels 0..3, then SHT: the last ticked source item wins; with none
    // ticked the source and its value stay (frozen).
    for (int k = 0; k < 5; ++k) {
        if (!w.sourceItem(k).checked()) continue;
        s.ShtSource = k;
        // Read for the engine chosen above in this same tick, so a change of engine never shows
        // the old engine's value under the new one.
        s.ShtValue = ShtSourceValue(s, k, s.ShtSelectedLE);
        w.Label2.setCaption(SourceNames[k]);
    }

    w.Label6.setCaption(ShtLevelText(w.VScroll1[0].value(), s.ShtSource));
    draw(st, w, unselected);
    w.Label5.setCaption(ShtLevelText(s.ShtValue, s.ShtSource));
    w.setCaption(s.ShtSource == ShtSourceSht ? " SHT Alarm Control" : " Alarm Control");

    // "Unselect" watches nothing: no comparison with the value it froze, no
    // icon and no relay of this window.
    if (unselected) {
        w.Picture5.setVisible(false);
        setRelays(s, false);
        return;
    }
    // Nothing is compared until both an engine and a source have been chosen; until then the
    // window only displays.
    if (s.ShtLEChosen != 1 || s.ShtSourceChosen != 1) return;
    compare(st, w);
}

void ShtQuit(Station& st) {
    SHTPCForm& w = st.SHTPC();
    const std::string folder = st.s.ProgramFolder;
    // Each file is written whole through a temporary file: a failed write
    // leaves the previous file as it was.
    LineItemWriter().text(std::to_string(w.VScroll1[0].value())).save(folder + "\\SHTConsigne.ini");
    LineItemWriter state;
    // Twelve "1" or "0" lines in stateItem order, followed by eight constant zeros, make twenty
    // lines in all.
    for (int line = 0; line < 12; ++line) state.text(w.stateItem(line).checked() ? "1" : "0");
    for (int k = 0; k < 8; ++k) state.text("0");
    state.save(folder + "\\SHTPCStatusHal.ini");
    w.hide();
}

void ShtEngineItemClick(SHTPCForm& w, int i) {
    SharedState& s = w.station().s;
    uncheckLeItems(w);
    w.engineItem(i).setChecked(true);
    s.ShtSelectedLE = i;
    s.ShtLEChosen = 1;
}

void ShtSourceItemClick(SHTPCForm& w, int source) {
    SharedState& s = w.station().s;
    uncheckSourceItems(w);
    w.sourceItem(source).setChecked(true);
    s.ShtSource = source;
    s.ShtSourceChosen = 1;
}

// ShtSource itself changes only at the next tick, which sees this tick mark. "Unselect" counts as
// a source choice as well.
void ShtUnselectClick(SHTPCForm& w) {
    uncheckSourceItems(w);
    w.mnuSHTUnselect.setChecked(true);
    w.station().s.ShtSourceChosen = 1;
}

// Clearing the latch rearms the alarm: if the value is still above the reference, the next tick
// shows the icon again and, with the other conditions met, raises once more.
void ShtResetAlarmClick(SHTPCForm& w) {
    Station& st = w.station();
    w.Picture5.setVisible(false);
    setRelays(st.s, false);
    st.BoiteDialogue.unload();
    st.s.ShtAlarmLatch = 0;
}

// The latch stays set, so hiding the icon leads to no second raise, though the icon returns at the
// next tick while the value is still too high.
void ShtIconClick(SHTPCForm& w) {
    w.Picture5.setVisible(false);
    setRelays(w.station().s, false);
}

void ShtReferenceChanged(SHTPCForm& w) {
    w.Label6.setCaption(ShtLevelText(w.VScroll1[0].value(), w.station().s.ShtSource));
}

// Each half of the blink starts the other timer and stops its own, so just one of the two is
// running.
void ShtArmedTextOn(SHTPCForm& w) {
    w.Label7.setCaption(ArmedText);
    w.Timer3.setEnabled(true);
    w.Timer2.setEnabled(false);
}

void ShtArmedTextOff(SHTPCForm& w) {
    w.Label7.setCaption(ArmedBlank);
    w.Timer2.setEnabled(true);
    w.Timer3.setEnabled(false);
}

}  // namespace le
